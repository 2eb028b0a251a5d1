#include "host/terminal_info.h"

#include <curses.h>
#include <term.h>

#include <cstring>
#include <string_view>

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
    {"kcuu1", TerminalKey::up, 0, 0},         {"kcud1", TerminalKey::down, 0, 0},
    {"kcuf1", TerminalKey::right, 0, 0},      {"kcub1", TerminalKey::left, 0, 0},
    {"khome", TerminalKey::home, 0, 0},       {"kend", TerminalKey::end, 0, 0},
    {"kich1", TerminalKey::insert, 0, 0},     {"kdch1", TerminalKey::del, 0, 0},
    {"kpp", TerminalKey::pageUp, 0, 0},       {"knp", TerminalKey::pageDown, 0, 0},
    {"kcbt", TerminalKey::backTab, 0, 0},     {"kb2", TerminalKey::begin, 0, 0},
    {"kent", TerminalKey::keypadEnter, 0, 0}, {"kLFT5", TerminalKey::left, 0, 4},
    {"kRIT5", TerminalKey::right, 0, 4},      {"kHOM5", TerminalKey::home, 0, 4},
    {"kEND5", TerminalKey::end, 0, 4},        {"kPRV5", TerminalKey::pageUp, 0, 4},
    {"kNXT5", TerminalKey::pageDown, 0, 4},   {"kUP5", TerminalKey::up, 0, 4},
    {"kDN5", TerminalKey::down, 0, 4},
};

bool has(const char* name) { return stringCap(name) != nullptr; }

// The capability, padding removed, equals `text`.
bool capIs(const char* name, std::string_view text) {
  const char* value = stringCap(name);
  return value != nullptr && withoutPadding(value) == text;
}

bool capStartsWith(const char* name, std::string_view text) {
  const char* value = stringCap(name);
  return value != nullptr && withoutPadding(value).starts_with(text);
}

std::string capText(const char* name) {
  const char* value = stringCap(name);
  return value != nullptr ? withoutPadding(value) : std::string();
}

// The marks the entry of the current terminal offers, each as the entry
// writes it, delays taken out.
OutputStyle styleOfEntry(int colours) {
  OutputStyle style;
  style.boldOn = capText("bold");
  style.plain = capText("sgr0");
  const auto fill = [&](const char* name, auto& sequences) {
    const char* cap = stringCap(name);
    if (cap == nullptr) return;
    for (int n = 0; n < colours && n < terminalColourLimit; ++n) {
      const char* sequence = tiparm(cap, n);
      if (sequence != nullptr) sequences[static_cast<std::size_t>(n)] = withoutPadding(sequence);
    }
  };
  fill("setaf", style.foreground);
  fill("setab", style.background);
  style.defaultColour = has("op") ? capText("op") : style.plain;
  return style;
}

}  // namespace

std::string withoutPadding(const char* capability) {
  std::string out;
  for (const char* p = capability; *p != '\0'; ++p) {
    if (p[0] == '$' && p[1] == '<') {
      const char* end = std::strchr(p, '>');
      if (end != nullptr) {
        p = end;
        continue;
      }
    }
    out.push_back(*p);
  }
  return out;
}

TerminalInfo readTerminalInfo(const char* term, int fd) {
  TerminalInfo info;
  if (term == nullptr || *term == '\0') return info;
  int error = 0;
  if (setupterm(term, fd, &error) != OK) return info;  // error is set, nothing printed
  info.known = true;
  RendererOptions& r = info.renderer;
  // The cell renderer's moves are the VT100's; a terminal that addresses its
  // cursor otherwise (vt52, adm3a) or not at all (dumb) gets lines.
  info.cellAddressing = capIs("cup", "\x1b[%i%p1%d;%p2%dH");
  info.hasBell = has("bel");
  info.autoMargins = tigetflag(const_cast<char*>("am")) > 0;
  info.lateWrap = tigetflag(const_cast<char*>("xenl")) > 0;
  if (std::strncmp(term, "linux", 5) == 0)
    r.cursorShapes = CursorShapes::linuxConsole;
  else if (has("Ss"))
    r.cursorShapes = CursorShapes::decscusr;
  if (r.cursorShapes == CursorShapes::decscusr && has("Se"))
    r.cursorReset = withoutPadding(stringCap("Se"));
  r.backgroundErase = tigetflag(const_cast<char*>("bce")) > 0;
  const int colours = tigetnum(const_cast<char*>("colors"));
  r.colours = has("setaf") && colours > 0 ? colours : 0;
  r.blink = capIs("blink", "\x1b[5m");
  r.columnAddress = capIs("hpa", "\x1b[%i%p1%dG");
  r.rowAddress = capIs("vpa", "\x1b[%i%p1%dd");
  r.relativeMoves = capIs("cuf", "\x1b[%p1%dC") && capIs("cub", "\x1b[%p1%dD");
  r.hideCursor = capStartsWith("civis", "\x1b[?25l") && has("cnorm");
  r.scrollRegion = capIs("csr", "\x1b[%i%p1%d;%p2%dr");
  // xterm's own entries: its meta mode among the private modes, which it
  // saves and restores on request.
  r.altSendsEscape = tigetflag(const_cast<char*>("XT")) > 0 && capIs("smm", "\x1b[?1034h");
  info.style = styleOfEntry(colours);
  auto add = [&](const char* value, Key key) {
    if (value != nullptr && value[0] == '\x1b' && value[1] != '\0')
      info.keySequences.emplace_back(value, key);
  };
  for (const CapKey& cap : capKeys)
    add(stringCap(cap.name), pcKeyFor(cap.key, cap.functionNumber, cap.modifiers));
  // kf1..kf12 are the function keys alone; kf13 and up are the same keys with
  // Shift, Ctrl or Alt on every terminal that has them.
  for (int n = 1; n <= 63; ++n) {
    std::string name = "kf" + std::to_string(n);
    add(stringCap(name.c_str()), pcKeyFor(TerminalKey::function, n <= 12 ? n : 1, n <= 12 ? 0 : 1));
  }
  del_curterm(cur_term);
  cur_term = nullptr;
  return info;
}
