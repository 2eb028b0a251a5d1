// Keys as the line editor sees them: PC keys, whatever produced them (the
// terminal's byte sequences, or redirected standard input read as typed
// characters).
#pragma once

#include <cstdint>
#include <optional>

enum class KeyName : std::uint8_t {
  character,  // a key that yields a character byte (Enter = 13, Esc = 27, Ctrl-C = 3, ...)
  left,
  right,
  home,
  end,
  insert,
  del,
  ctrlLeft,
  ctrlRight,
  ctrlEnd,
  beeping,  // keys whose only effect is the bell: Up, Down, PgUp, PgDn, Ctrl-Home, Alt-letter, ...
  silent,   // keys with no effect at all: F1..F12 alone, keypad 5, ...
};

struct Key {
  KeyName name = KeyName::character;
  std::uint8_t character = 0;  // for KeyName::character

  static Key of(std::uint8_t c) { return Key{KeyName::character, c}; }
  static Key named(KeyName n) { return Key{n, 0}; }
  friend bool operator==(const Key&, const Key&) = default;
};

class KeySource {
 public:
  virtual ~KeySource() = default;
  // Waits for the next key; nullopt when the input has ended for good.
  virtual std::optional<Key> readKey() = 0;
  // Whether a key can be read without waiting.
  virtual bool keyWaiting() = 0;
  // Throws away every key typed ahead and not yet read.
  virtual void discardTypeAhead() = 0;
};
