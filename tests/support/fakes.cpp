/*
 * Plays back fixed clock readings and key bytes in order, and builds consoles that read such keys
 * and write to cells or to a sink. The consoles only point at their keys and sink, so the caller
 * must keep both alive.
 */
#include "fakes.h"

Single FakeClock::clockSeconds() {
  // With no readings at all, size() - 1 wraps to a huge index and at() throws.
  const std::size_t at = reads_ < readings_.size() ? reads_ : readings_.size() - 1;
  ++reads_;
  return readings_.at(at);
}

std::optional<Key> ScriptedKeys::readKey() {
  if (next_ >= script_.size()) return std::nullopt;
  // Without the cast, bytes above 127 would be negative where char is signed.
  return Key::of(static_cast<std::uint8_t>(script_[next_++]));
}

Console screenConsole(KeySource* keys) {
  Console console;
  console.keys = keys;
  return console;
}

Console redirectedConsole(StringSink& sink, KeySource* keys) {
  Console console;
  console.keys = keys;
  console.inputRedirected = true;
  console.screen.outputRedirected = true;
  console.screen.stream = &sink;
  return console;
}

std::string rowText(const Screen& screen, int row) {
  std::string text;
  for (int c = 1; c <= screen.width; ++c) text += static_cast<char>(screen.cell(row, c).character);
  // For a blank row the search gives npos, and npos + 1 wraps to 0, which leaves an empty text.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}
