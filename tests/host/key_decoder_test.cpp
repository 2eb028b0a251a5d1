/*
 * Feeds byte sequences of several terminals to `decodeKey` and compares the key, the status and
 * the number of bytes used. `expectKeys` checks one whole sequence at a time while more input
 * could still follow, and `decodeAll` reads a buffer to its end with nothing to follow. That
 * difference decides how a lone ESC or a sequence cut short is read. The later tests cover the
 * edges: broken UTF-8, unknown or endless sequences, and sequences given by the caller.
 */
#include "host/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The two answers for input that types nothing: `beep` is expected where the key rings, `quiet`
// where it is ignored.
const Key beep = Key::named(KeyName::beeping);
const Key quiet = Key::named(KeyName::silent);
Key named(KeyName n) { return Key::named(n); }

// The span only points into `s`, so the string must live until the call that reads it is over. It
// carries the length, so zero bytes are kept.
std::span<const unsigned char> bytesOf(const std::string& s) {
  return {reinterpret_cast<const unsigned char*>(s.data()), s.size()};
}

// Decodes a whole buffer the way the key reader does; the last call says that
// no more bytes come.
std::vector<Key> decodeAll(const std::string& s, const KeyDecoderOptions& options = {}) {
  std::vector<Key> keys;
  std::size_t used = 0;
  while (used < s.size()) {
    // `true` says that no more input follows, so the decoder has to decide on what it has and may
    // not ask for more.
    KeyDecode d = decodeKey(bytesOf(s.substr(used)), options, true);
    EXPECT_NE(d.status, KeyDecode::Status::needMore);
    EXPECT_GT(d.length, 0u);
    // Without this, a result of length 0 would keep the loop at the same place for ever.
    if (d.length == 0) break;
    // Another status uses up bytes without giving a key, as for broken UTF-8: of "\xc3" and "a",
    // the first is dropped and the second is typed.
    if (d.status == KeyDecode::Status::complete) keys.push_back(d.key);
    used += d.length;
  }
  return keys;
}

struct Case {
  const char* what;
  // A `std::string` and not a C string, because Ctrl-Space is a single zero byte, which would
  // otherwise read as an empty text.
  std::string bytes;
  Key key;
};

void expectKeys(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The last argument is left out, so more bytes may come: each sequence must be known as
    // complete by itself, without waiting for a timeout.
    KeyDecode d = decodeKey(bytesOf(c.bytes), KeyDecoderOptions{});
    ASSERT_EQ(d.status, KeyDecode::Status::complete);
    // A shorter length would leave the rest of the sequence to be typed as text.
    EXPECT_EQ(d.length, c.bytes.size());
    EXPECT_EQ(d.key, c.key);
  }
}

// The number after the semicolon is 1 plus 1 for Shift, 2 for Alt and 4 for Ctrl. "\x1b[1;6D" has
// 6 = 1 + 1 + 4, so it is Ctrl-Shift-Left, which is read as Ctrl-Left.
TEST(KeyDecoder, XtermKeys) {
  expectKeys({
      {"Left normal", "\x1b[D", named(KeyName::left)},
      {"Left app", "\x1bOD", named(KeyName::left)},
      {"Right", "\x1b[C", named(KeyName::right)},
      {"Up rings", "\x1b[A", beep},
      {"Down app rings", "\x1bOB", beep},
      {"Home", "\x1b[H", named(KeyName::home)},
      {"Home app", "\x1bOH", named(KeyName::home)},
      {"End", "\x1b[F", named(KeyName::end)},
      {"Insert", "\x1b[2~", named(KeyName::insert)},
      {"Delete", "\x1b[3~", named(KeyName::del)},
      {"PgUp", "\x1b[5~", beep},
      {"PgDn", "\x1b[6~", beep},
      {"Ctrl-Left", "\x1b[1;5D", named(KeyName::ctrlLeft)},
      {"Ctrl-Right", "\x1b[1;5C", named(KeyName::ctrlRight)},
      {"Ctrl-End", "\x1b[1;5F", named(KeyName::ctrlEnd)},
      {"Ctrl-Home rings", "\x1b[1;5H", beep},
      {"Ctrl-PgUp rings", "\x1b[5;5~", beep},
      {"Ctrl-PgDn rings", "\x1b[6;5~", beep},
      {"Ctrl-Up is ignored", "\x1b[1;5A", quiet},
      {"Ctrl-Delete is ignored", "\x1b[3;5~", quiet},
      {"Alt-Left is ignored", "\x1b[1;3D", quiet},
      {"Shift-Left is Left", "\x1b[1;2D", named(KeyName::left)},
      {"Ctrl-Shift-Left is Ctrl-Left", "\x1b[1;6D", named(KeyName::ctrlLeft)},
      {"Shift-Tab rings", "\x1b[Z", beep},
      {"F1 silent", "\x1bOP", quiet},
      {"F5 silent", "\x1b[15~", quiet},
      {"F10 silent", "\x1b[21~", quiet},
      {"F12 silent", "\x1b[24~", quiet},
      {"Shift-F1 rings", "\x1b[1;2P", beep},
      {"Ctrl-F5 rings", "\x1b[15;5~", beep},
      {"Alt-F1 rings", "\x1b[1;3P", beep},
      {"Ctrl-Shift-F12 rings", "\x1b[24;6~", beep},
      {"keypad 5 silent", "\x1b[E", quiet},
      {"keypad Enter app", "\x1bOM", Key::of(13)},
      // A terminal left in the application keypad mode: the digits still type.
      {"keypad 0 app", "\x1bOp", Key::of('0')},
      {"keypad 5 app", "\x1bOu", Key::of('5')},
      {"keypad 9 app", "\x1bOy", Key::of('9')},
  });
}

