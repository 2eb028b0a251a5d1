#include "host/terminal_info.h"

#include <curses.h>
#include <term.h>

#include <cstring>

#include "host/key_decoder.h"

namespace {

const char* stringCap(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return nullptr;
  return value;
}

struct CapKey {
  const char* name;
  TerminalKey key;
  int functionNumber;
  int modifiers;
};

// The key caps worth knowing: the plain keys and the xterm-style modified
// forms (extended names, present where the entry has them).
constexpr CapKey capKeys[] = {
    {"kcuu1", TerminalKey::Up, 0, 0},      {"kcud1", TerminalKey::Down, 0, 0},
    {"kcuf1", TerminalKey::Right, 0, 0},   {"kcub1", TerminalKey::Left, 0, 0},
    {"khome", TerminalKey::Home, 0, 0},    {"kend", TerminalKey::End, 0, 0},
    {"kich1", TerminalKey::Insert, 0, 0},  {"kdch1", TerminalKey::Delete, 0, 0},
    {"kpp", TerminalKey::PageUp, 0, 0},    {"knp", TerminalKey::PageDown, 0, 0},
    {"kcbt", TerminalKey::BackTab, 0, 0},  {"kb2", TerminalKey::Begin, 0, 0},
    {"kent", TerminalKey::KeypadEnter, 0, 0},
    {"kLFT5", TerminalKey::Left, 0, 4},    {"kRIT5", TerminalKey::Right, 0, 4},
    {"kHOM5", TerminalKey::Home, 0, 4},    {"kEND5", TerminalKey::End, 0, 4},
    {"kPRV5", TerminalKey::PageUp, 0, 4},  {"kNXT5", TerminalKey::PageDown, 0, 4},
    {"kUP5", TerminalKey::Up, 0, 4},       {"kDN5", TerminalKey::Down, 0, 4},
};

}  // namespace

TerminalInfo readTerminalInfo(const char* term, int fd) {
  TerminalInfo info;
  if (term == nullptr || *term == '\0') return info;
  if (std::strncmp(term, "linux", 5) == 0) info.cursorShapes = CursorShapes::LinuxConsole;
  int error = 0;
  if (setupterm(term, fd, &error) != OK) return info;  // error is set, nothing printed
  info.known = true;
  if (info.cursorShapes != CursorShapes::LinuxConsole && stringCap("Ss") != nullptr)
    info.cursorShapes = CursorShapes::Decscusr;
  info.backgroundErase = tigetflag(const_cast<char*>("bce")) > 0;
  auto add = [&](const char* value, Key key) {
    if (value != nullptr && value[0] == '\x1b' && value[1] != '\0') info.keySequences.emplace_back(value, key);
  };
  for (const CapKey& cap : capKeys)
    add(stringCap(cap.name), pcKeyFor(cap.key, cap.functionNumber, cap.modifiers));
  // kf1..kf12 are the function keys alone; kf13 and up are the same keys with
  // Shift, Ctrl or Alt on every terminal that has them.
  for (int n = 1; n <= 63; ++n) {
    std::string name = "kf" + std::to_string(n);
    add(stringCap(name.c_str()), pcKeyFor(TerminalKey::Function, n <= 12 ? n : 1, n <= 12 ? 0 : 1));
  }
  del_curterm(cur_term);
  cur_term = nullptr;
  return info;
}
