#include "host/key_decoder.h"

#include "host/cp437_table.h"

namespace {

using Bytes = std::span<const unsigned char>;
using Status = KeyDecode::Status;

constexpr unsigned char ESC = 0x1B;
constexpr int shiftBit = 1, altBit = 2, ctrlBit = 4, metaBit = 8;

// What a sequence stands for before it becomes a PC key: either a terminal
// key with modifiers (so that an Alt prefix can still be added) or a finished
// key.
struct Parsed {
  Status status = Status::needMore;
  std::size_t length = 0;
  bool terminalKey = false;
  TerminalKey which = TerminalKey::begin;
  int functionNumber = 0;
  int modifiers = 0;
  Key key{};
};

Parsed needMore() { return Parsed{}; }
Parsed finished(Key key, std::size_t length) {
  Parsed p;
  p.status = Status::complete;
  p.key = key;
  p.length = length;
  return p;
}
Parsed silent(std::size_t length) { return finished(Key::named(KeyName::silent), length); }
Parsed dropped(std::size_t length) {
  Parsed p;
  p.status = Status::notAKey;
  p.length = length;
  return p;
}
Parsed terminalKey(TerminalKey which, int functionNumber, int modifiers, std::size_t length) {
  Parsed p;
  p.status = Status::complete;
  p.length = length;
  p.terminalKey = true;
  p.which = which;
  p.functionNumber = functionNumber;
  p.modifiers = modifiers;
  p.key = pcKeyFor(which, functionNumber, modifiers);
  return p;
}

bool isWordish(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '=';
}

// Number of continuation bytes after a UTF-8 lead byte, or -1.
int utf8Tail(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

// Continuation byte `index` (1-based) of a sequence led by `lead` is valid;
// the second byte's range rules out overlong forms and surrogates.
bool validContinuation(unsigned char lead, std::size_t index, unsigned char c) {
  if (index == 1) {
    if (lead == 0xE0) return c >= 0xA0 && c <= 0xBF;
    if (lead == 0xED) return c >= 0x80 && c <= 0x9F;
    if (lead == 0xF0) return c >= 0x90 && c <= 0xBF;
    if (lead == 0xF4) return c >= 0x80 && c <= 0x8F;
  }
  return c >= 0x80 && c <= 0xBF;
}

// The control bytes that the line editor takes as functions rather than
// typing them (its key table); 0 never reaches it as a character.
bool runsAnEditingFunction(unsigned char pc) {
  switch (pc) {
    case 0:
    case 2:
    case 3:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 18:
    case 20:
    case 21:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
      return true;
    default:
      return false;
  }
}

Parsed decodeUtf8(Bytes bytes, bool noMoreBytes) {
  unsigned char lead = bytes[0];
  int tail = utf8Tail(lead);
  if (tail < 0) return dropped(1);
  std::uint32_t code = lead & (tail == 1 ? 0x1F : tail == 2 ? 0x0F : 0x07);
  for (std::size_t i = 1; i <= static_cast<std::size_t>(tail); ++i) {
    if (i >= bytes.size()) return noMoreBytes ? dropped(i) : needMore();
    if (!validContinuation(lead, i, bytes[i])) return dropped(1);
    code = (code << 6) | (bytes[i] & 0x3F);
  }
  std::size_t length = static_cast<std::size_t>(tail) + 1;
  if (code < 0xA0) return dropped(length);  // C1 controls (xterm's Alt-Esc is U+009B)
  auto pc = cp437ByteFor(code);
  // A typed or pasted glyph is a character, never a key: one whose PC byte
  // would run an editing function (U+2665 is 3, Ctrl-C; U+266A is 13, Enter)
  // cannot be entered, like a glyph with no PC byte at all.
  if (!pc || runsAnEditingFunction(*pc)) return finished(Key::named(KeyName::beeping), length);
  if (*pc == 253) return silent(length);
  return finished(Key::of(*pc), length);
}

// The key of a tilde sequence `CSI n ~`.
bool tildeKey(int n, TerminalKey& which, int& functionNumber) {
  functionNumber = 0;
  switch (n) {
    case 1:
    case 7:
      which = TerminalKey::home;
      return true;
    case 4:
    case 8:
      which = TerminalKey::end;
      return true;
    case 2:
      which = TerminalKey::insert;
      return true;
    case 3:
      which = TerminalKey::del;
      return true;
    case 5:
      which = TerminalKey::pageUp;
      return true;
    case 6:
      which = TerminalKey::pageDown;
      return true;
    default:
      break;
  }
  // Function keys: 11-15 F1-F5, 17-21 F6-F10, 23-26 F11-F14, 28-29 F15-F16,
  // 31-34 F17-F20 (the gaps are the old VT220 layout).
  static constexpr int codes[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21,
                                  23, 24, 25, 26, 28, 29, 31, 32, 33, 34};
  for (int i = 0; i < 20; ++i) {
    if (codes[i] == n) {
      which = TerminalKey::function;
      functionNumber = i + 1;
      return true;
    }
  }
  return false;
}

bool letterKey(unsigned char final, TerminalKey& which, int& functionNumber) {
  functionNumber = 0;
  switch (final) {
    case 'A':
      which = TerminalKey::up;
      return true;
    case 'B':
      which = TerminalKey::down;
      return true;
    case 'C':
      which = TerminalKey::right;
      return true;
    case 'D':
      which = TerminalKey::left;
      return true;
    case 'H':
      which = TerminalKey::home;
      return true;
    case 'F':
      which = TerminalKey::end;
      return true;
    case 'E':
    case 'G':
      which = TerminalKey::begin;
      return true;  // keypad 5
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      which = TerminalKey::function;
      functionNumber = final - 'P' + 1;
      return true;
    default:
      return false;
  }
}

// Parameters of a CSI sequence: numbers separated by ';'. False for any other
// parameter byte (private markers, sub-parameters), which no key uses.
bool readParameters(Bytes params, int values[2], int& count) {
  count = 0;
  values[0] = values[1] = -1;
  int current = -1;
  for (unsigned char c : params) {
    if (c >= '0' && c <= '9') {
      current = (current < 0 ? 0 : current) * 10 + (c - '0');
      if (current > 9999) return false;
    } else if (c == ';') {
      if (count < 2) values[count] = current;
      ++count;
      current = -1;
    } else {
      return false;
    }
  }
  if (count < 2) values[count] = current;
  ++count;
  return count <= 2;
}

int modifiersOf(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

// `bytes` starts with ESC [.
Parsed decodeCsi(Bytes bytes, bool noMoreBytes) {
  const std::size_t n = bytes.size();
  if (n == 2) return noMoreBytes ? silent(2) : needMore();
  // linux console: CSI [ A..E are F1..F5.
  if (bytes[2] == '[') {
    if (n == 3) return noMoreBytes ? silent(3) : needMore();
    unsigned char c = bytes[3];
    if (c >= 'A' && c <= 'E') return terminalKey(TerminalKey::function, c - 'A' + 1, 0, 4);
    return (c >= 0x20 && c < 0x7F) ? silent(4) : silent(3);
  }
  std::size_t i = 2;
  while (i < n && i < maxSequenceLength && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  const std::size_t paramsEnd = i;
  // rxvt's Shift form ends in '$', an intermediate byte by the grammar.
  bool dollarFinal = i < n && bytes[i] == '$' && i > 2;
  if (!dollarFinal)
    while (i < n && i < maxSequenceLength && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i >= maxSequenceLength) return silent(i);
  if (i >= n) return noMoreBytes ? silent(i) : needMore();
  unsigned char final = bytes[i];
  if (!dollarFinal && (final < 0x40 || final > 0x7E)) return silent(i);  // cut short: resync here
  const std::size_t length = i + 1;
  if (!dollarFinal && i != paramsEnd) return silent(length);  // intermediates: no key has them

  int values[2];
  int count = 0;
  if (!readParameters(bytes.subspan(2, paramsEnd - 2), values, count)) return silent(length);
  int modifiers = count == 2 ? modifiersOf(values[1]) : 0;

  TerminalKey which{};
  int functionNumber = 0;
  switch (final) {
    case '~':
    case '$':
    case '^':
    case '@': {
      if (values[0] < 0 || !tildeKey(values[0], which, functionNumber)) return silent(length);
      if (final == '$') modifiers |= shiftBit;
      if (final == '^') modifiers |= ctrlBit;
      if (final == '@') modifiers |= ctrlBit | shiftBit;
      return terminalKey(which, functionNumber, modifiers, length);
    }
    case 'Z':
      return terminalKey(TerminalKey::backTab, 0, modifiers, length);
    case 'a':
    case 'b':
    case 'c':
    case 'd': {  // rxvt: Shift-arrows
      static constexpr TerminalKey arrows[] = {TerminalKey::up, TerminalKey::down,
                                               TerminalKey::right, TerminalKey::left};
      return terminalKey(arrows[final - 'a'], 0, modifiers | shiftBit, length);
    }
    default:
      if (letterKey(final, which, functionNumber))
        return terminalKey(which, functionNumber, modifiers, length);
      return silent(length);
  }
}

// `bytes` starts with ESC O.
Parsed decodeSs3(Bytes bytes, bool noMoreBytes) {
  const std::size_t n = bytes.size();
  if (n == 2)  // Alt-O, unless the rest is late
    return noMoreBytes ? finished(Key::named(KeyName::beeping), 2) : needMore();
  std::size_t i = 2;
  int parameter = 0;
  while (i < n && i < 6 && bytes[i] >= '0' && bytes[i] <= '9')
    parameter = parameter * 10 + (bytes[i++] - '0');
  if (i >= n) return noMoreBytes ? silent(i) : needMore();
  unsigned char final = bytes[i];
  if (final < 0x40 || final > 0x7E) return silent(i);
  const std::size_t length = i + 1;
  const int modifiers = modifiersOf(parameter);
  TerminalKey which{};
  int functionNumber = 0;
  if (letterKey(final, which, functionNumber))
    return terminalKey(which, functionNumber, modifiers, length);
  if (final == 'M') return terminalKey(TerminalKey::keypadEnter, 0, modifiers, length);
  if (final >= 'a' && final <= 'd') {  // rxvt: Ctrl-arrows
    static constexpr TerminalKey arrows[] = {TerminalKey::up, TerminalKey::down, TerminalKey::right,
                                             TerminalKey::left};
    return terminalKey(arrows[final - 'a'], 0, modifiers | ctrlBit, length);
  }
  // The VT100 application keypad, should a terminal be left in that mode.
  if (final >= 'p' && final <= 'y')
    return finished(Key::of(static_cast<std::uint8_t>('0' + final - 'p')), length);
  static constexpr char keypad[] = "*+,-./";  // SS3 j..o
  if (final >= 'j' && final <= 'o')
    return finished(Key::of(static_cast<std::uint8_t>(keypad[final - 'j'])), length);
  if (final == 'X') return finished(Key::of('='), length);
  return silent(length);
}

Parsed decodeEscape(Bytes bytes, bool noMoreBytes, int depth = 0) {
  const std::size_t n = bytes.size();
  if (n == 1) return noMoreBytes ? finished(Key::of(27), 1) : needMore();
  unsigned char next = bytes[1];
  if (next == '[') return decodeCsi(bytes, noMoreBytes);
  if (next == 'O') return decodeSs3(bytes, noMoreBytes);
  if (next == ESC) {
    // rxvt's Alt puts ESC before a whole sequence; otherwise two Esc keys.
    if (depth > 0) return finished(Key::of(27), 1);
    if (n == 2) return noMoreBytes ? finished(Key::of(27), 1) : needMore();
    if (bytes[2] != '[' && bytes[2] != 'O') return finished(Key::of(27), 1);
    Parsed inner = decodeEscape(bytes.subspan(1), noMoreBytes, depth + 1);
    if (inner.status == Status::needMore) return inner;
    if (inner.status == Status::notAKey) return dropped(inner.length + 1);
    if (inner.terminalKey)
      return terminalKey(inner.which, inner.functionNumber, inner.modifiers | altBit,
                         inner.length + 1);
    return silent(inner.length + 1);
  }
  // Alt with a key that sends a character.
  if (next >= 0x80) {
    Parsed inner = decodeUtf8(bytes.subspan(1), noMoreBytes);
    if (inner.status == Status::needMore) return inner;
    return silent(inner.length + 1);
  }
  if (isWordish(next)) return finished(Key::named(KeyName::beeping), 2);
  return silent(2);
}

Parsed decodeAny(Bytes bytes, const KeyDecoderOptions& options, bool noMoreBytes) {
  unsigned char b = bytes[0];
  if (b == ESC) return decodeEscape(bytes, noMoreBytes);
  if (b == 0) return finished(Key::named(KeyName::beeping), 1);  // Ctrl-2
  if (b == 0x0D || b == 0x0A) return finished(Key::of(13), 1);
  if (b == 0x7F || b == 0x08 || b == options.eraseByte) return finished(Key::of(8), 1);
  if (b < 0x80) return finished(Key::of(b), 1);
  if (!options.utf8) return b == 253 ? silent(1) : finished(Key::of(b), 1);
  return decodeUtf8(bytes, noMoreBytes);
}

bool startsWith(Bytes bytes, const std::string& s) {
  if (bytes.size() < s.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i)
    if (bytes[i] != static_cast<unsigned char>(s[i])) return false;
  return true;
}

bool isPrefixOf(Bytes bytes, const std::string& s) {
  if (bytes.size() >= s.size()) return false;
  for (std::size_t i = 0; i < bytes.size(); ++i)
    if (bytes[i] != static_cast<unsigned char>(s[i])) return false;
  return true;
}

}  // namespace

Key pcKeyFor(TerminalKey key, int functionNumber, int modifiers) {
  const Key beep = Key::named(KeyName::beeping);
  const Key silentKey = Key::named(KeyName::silent);
  if (key == TerminalKey::function) {
    if (functionNumber > 12) return beep;  // the shifted function keys of rxvt and linux
    return modifiers == 0 ? silentKey : beep;
  }
  if (key == TerminalKey::backTab) return beep;
  if (key == TerminalKey::keypadEnter) return Key::of(13);
  if (modifiers & (altBit | metaBit)) return silentKey;
  if (modifiers & ctrlBit) {
    switch (key) {
      case TerminalKey::left:
        return Key::named(KeyName::ctrlLeft);
      case TerminalKey::right:
        return Key::named(KeyName::ctrlRight);
      case TerminalKey::end:
        return Key::named(KeyName::ctrlEnd);
      case TerminalKey::home:
      case TerminalKey::pageUp:
      case TerminalKey::pageDown:
        return beep;
      default:
        return silentKey;
    }
  }
  // Unmodified, or Shift, which leaves the PC's cursor keys as they are.
  switch (key) {
    case TerminalKey::up:
    case TerminalKey::down:
    case TerminalKey::pageUp:
    case TerminalKey::pageDown:
      return beep;
    case TerminalKey::left:
      return Key::named(KeyName::left);
    case TerminalKey::right:
      return Key::named(KeyName::right);
    case TerminalKey::home:
      return Key::named(KeyName::home);
    case TerminalKey::end:
      return Key::named(KeyName::end);
    case TerminalKey::insert:
      return Key::named(KeyName::insert);
    case TerminalKey::del:
      return Key::named(KeyName::del);
    default:
      return silentKey;
  }
}

KeyDecode decodeKey(std::span<const unsigned char> bytes, const KeyDecoderOptions& options,
                    bool noMoreBytes) {
  if (bytes.empty()) return KeyDecode{};
  if (bytes[0] == ESC && !options.extraSequences.empty()) {
    const std::pair<std::string, Key>* best = nullptr;
    bool longerPossible = false;
    for (const auto& entry : options.extraSequences) {
      if (entry.first.size() < 2) continue;
      if (startsWith(bytes, entry.first)) {
        if (best == nullptr || entry.first.size() > best->first.size()) best = &entry;
      } else if (isPrefixOf(bytes, entry.first)) {
        longerPossible = true;
      }
    }
    if (longerPossible && !noMoreBytes) return KeyDecode{};
    if (best != nullptr)
      return KeyDecode{KeyDecode::Status::complete, best->second, best->first.size()};
  }
  Parsed p = decodeAny(bytes, options, noMoreBytes);
  return KeyDecode{p.status, p.key, p.length};
}
