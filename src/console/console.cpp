/*
 * Flushes redirected output first, then presents the cells; either may be absent.
 */
#include "console/console.h"

void showOutput(Console& console) {
  Screen& screen = console.screen;
  if (screen.stream != nullptr) screen.stream->flush();
  if (screen.display != nullptr) screen.display->present(screen);
}
