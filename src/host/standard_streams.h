// Redirected standard streams: standard output as a buffered byte sink, and
// standard input read as typed characters.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/key_source.h"
#include "console/screen.h"

// What a sink does when its descriptor refuses bytes.
enum class OnWriteFailure {
  drop,           // remember it (failed()) and drop later output
  standardOutput  // the rule for standard output in output_failure.h
};

// Bytes for a file descriptor (standard output), kept in a large buffer and
// written out by flush() or when the buffer fills. Once a write failed, later
// output is dropped. With OnWriteFailure::standardOutput the failure is told
// to output_failure.h: writeBytes() and flush() stop the dialogue
// (StandardOutputFailed), flushAtEnd() and the destructor only remember it.
// (A closed pipe ends the program by SIGPIPE first, unless that signal is
// ignored; see signals.h.)
class DescriptorSink final : public ByteSink {
 public:
  explicit DescriptorSink(int fd, std::size_t capacity = 64 * 1024,
                          OnWriteFailure onFailure = OnWriteFailure::drop);
  ~DescriptorSink() override;

  void writeBytes(std::string_view bytes) override;
  // Writes every buffered byte, retrying partial writes and EINTR.
  void flush() override;
  // The same at the end of the program: never throws.
  void flushAtEnd() noexcept;

  bool failed() const { return failed_; }

 private:
  // Writes `bytes` now; false (and the failure handled) when they failed.
  bool send(std::string_view bytes, bool ending);

  int fd_;
  std::size_t capacity_;
  OnWriteFailure onFailure_;
  std::string buffer_;
  bool failed_ = false;
};

// Writes all of `bytes` to `fd`, retrying partial writes and EINTR (and
// EAGAIN, by waiting for the descriptor). False when the descriptor failed,
// with errno telling why (EIO for a write that took nothing).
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
  enum class Fill { got, ended, wouldBlock };
  Fill fill(bool wait);

  int fd_;
  ByteSink* flushFirst_;
  // Left uninitialised: a page of it is touched only when a read fills it.
  std::unique_ptr<unsigned char[]> block_;
  std::size_t blockSize_;
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool ended_ = false;
};

// The key for one byte of redirected input.
Key keyForInputByte(unsigned char byte);

// Descriptors 0, 1 and 2 that the caller left closed are held by /dev/null,
// so that no file the program opens later takes their place (the wake-up
// pipe read as typed keys, a terminal written as the transcript). Standard
// input then reads as empty (its end is the end of the answers); standard
// output and standard error are opened for reading only, so that their
// writes fail as writes to a closed descriptor do (EBADF) and the failure is
// told as for any other failing output. Call before anything opens a file.
void holdClosedStandardDescriptors();
