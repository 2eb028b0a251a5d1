#include "host/output_terminal.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

#include "host/locale_charset.h"

namespace {

bool boldIn(int fd) {
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return false;
  int status = 0;
  if (setupterm(term, fd, &status) != OK) return false;
  char name[] = "bold";
  const char* bold = tigetstr(name);
  return bold != nullptr && bold != reinterpret_cast<const char*>(-1) && *bold != '\0';
}

}  // namespace

OutputTerminal describeOutputTerminal(int fd) {
  OutputTerminal terminal;
  terminal.utf8 = localeIsUtf8();
  terminal.isTerminal = ::isatty(fd) == 1;
  if (!terminal.isTerminal) return terminal;
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) terminal.width = size.ws_col;
  terminal.hasBold = boldIn(fd);
  return terminal;
}