// The console's function keys have a second "[" before their letter. Taken as the end of the
// sequence, it would leave the letter to be typed.
TEST(KeyDecoder, LinuxConsoleAndTmuxKeys) {
  expectKeys({
      {"linux F1", "\x1b[[A", quiet},
      {"linux F5", "\x1b[[E", quiet},
      {"Home tilde", "\x1b[1~", named(KeyName::home)},
      {"End tilde", "\x1b[4~", named(KeyName::end)},
      {"kf13 shifted", "\x1b[25~", beep},
      {"linux keypad 5", "\x1b[G", quiet},
      // Alt puts ESC before the linux form too: Alt-F1 and Alt-F5 ring.
      {"linux Alt-F1 rings", "\x1b\x1b[[A", beep},
      {"linux Alt-F5 rings", "\x1b\x1b[[E", beep},
  });
}

// Rxvt puts the modifier in the last byte: "~" for none, "^" for Ctrl, "$" for Shift and "@" for
// both. Its arrows use small letters instead, such as "\x1bOd" for Ctrl-Left.
TEST(KeyDecoder, RxvtKeys) {
  expectKeys({
      {"Home", "\x1b[7~", named(KeyName::home)},
      {"End", "\x1b[8~", named(KeyName::end)},
      {"Ctrl-Left", "\x1bOd", named(KeyName::ctrlLeft)},
      {"Ctrl-Right", "\x1bOc", named(KeyName::ctrlRight)},
      {"Ctrl-End", "\x1b[8^", named(KeyName::ctrlEnd)},
      {"Ctrl-Home rings", "\x1b[7^", beep},
      {"Shift-Home ($ is a final)", "\x1b[7$", named(KeyName::home)},
      {"Shift-Left", "\x1b[d", named(KeyName::left)},
      {"Ctrl-Shift-Home", "\x1b[7@", beep},
      {"F1", "\x1b[11~", quiet},
      {"Ctrl-F1 rings", "\x1b[11^", beep},
      {"Shift-F11 rings", "\x1b[23$", beep},
      {"Alt-Left (ESC prefix)", "\x1b\x1b[D", quiet},
      {"Alt-F1 (ESC prefix) rings", "\x1b\x1b[11~", beep},
  });
}

TEST(KeyDecoder, SingleBytes) {
  // The Alt cases split their literals because a hex escape takes every hex digit that follows:
  // "\x1ba" in one piece would be one escape and not ESC and "a".
  expectKeys({
      {"Enter", "\r", Key::of(13)},
      {"line feed is Enter too (tmux keypad Enter, pasted lines)", "\n", Key::of(13)},
      {"DEL is Backspace", "\x7f", Key::of(8)},
      {"BS is Backspace", "\x08", Key::of(8)},
      {"Ctrl-Space rings", std::string(1, '\0'), beep},
      {"Tab", "\t", Key::of(9)},
      {"Ctrl-C", "\x03", Key::of(3)},
      {"Ctrl-T", "\x14", Key::of(20)},
      {"Ctrl-Z", "\x1a", Key::of(26)},
      {"Ctrl-\\", "\x1c", Key::of(28)},
      {"printable", "a", Key::of('a')},
      {"Alt-a rings",
       "\x1b"
       "a",
       beep},
      {"Alt-5 rings",
       "\x1b"
       "5",
       beep},
      {"Alt-minus rings", "\x1b-", beep},
      {"Alt-comma is ignored", "\x1b,", quiet},
  });
}

