/*
 * Checks key input and buffered output over real descriptors: RedirectedKeys turns the bytes of a
 * pipe into keys, and DescriptorSink holds output back until a flush or a block too large for its
 * buffer. Pipe gives a test both ends, so one process can play the writer and the reader. Sinks
 * made with OnWriteFailure::standardOutput share the record kept by output_failure, which has to
 * be reset before a test relies on it. The descriptor test closes 0 and 1 and therefore runs in a
 * forked child.
 */
#include "host/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "host/output_failure.h"

namespace {

struct Pipe {
  // -1 marks an end as closed. A test that closes one itself must store -1, or the destructor
  // closes that number again, by then perhaps another file's.
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  void write(const std::string& s) {
    ASSERT_EQ(::write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }
  // Without this a reader that has taken all the bytes would wait for more instead of seeing the
  // end.
  void closeWriter() {
    ::close(fds[1]);
    fds[1] = -1;
  }
  // One read of at most 256 bytes. It blocks while the pipe is empty and its writer open; the end
  // and an error both give "".
  std::string readSome() {
    char buffer[256];
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
  }
};

TEST(RedirectedKeys, BytesAreTypedCharactersWithTwoExceptions) {
  Pipe p;
  // The zero byte is added as a string of length 1, since a plain literal would end at it. In the
  // expected keys it becomes 254, and byte 254 becomes the beeping key; the other bytes keep their
  // values.
  p.write(std::string("w\r\n\x1b\x08", 5) + std::string(1, '\0') + "\xfe\xff");
  p.closeWriter();
  RedirectedKeys keys(p.fds[0]);
  const Key expected[] = {Key::of('w'),
                          Key::of(13),
                          Key::of(10),
                          Key::of(27),
                          Key::of(8),
                          Key::of(254),
                          Key::named(KeyName::beeping),
                          Key::of(255)};
  for (const Key& k : expected) EXPECT_EQ(keys.readKey(), k);
  EXPECT_EQ(keys.readKey(), std::nullopt);
  EXPECT_EQ(keys.readKey(), std::nullopt);  // and stays ended
  EXPECT_FALSE(keys.keyWaiting());
}

TEST(RedirectedKeys, KeyWaitingNeverBlocksOnAPipe) {
  Pipe p;
  // A block size of 4 makes the first readKey take "abcd". Dropping type-ahead then removes "bcd",
  // while "ef" is still in the pipe, so 'e' comes next.
  RedirectedKeys keys(p.fds[0], nullptr, 4);
  EXPECT_FALSE(keys.keyWaiting());
  p.write("abcdef");
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.readKey(), Key::of('a'));
  keys.discardTypeAhead();  // drops the rest of the block read ("bcd")
  EXPECT_EQ(keys.readKey(), Key::of('e'));
}

TEST(RedirectedKeys, OutputIsFlushedBeforeWaiting) {
  Pipe in, out;
  DescriptorSink sink(out.fds[1]);
  sink.writeBytes("Prompt: ");
  in.write("x");
  // The keys are given the sink, and nothing here flushes it by hand: the prompt can reach the
  // pipe only through readKey.
  RedirectedKeys keys(in.fds[0], &sink);
  EXPECT_EQ(keys.readKey(), Key::of('x'));
  EXPECT_EQ(out.readSome(), "Prompt: ");
}

TEST(DescriptorSink, KeepsBytesUntilFlushAndWritesLargeBlocks) {
  Pipe out;
  // Five bytes fit in the buffer of 8 and leave together at the flush; the ten written later do
  // not fit.
  DescriptorSink sink(out.fds[1], 8);
  sink.writeBytes("abc");
  sink.writeBytes("de");
  sink.flush();
  EXPECT_EQ(out.readSome(), "abcde");
  sink.writeBytes("0123456789");  // larger than the buffer: straight out
  EXPECT_EQ(out.readSome(), "0123456789");
}

TEST(DescriptorSink, AClosedPipeIsSwallowed) {
  // By default SIGPIPE would end the test process; ignored, the failed write returns an error
  // instead. The setting stays for later tests in this process.
  std::signal(SIGPIPE, SIG_IGN);
  Pipe out;
  ::close(out.fds[0]);
  out.fds[0] = -1;
  DescriptorSink sink(out.fds[1]);
  sink.writeBytes("lost");
  sink.flush();
  EXPECT_TRUE(sink.failed());
  sink.writeBytes("also lost");
  sink.flush();
}

// Standard output's sink follows the one rule of output_failure.h: the first
// failure stops the dialogue during it and is only remembered at the end.
TEST(DescriptorSink, StandardOutputStopsAtTheFirstFailureAndRemembersIt) {
  // Writes to /dev/full fail with ENOSPC, as on a full disk.
  const int full = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(full, 0);
  // The record outlives each sink, so a failure noted by an earlier test would otherwise count
  // here.
  output_failure::reset();
  {
    DescriptorSink sink(full, 8, OnWriteFailure::standardOutput);
    sink.writeBytes("abc");  // buffered: nothing has failed yet
    EXPECT_EQ(output_failure::first(), 0);
    try {
      // The line after the flush is reached only if nothing was thrown.
      sink.flush();
      ADD_FAILURE() << "a failed write during the dialogue must stop it";
    } catch (const StandardOutputFailed& failed) {
      EXPECT_EQ(failed.error, ENOSPC);
    }
    EXPECT_TRUE(sink.failed());
    sink.writeBytes("dropped");  // later output goes nowhere, silently
    sink.flush();
  }
  EXPECT_EQ(output_failure::first(), ENOSPC);
  EXPECT_EQ(output_failure::describe(ENOSPC), "write error: No space left on device");

  // At the end (the last flush, the destructor) a failure is only noted.
  output_failure::reset();
  {
    // The 14 bytes fit in 64, so the first real write is the one made by flushAtEnd.
    DescriptorSink sink(full, 64, OnWriteFailure::standardOutput);
    sink.writeBytes("the last words");
    EXPECT_NO_THROW(sink.flushAtEnd());
  }
  EXPECT_EQ(output_failure::first(), ENOSPC);
  output_failure::note(EIO);
  EXPECT_EQ(output_failure::first(), ENOSPC) << "the first failure is the one told";
  output_failure::reset();
  ::close(full);
}

TEST(StandardDescriptors, ClosedOnesAreHeldSoNoFileTakesTheirPlace) {
  // The child reports the number of the failed check as its exit status, and _exit keeps it from
  // running the parent's exit handlers.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(0);
    ::close(1);
    holdClosedStandardDescriptors();
    int fds[2];
    // pipe() takes the lowest free numbers, so a descriptor left unheld would show up here as a
    // number below 3.
    if (::pipe(fds) != 0 || fds[0] < 3 || fds[1] < 3) ::_exit(1);  // nothing lands on 0..2
    char byte;
    if (::read(0, &byte, 1) != 0) ::_exit(2);                    // input: at its end
    // A closed descriptor would also give EBADF; the pipe check above is what tells the two cases
    // apart.
    if (::write(1, "x", 1) != -1 || errno != EBADF) ::_exit(3);  // output: writes fail
    if (::write(2, "", 0) != 0) ::_exit(4);                      // stderr untouched
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
