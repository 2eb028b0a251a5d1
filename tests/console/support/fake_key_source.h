// Keys for tests: a fixed list, typed either slowly (nothing waiting before
// each key) or all ahead (every remaining key already waiting), with chosen
// pauses where nothing is waiting.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "console/key_source.h"

// The characters of `text` as typed keys, byte by byte.
inline std::vector<Key> typed(std::string_view text) {
  std::vector<Key> keys;
  for (unsigned char c : text) keys.push_back(Key::of(c));
  return keys;
}

inline std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

inline std::vector<Key> operator+(std::vector<Key> a, Key b) {
  a.push_back(b);
  return a;
}

class FakeKeySource final : public KeySource {
 public:
  enum class Typing { slowly, ahead };

  explicit FakeKeySource(std::vector<Key> keys, Typing typing = Typing::slowly)
      : keys_(std::move(keys)), typing_(typing) {}

  // With Typing::ahead: no key is waiting just before keys_[index].
  void pauseBefore(std::size_t index) { pauses_.insert(index); }

  std::optional<Key> readKey() override {
    ++reads_;
    if (next_ >= keys_.size()) return std::nullopt;
    return keys_[next_++];
  }

  bool keyWaiting() override {
    if (next_ >= keys_.size()) return false;
    if (typing_ == Typing::slowly) return false;
    return pauses_.count(next_) == 0;
  }

  void discardTypeAhead() override {
    ++discards_;
    next_ = keys_.size();
  }

  std::size_t keysRead() const { return next_; }
  std::size_t reads() const { return reads_; }
  int discards() const { return discards_; }

 private:
  std::vector<Key> keys_;
  Typing typing_;
  std::set<std::size_t> pauses_;
  std::size_t next_ = 0;
  std::size_t reads_ = 0;
  int discards_ = 0;
};