TEST(KeyDecoder, TheTerminalsEraseByteIsBackspace) {
  KeyDecoderOptions options;
  // Set by the user's terminal, so it goes before the usual meaning of the control byte.
  options.eraseByte = 0x15;  // stty erase ^U
  EXPECT_EQ(decodeAll("\x15", options), std::vector<Key>{Key::of(8)});
}

TEST(KeyDecoder, Utf8MapsBackToThePcByte) {
  // The bytes are first joined to a code point and then looked up among the PC's characters:
  // "\xc3\xa9" is U+00E9, which has the byte 0x82 there.
  expectKeys({
      {"e acute", "\xc3\xa9", Key::of(0x82)},
      {"double box corner", "\xe2\x95\x94", Key::of(0xC9)},
      {"smiling face", "\xe2\x98\xba", Key::of(0x01)},
      {"house is 127", "\xe2\x8c\x82", Key::of(0x7F)},
      {"no PC byte: rings", "\xe2\x82\xac", beep},
      {"the glyph of 253 is ignored", "\xc2\xb2", quiet},
      {"no-break space is 255", "\xc2\xa0", Key::of(0xFF)},
      // Glyphs whose PC byte is an editing function cannot be typed: a pasted
      // heart must not end the program, nor a note accept the line.
      {"heart would be Ctrl-C", "\xe2\x99\xa5", beep},
      {"note would be Enter", "\xe2\x99\xaa", beep},
      {"left arrow would be Esc", "\xe2\x86\x90", beep},
      {"pilcrow would flip the key labels", "\xc2\xb6", beep},
      {"double exclamation is typed", "\xe2\x80\xbc", Key::of(0x13)},
  });
  // Broken UTF-8 is dropped, and the next byte is read afresh.
  EXPECT_EQ(decodeAll("\xc3"
                      "a"),
            std::vector<Key>{Key::of('a')});
  // "\xc0\xaf" would give 0x2F, a slash that has a one-byte form, so the longer form is invalid.
  EXPECT_EQ(decodeAll("\xc0\xaf"
                      "b"),
            std::vector<Key>{Key::of('b')});  // overlong
  // Overlong in four bytes, and past U+10FFFF.
  EXPECT_EQ(decodeAll("\xf0\x8f\xbf\xbf"
                      "b"),
            std::vector<Key>{Key::of('b')});
  // These bytes work out to U+110000, the first value past the end of Unicode.
  EXPECT_EQ(decodeAll("\xf4\x90\x80\x80"
                      "b"),
            std::vector<Key>{Key::of('b')});
  EXPECT_EQ(decodeAll("\xc2\x9b"), std::vector<Key>{});  // C1 control
  // Alt with a letter of two or three bytes: one silent key of all its bytes.
  expectKeys({{"Alt-e acute", "\x1b\xc3\xa9", quiet}, {"Alt-euro", "\x1b\xe2\x82\xac", quiet}});
  EXPECT_EQ(decodeAll("\x1b\xc3\xa9"
                      "x"),
            (std::vector<Key>{quiet, Key::of('x')}));
  KeyDecoderOptions latin;
  // With UTF-8 off, 0xE9 is a key by itself; as UTF-8 it would begin a character of three bytes.
  latin.utf8 = false;
  EXPECT_EQ(decodeAll("\xe9", latin), std::vector<Key>{Key::of(0xE9)});
}

