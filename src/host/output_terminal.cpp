#include "host/output_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The locale's character set, without leaving the locale in force; a locale
// that is not installed here is told by its name.
bool utf8Locale() {
  const char* current = std::setlocale(LC_CTYPE, nullptr);
  const std::string saved = current != nullptr ? current : "C";
  bool utf8 = false;
  if (std::setlocale(LC_CTYPE, "") != nullptr) {
    utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  } else {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
      const char* value = std::getenv(variable);
      if (value == nullptr || *value == '\0') continue;
      std::string lower = value;
      std::transform(lower.begin(), lower.end(), lower.begin(),
                     [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      utf8 = lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
      break;
    }
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  return utf8;
}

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
  terminal.utf8 = utf8Locale();
  terminal.isTerminal = ::isatty(fd) == 1;
  if (!terminal.isTerminal) return terminal;
  winsize size{};
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) terminal.width = size.ws_col;
  terminal.hasBold = boldIn(fd);
  return terminal;
}
