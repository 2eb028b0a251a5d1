// The console as the dialogue uses it: the screen and where keys come from.
#pragma once

#include "console/key_source.h"
#include "console/screen.h"

struct Console {
  Screen screen;
  KeySource* keys = nullptr;
  bool inputRedirected = false;
};

// Makes everything printed so far visible: flushes redirected output and
// presents the screen on the display. Called before any wait and before long
// computations.
void showOutput(Console& console);