TEST(KeyDecoder, IncompleteSequencesWaitForMore) {
  // Each of these could still grow into a key, even ESC alone, which is both a key and the start
  // of the longer sequences.
  const std::vector<std::string> prefixes = {"\x1b",      "\x1b[", "\x1b[1",   "\x1b[1;",
                                             "\x1b[1;5",  "\x1bO", "\x1b[[",   "\x1b\x1b",
                                             "\x1b\x1b[", "\xe2",  "\xe2\x95", "\x1b[15"};
  for (const std::string& p : prefixes) {
    // Prints the control bytes in a readable form if a case fails.
    SCOPED_TRACE(testing::PrintToString(p));
    EXPECT_EQ(decodeKey(bytesOf(p), KeyDecoderOptions{}, false).status,
              KeyDecode::Status::needMore);
  }
  // Fed byte by byte, a sequence gives its key once, at the end.
  std::string seq = "\x1b[1;5D";
  // Stops one byte short of the whole sequence, which is decoded after the loop.
  for (std::size_t n = 1; n < seq.size(); ++n)
    EXPECT_EQ(decodeKey(bytesOf(seq.substr(0, n)), KeyDecoderOptions{}).status,
              KeyDecode::Status::needMore);
  EXPECT_EQ(decodeKey(bytesOf(seq), KeyDecoderOptions{}).key, named(KeyName::ctrlLeft));
}

TEST(KeyDecoder, LoneEscAfterTheTimeout) {
  // The same bytes that wait in the test above become the Esc key once nothing more can follow.
  EXPECT_EQ(decodeAll("\x1b"), std::vector<Key>{Key::of(27)});
  EXPECT_EQ(decodeAll("\x1b\x1b"), (std::vector<Key>{Key::of(27), Key::of(27)}));
  // A sequence cut short is swallowed, never typed as text.
  EXPECT_EQ(decodeAll("\x1b[1;5"), std::vector<Key>{quiet});
}

TEST(KeyDecoder, UnknownSequencesAreConsumedWhole) {
  // The "x" after each sequence is the check: it must come out alone, with no byte of the unknown
  // sequence typed before it.
  EXPECT_EQ(decodeAll("\x1b[?1;2c"
                      "x"),
            (std::vector<Key>{quiet, Key::of('x')}));
  // The mark that starts a bracketed paste is ignored, and the pasted text is typed as usual.
  EXPECT_EQ(decodeAll("\x1b[200~"
                      "hi"),
            (std::vector<Key>{quiet, Key::of('h'), Key::of('i')}));
  EXPECT_EQ(decodeAll("\x1b[99~"
                      "x"),
            (std::vector<Key>{quiet, Key::of('x')}));
  EXPECT_EQ(decodeAll("\x1bOz"
                      "x"),
            (std::vector<Key>{quiet, Key::of('x')}));
  // Too long: cut off at the cap, the rest read as it comes.
  std::string endless = "\x1b[" + std::string(100, '1');
  // No final byte ever comes, so without a cap the decoder would ask for more as long as digits
  // arrive. It gives a complete result although more input may follow.
  KeyDecode d = decodeKey(bytesOf(endless), KeyDecoderOptions{});
  EXPECT_EQ(d.status, KeyDecode::Status::complete);
  EXPECT_EQ(d.length, maxSequenceLength);
  // A new ESC ends a broken sequence.
  EXPECT_EQ(decodeAll("\x1b[12\x1b[D"), (std::vector<Key>{quiet, named(KeyName::left)}));
}

TEST(KeyDecoder, TerminfoSequencesWin) {
  KeyDecoderOptions options;
  // "\x1b[Q~" goes on after a letter that could end a sequence, so it is read as one key only if
  // the given entries are tried first.
  options.extraSequences = {{"\x1b\t", beep}, {"\x1b[Q~", named(KeyName::home)}};
  EXPECT_EQ(decodeAll("\x1b\t", options), std::vector<Key>{beep});  // linux Shift-Tab
  EXPECT_EQ(decodeAll("\x1b[Q~", options), std::vector<Key>{named(KeyName::home)});
  // The start of a given entry has to wait for its last byte, even where the bytes so far look
  // finished.
  EXPECT_EQ(decodeKey(bytesOf("\x1b[Q"), options).status, KeyDecode::Status::needMore);
  // A one-byte entry (a terminfo key that is ESC itself) never shadows Esc.
  options.extraSequences = {{"\x1b", beep}};
  EXPECT_EQ(decodeAll("\x1b", options), std::vector<Key>{Key::of(27)});
  // The entry for ESC must not cut longer sequences short either, or "[D" would be typed.
  EXPECT_EQ(decodeAll("\x1b[D", options), std::vector<Key>{named(KeyName::left)});
}

}  // namespace
