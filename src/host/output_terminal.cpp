/*
 * Takes the character set from the locale even for redirected output, but asks for width and style
 * only on a terminal.
 */
#include "host/output_terminal.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

#include "host/locale_charset.h"
#include "host/terminal_info.h"

OutputTerminal describeOutputTerminal(int fd) {
  OutputTerminal terminal;
  terminal.utf8 = localeIsUtf8();
  terminal.isTerminal = ::isatty(fd) == 1;
  if (!terminal.isTerminal) return terminal;
  winsize size{};
  // The call can succeed yet report 0 columns; the default 80 then stays.
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) terminal.width = size.ws_col;
  terminal.style = readTerminalInfo(std::getenv("TERM"), fd).style;
  return terminal;
}
