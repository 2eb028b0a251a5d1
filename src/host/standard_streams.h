// Redirected standard streams: standard output as a buffered byte sink, and
// standard input read as typed characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_source.h"
#include "console/screen.h"

// Bytes for a file descriptor (standard output), kept in a large buffer and
// written out by flush() or when the buffer fills. Write errors are swallowed:
// once the descriptor refuses bytes (a closed pipe, a full disk), later output
// is dropped and the program goes on to its normal end. (A closed pipe ends
// the program by SIGPIPE first, unless that signal is ignored; see signals.h.)
class DescriptorSink final : public ByteSink {
 public:
  explicit DescriptorSink(int fd, std::size_t capacity = 64 * 1024);
  ~DescriptorSink() override;

  void writeBytes(std::string_view bytes) override;
  // Writes every buffered byte, retrying partial writes and EINTR.
  void flush() override;

  bool failed() const { return failed_; }

 private:
  int fd_;
  std::size_t capacity_;
  std::string buffer_;
  bool failed_ = false;
};

// Writes all of `bytes` to `fd`, retrying partial writes and EINTR (and
// EAGAIN, by waiting for the descriptor). False when the descriptor failed.
bool writeAll(int fd, std::string_view bytes);

// Standard input that is not a terminal, read in large blocks; each byte is a
// typed character. Two bytes are special: 0 is the character 254 and 254 only
// rings the bell, so that the line never holds the byte 0.
class RedirectedKeys final : public KeySource {
 public:
  // `flushFirst` (may be null) is flushed before every read that may block,
  // so a prompt is out before its answer is waited for.
  explicit RedirectedKeys(int fd, ByteSink* flushFirst = nullptr,
                          std::size_t blockSize = 64 * 1024);

  // nullopt at the end of the input, and at every call after it.
  std::optional<Key> readKey() override;
  // A byte is buffered, or can be read without waiting.
  bool keyWaiting() override;
  void discardTypeAhead() override;

 private:
  enum class Fill { Got, Ended, WouldBlock };
  Fill fill(bool wait);

  int fd_;
  ByteSink* flushFirst_;
  std::vector<unsigned char> block_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

// The key for one byte of redirected input.
Key keyForInputByte(unsigned char byte);
