// Turns the bytes a terminal sends for its keys into PC keys.
//
// A pure function over the bytes read so far: it says whether they begin with
// a complete key (and how many bytes it took), with bytes that are no key at
// all (dropped), or with the start of a sequence that needs more bytes.
//
// Understood: the xterm family (also VTE, tmux, screen) with the modifier
// parameter `CSI 1;m X` / `CSI n;m ~`, either cursor-key mode (`CSI A` and
// `SS3 A`); the linux console (`CSI [ A..E`, `CSI 1~`/`CSI 4~`); rxvt
// (`CSI 7~`, finals `$ ^ @`, `CSI a..d`, `SS3 a..d`, Alt as an `ESC` prefix);
// Alt as `ESC` + key; UTF-8 text, mapped back to the PC byte of its glyph.
// A terminal's own key caps from terminfo can be added as extra sequences.
//
// The PC keys follow the keyboard the program was made for:
//   Up, Down, PgUp, PgDn (also with Shift), Ctrl-Home, Ctrl-PgUp, Ctrl-PgDn,
//   Shift-Tab, Alt with a letter, a digit, minus or equals, any function key
//   with Shift, Ctrl or Alt                                       -> Beeping
//   F1..F12 alone, keypad 5, other Ctrl/Alt cursor and editing keys -> Silent
//   Left, Right, Home, End, Ins, Del (also with Shift), Ctrl-Left,
//   Ctrl-Right, Ctrl-End                                     -> their names
//   Enter (13), and line feed (10: tmux's keypad Enter, and a pasted line
//   break)                                                     -> Key::of(13)
//   Backspace (127, the terminal's erase byte, and 8)           -> Key::of(8)
//   Ctrl-Space / Ctrl-2 (byte 0)                                -> Beeping
//   other control bytes, printable characters          -> Key::of(that byte)
// The glyph of byte 253 typed at the keyboard is ignored (Silent); a code
// point that no PC byte shows rings the bell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/key_source.h"

struct KeyDecoderOptions {
  bool utf8 = true;              // bytes 128..255 are UTF-8 (else each is a character)
  std::uint8_t eraseByte = 127;  // the terminal's VERASE byte
  // Sequences (starting with ESC) that the terminal's terminfo entry names as
  // keys; an exact match wins over the built-in rules.
  std::vector<std::pair<std::string, Key>> extraSequences;
};

struct KeyDecode {
  enum class Status : std::uint8_t {
    complete,  // `key`, made of the first `length` bytes
    notAKey,   // the first `length` bytes are no key; drop them
    needMore,  // the bytes are the start of a longer sequence
  };
  Status status = Status::needMore;
  Key key{};
  std::size_t length = 0;
};

// Decodes the key at the start of `bytes` (not empty). With `noMoreBytes`
// (the terminal has been quiet for the Esc timeout) nothing waits: a lone
// ESC is the Esc key, and a sequence cut short is taken apart as it stands.
// Unknown escape sequences are consumed whole (at most maxSequenceLength
// bytes, one more behind rxvt's Alt prefix ESC, or up to a new ESC) and give
// `silent`.
KeyDecode decodeKey(std::span<const unsigned char> bytes, const KeyDecoderOptions& options,
                    bool noMoreBytes = false);

constexpr std::size_t maxSequenceLength = 32;

// The PC key for a cursor, editing or function key with xterm modifier bits
// (Shift 1, Alt 2, Ctrl 4, Meta 8); for building the terminfo table.
enum class TerminalKey : std::uint8_t {
  up,
  down,
  right,
  left,
  home,
  end,
  insert,
  del,
  pageUp,
  pageDown,
  begin,
  backTab,
  keypadEnter,
  function,
};
Key pcKeyFor(TerminalKey key, int functionNumber, int modifiers);
