// Redirected standard output for tests: the bytes collect in a string.
#pragma once

#include <string>
#include <string_view>

#include "console/screen.h"

class StringSink final : public ByteSink {
 public:
  void writeBytes(std::string_view bytes) override { bytes_.append(bytes); }
  void flush() override { ++flushes_; }

  const std::string& bytes() const { return bytes_; }
  int flushes() const { return flushes_; }

 private:
  std::string bytes_;
  int flushes_ = 0;
};
