#include "host/standard_streams.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "host/output_failure.h"

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A descriptor left non-blocking by someone else: wait until it drains.
      pollfd p{fd, POLLOUT, 0};
      if (::poll(&p, 1, -1) < 0 && errno != EINTR) return false;
      continue;
    }
    if (n == 0) errno = EIO;  // a write that took nothing says nothing itself
    return false;             // EPIPE, EIO, ENOSPC, EBADF...
  }
  return true;
}

DescriptorSink::DescriptorSink(int fd, std::size_t capacity, OnWriteFailure onFailure)
    : fd_(fd), capacity_(capacity), onFailure_(onFailure) {
  buffer_.reserve(capacity_);
}

DescriptorSink::~DescriptorSink() { flushAtEnd(); }

bool DescriptorSink::send(std::string_view bytes, bool ending) {
  if (failed_) return false;
  if (writeAll(fd_, bytes)) return true;
  const int error = errno;
  failed_ = true;
  buffer_.clear();
  if (onFailure_ == OnWriteFailure::standardOutput) {
    if (ending) {
      output_failure::note(error);
    } else {
      output_failure::stop(error);
    }
  }
  return false;
}

void DescriptorSink::writeBytes(std::string_view bytes) {
  if (failed_) return;
  if (buffer_.size() + bytes.size() > capacity_) flush();
  if (bytes.size() >= capacity_) {
    send(bytes, false);
    return;
  }
  buffer_.append(bytes);
}

void DescriptorSink::flush() {
  if (buffer_.empty()) return;
  // Taken out first: after a stop nothing is left to be written at the end.
  std::string pending;
  pending.swap(buffer_);
  send(pending, false);
  pending.clear();
  buffer_.swap(pending);  // the buffer's room is kept
}

void DescriptorSink::flushAtEnd() noexcept {
  if (!buffer_.empty()) send(buffer_, true);
  buffer_.clear();
}

void holdClosedStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // open() gives the lowest free descriptor: this one, as the lower ones
    // are open by now.
    const int held = ::open("/dev/null", O_RDONLY);
    if (held >= 0 && held != fd) {
      ::dup2(held, fd);
      ::close(held);
    }
  }
}

Key keyForInputByte(unsigned char byte) {
  if (byte == 0) return Key::of(254);
  if (byte == 254) return Key::named(KeyName::beeping);
  return Key::of(byte);
}

RedirectedKeys::RedirectedKeys(int fd, ByteSink* flushFirst, std::size_t blockSize)
    : fd_(fd),
      flushFirst_(flushFirst),
      block_(std::make_unique_for_overwrite<unsigned char[]>(blockSize == 0 ? 1 : blockSize)),
      blockSize_(blockSize == 0 ? 1 : blockSize) {}

RedirectedKeys::Fill RedirectedKeys::fill(bool wait) {
  if (ended_) return Fill::ended;
  if (!wait) {
    // A regular file never blocks; anything else is asked first.
    struct stat st {};
    bool regular = ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    if (!regular) {
      pollfd p{fd_, POLLIN, 0};
      int r;
      do r = ::poll(&p, 1, 0);
      while (r < 0 && errno == EINTR);
      if (r == 0) return Fill::wouldBlock;
      // r < 0 or POLLIN/POLLHUP/POLLERR: the read below tells what it is.
    }
  } else if (flushFirst_ != nullptr) {
    flushFirst_->flush();
  }
  for (;;) {
    ssize_t n = ::read(fd_, block_.get(), blockSize_);
    if (n > 0) {
      next_ = 0;
      end_ = static_cast<std::size_t>(n);
      return Fill::got;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!wait) return Fill::wouldBlock;
      pollfd p{fd_, POLLIN, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    // End of the data, or a read error: either way nothing more will come.
    ended_ = true;
    return Fill::ended;
  }
}

std::optional<Key> RedirectedKeys::readKey() {
  if (next_ == end_ && fill(true) != Fill::got) return std::nullopt;
  return keyForInputByte(block_[next_++]);
}

bool RedirectedKeys::keyWaiting() {
  if (next_ < end_) return true;
  return fill(false) == Fill::got;
}

void RedirectedKeys::discardTypeAhead() { next_ = end_ = 0; }
