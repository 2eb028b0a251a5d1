// Stand-ins for the clock, the keyboard and standard output, so a test can
// choose every reading and key and read back every byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/key_source.h"
#include "console/screen.h"
#include "numerics/clock_seconds.h"
#include "support/string_sink.h"

// Returns the readings in turn, the last one over and over once they run out.
class FakeClock final : public TimeOfDay {
 public:
  explicit FakeClock(std::vector<Single> readings) : readings_(std::move(readings)) {}
  Single clockSeconds() override;
  std::size_t reads() const { return reads_; }

 private:
  std::vector<Single> readings_;
  std::size_t reads_ = 0;
};

// Each byte of the script is one typed character (13 is Enter); nothing
// after the end.
class ScriptedKeys final : public KeySource {
 public:
  explicit ScriptedKeys(std::string script) : script_(std::move(script)) {}
  std::optional<Key> readKey() override;
  bool keyWaiting() override { return next_ < script_.size(); }
  void discardTypeAhead() override {}

 private:
  std::string script_;
  std::size_t next_ = 0;
};

// A console whose screen keeps its cells (no display, not redirected).
Console screenConsole(KeySource* keys = nullptr);
// A console whose output goes to `sink` and whose input is `keys`, both
// redirected.
Console redirectedConsole(StringSink& sink, KeySource* keys);

// The characters of a screen row, trailing blanks removed.
std::string rowText(const Screen& screen, int row);
