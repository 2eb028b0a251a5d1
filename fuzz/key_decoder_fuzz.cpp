// Arbitrary bytes from a terminal through the key decoder, the one parser the
// outside world feeds directly. The first byte picks the options (UTF-8 or
// not, the erase byte, whether the terminal names keys of its own).
//
// Invariants checked:
//  - a decode never claims more bytes than it was given, nor more than the
//    longest sequence and the ESC that an Alt prefix puts before it;
//  - a key or a dropped piece takes at least one byte, and "need more" takes
//    none;
//  - once the terminal is quiet nothing waits: the decoder never asks for
//    more, so reading a whole burst always ends;
//  - a key that needs no more bytes is decided by its own bytes: the same
//    bytes followed by anything else give the same key;
//  - a named key carries no character; the decoder is a pure function.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <vector>

#include "host/key_decoder.h"

namespace {

void require(bool condition, const char* what, std::span<const unsigned char> bytes) {
  if (!condition) {
    std::fprintf(stderr, "key decoder invariant broken: %s\nbytes (%zu): ", what, bytes.size());
    for (unsigned char c : bytes) std::fprintf(stderr, "%02x ", c);
    std::fprintf(stderr, "\n");
    std::abort();
  }
}

bool sameDecode(const KeyDecode& a, const KeyDecode& b) {
  return a.status == b.status && a.length == b.length && a.key == b.key;
}

KeyDecoderOptions optionsFor(std::uint8_t choice) {
  KeyDecoderOptions options;
  options.utf8 = (choice & 1) != 0;
  options.eraseByte = (choice & 2) != 0 ? 8 : 127;
  if ((choice & 4) != 0) {
    // Sequences a terminfo entry may name, overlapping the built-in ones.
    options.extraSequences = {
        {"\x1b[A", Key::named(KeyName::beeping)},
        {"\x1bOH", Key::named(KeyName::home)},
        {"\x1b[3;5~", Key::named(KeyName::del)},
        {"\x1b[2", Key::named(KeyName::insert)},
    };
  }
  return options;
}

void checkOne(std::span<const unsigned char> bytes, const KeyDecoderOptions& options, bool quiet) {
  const KeyDecode decode = decodeKey(bytes, options, quiet);
  require(sameDecode(decode, decodeKey(bytes, options, quiet)), "same bytes, different key", bytes);
  require(decode.length <= bytes.size(), "took more bytes than given", bytes);
  require(decode.length <= maxSequenceLength + 1, "took more than the longest sequence", bytes);
  switch (decode.status) {
    case KeyDecode::Status::complete:
      require(decode.length >= 1, "a key of no bytes", bytes);
      require(decode.key.name == KeyName::character || decode.key.character == 0,
              "a named key with a character", bytes);
      break;
    case KeyDecode::Status::notAKey:
      require(decode.length >= 1, "dropped nothing", bytes);
      break;
    case KeyDecode::Status::needMore:
      require(!quiet, "waits although the terminal is quiet", bytes);
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const KeyDecoderOptions options = optionsFor(data[0]);
  const std::span<const unsigned char> input(data + 1, size - 1);

  // The burst as a terminal delivers it: each key as soon as it is decided,
  // the rest once the terminal has been quiet for the Esc timeout.
  std::size_t at = 0;
  std::size_t steps = 0;
  while (at < input.size()) {
    const std::span<const unsigned char> rest = input.subspan(at);
    checkOne(rest, options, false);
    checkOne(rest, options, true);
    KeyDecode decode = decodeKey(rest, options, false);
    if (decode.status == KeyDecode::Status::needMore) decode = decodeKey(rest, options, true);
    require(decode.length >= 1, "no progress", rest);

    if (decode.status == KeyDecode::Status::complete && decode.length < rest.size()) {
      // Whatever follows a decided key leaves it as it is.
      std::vector<unsigned char> cut(rest.begin(), rest.begin() + decode.length);
      const KeyDecode alone = decodeKey(cut, options, false);
      if (alone.status != KeyDecode::Status::needMore) {
        require(sameDecode(alone, decode), "the following bytes changed the key", rest);
      }
    }
    at += decode.length;
    require(++steps <= input.size(), "more keys than bytes", input);
  }
  return 0;
}
