#include "host/standard_streams.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

namespace {

struct Pipe {
  int fds[2] = {-1, -1};
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() {
    for (int fd : fds)
      if (fd >= 0) ::close(fd);
  }
  void write(const std::string& s) {
    ASSERT_EQ(::write(fds[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }
  void closeWriter() {
    ::close(fds[1]);
    fds[1] = -1;
  }
  std::string readSome() {
    char buffer[256];
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : "";
  }
};

TEST(RedirectedKeys, BytesAreTypedCharactersWithTwoExceptions) {
  Pipe p;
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
  RedirectedKeys keys(in.fds[0], &sink);
  EXPECT_EQ(keys.readKey(), Key::of('x'));
  EXPECT_EQ(out.readSome(), "Prompt: ");
}

TEST(DescriptorSink, KeepsBytesUntilFlushAndWritesLargeBlocks) {
  Pipe out;
  DescriptorSink sink(out.fds[1], 8);
  sink.writeBytes("abc");
  sink.writeBytes("de");
  sink.flush();
  EXPECT_EQ(out.readSome(), "abcde");
  sink.writeBytes("0123456789");  // larger than the buffer: straight out
  EXPECT_EQ(out.readSome(), "0123456789");
}

TEST(DescriptorSink, AClosedPipeIsSwallowed) {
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

}  // namespace
