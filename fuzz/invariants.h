// How the fuzz targets of outside text check what they hold true: a broken
// invariant is named with the input that broke it, in hex, and ends the run.
#pragma once

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Ends the run, naming the invariant `what` and the first 512 bytes of
// `input`, unless `condition` holds.
inline void require(bool condition, const char* what, std::string_view input) {
  if (condition) return;
  std::fprintf(stderr, "invariant broken: %s\ninput (%zu bytes): ", what, input.size());
  for (std::size_t i = 0; i < input.size() && i < 512; ++i) {
    std::fprintf(stderr, "%02x ", static_cast<unsigned char>(input[i]));
  }
  std::fprintf(stderr, "\n");
  std::abort();
}

// Whether a message holds a byte a terminal takes for a control.
inline bool holdsControl(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}
