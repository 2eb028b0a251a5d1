/*
 * Saves files through `AtomicFile` and `writeFileAtomically` in a scratch folder, then looks at
 * contents, modes, inodes and the names left behind. A save runs in three steps: open, which may
 * refuse the target; write, which gathers bytes; and commit, which makes them visible. Ordinary
 * files are replaced by a new inode, while files with several names, pipes and devices are written
 * through. Child processes are used where a test gives up rights, races another writer or dies by
 * a signal, and they report through their exit status.
 */
#include "host/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/temporary_files.h"
#include "support/temporary_folder.h"

namespace {

// Gives each test a fresh folder of its own, so `names()` can be compared with the full list of
// files expected there.
class AtomicFileTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, so no test runs without its folder.
  void SetUp() override { ASSERT_TRUE(scratch_.made()); }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  // Reads to the end of the stream in binary. On a pipe that means until the last writer closes
  // it, which the FIFO test relies on.
  static std::string read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void put(const std::string& file, const std::string& contents) {
    std::ofstream(file, std::ios::binary) << contents;
  }
  // Every name in the folder: no temporary file may be left.
  std::vector<std::string> names() const {
    // Sorted below because `readdir` promises no order, while the tests compare with fixed lists.
    std::vector<std::string> out;
    DIR* d = ::opendir(dir_.c_str());
    while (dirent* e = ::readdir(d)) {
      const std::string n = e->d_name;
      if (n != "." && n != "..") out.push_back(n);
    }
    ::closedir(d);
    std::sort(out.begin(), out.end());
    return out;
  }
  static struct stat statOf(const std::string& file) {
    // `lstat` does not follow links, so the symlink tests see the link itself and not its target.
    struct stat s {};
    EXPECT_EQ(::lstat(file.c_str(), &s), 0) << file;
    return s;
  }

  // Must stay declared before `dir_`, whose initialiser reads it: members are initialised in the
  // order of their declaration.
  TemporaryFolder scratch_{"atomic_file_test"};
  std::string dir_ = scratch_.string();
};

using Names = std::vector<std::string>;

TEST_F(AtomicFileTest, NewFileGetsTheModeOfAnyNewFile) {
  // A fixed mask makes the expected mode certain: 0666 without the bits of 022 is 0644. The mask
  // belongs to the whole process, so the old one is put back after the save.
  const mode_t mask = ::umask(022);
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path("new"), "hello\n", error)) << error;
  ::umask(mask);
  EXPECT_EQ(read(path("new")), "hello\n");
  EXPECT_EQ(statOf(path("new")).st_mode & 07777, 0644u);
  EXPECT_EQ(names(), Names{"new"});
}

TEST_F(AtomicFileTest, ReplacedFileKeepsItsModeAndIsANewInode) {
  put(path("secret"), "old contents");
  // 0600 differs from the 0644 a new file would get under the usual mask, so a mode that was not
  // carried over shows.
  ASSERT_EQ(::chmod(path("secret").c_str(), 0600), 0);
  const ino_t before = statOf(path("secret")).st_ino;
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path("secret"), "new", error)) << error;
  EXPECT_EQ(read(path("secret")), "new");
  EXPECT_EQ(statOf(path("secret")).st_mode & 07777, 0600u);
  // A new inode shows that the old file was replaced as a whole and not rewritten, so a program
  // that had it open still reads the old bytes.
  EXPECT_NE(statOf(path("secret")).st_ino, before);
  EXPECT_EQ(names(), Names{"secret"});
}

// Until the commit only the owner may read the bytes being saved, whatever
// the mode they will have: the temporary file of a replaced file, or of one
// written in place, is private.
TEST_F(AtomicFileTest, TheBytesBeingSavedAreTheOwnersAlone) {
  const mode_t mask = ::umask(022);
  put(path("shared"), "old");
  ASSERT_EQ(::chmod(path("shared").c_str(), 0644), 0);
  put(path("linked"), "old");
  ASSERT_EQ(::link(path("linked").c_str(), path("other-name").c_str()), 0);
  // The two names take the two ways of saving: "shared" has one name and is replaced, "linked" has
  // a second name and is written in place.
  for (const char* name : {"shared", "linked"}) {
    SCOPED_TRACE(name);
    std::string error;
    auto file = AtomicFile::open(path(name), error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(file->write("new"));
    std::string temporary;
    for (const std::string& n : names()) {
      // `rfind` from position 0 matches only at the start, so this picks a name such as ".shared."
      // with any ending.
      if (n.rfind(std::string(".") + name + ".", 0) == 0) temporary = n;
    }
    ASSERT_FALSE(temporary.empty());
    // Looked at between write and commit, while the target itself is still 0644.
    EXPECT_EQ(statOf(path(temporary)).st_mode & 07777, 0600u);
    ASSERT_TRUE(file->commit(error)) << error;
  }
  ::umask(mask);
  // The private mode belonged to the temporary file alone; the saved file has its old mode again.
  EXPECT_EQ(statOf(path("shared")).st_mode & 07777, 0644u);
}

// Every descriptor a save opens is closed again, whether it succeeds or not.
TEST_F(AtomicFileTest, NoDescriptorIsLeftOpen) {
  const auto openDescriptors = [] {
    // The count includes ".", ".." and the descriptor of this listing itself. They are the same in
    // both counts, so they cancel out.
    std::size_t count = 0;
    DIR* d = ::opendir("/proc/self/fd");
    while (::readdir(d) != nullptr) ++count;
    ::closedir(d);
    return count;
  };
  put(path("linked"), "old");
  ASSERT_EQ(::link(path("linked").c_str(), path("other-name").c_str()), 0);
  const std::size_t before = openDescriptors();
  std::string error;
  // The first "new" creates a file and the second replaces it, while "linked" is written in place.
  // The calls with `{true}` find the name taken, so they go through the refusal. Results are
  // ignored, as only the descriptors matter here.
  for (const char* name : {"new", "new", "linked"}) {
    writeFileAtomically(path(name), "bytes", error);
    writeFileAtomically(path(name), "bytes", error, {true});
  }
  // Every write to this device fails for want of space, which adds the path of a save that fails
  // after opening.
  writeFileAtomically("/dev/full", "bytes", error);
  EXPECT_EQ(openDescriptors(), before);
}

TEST_F(AtomicFileTest, UncommittedWritesLeaveTheOldFileAndNoTemporary) {
  put(path("kept"), "old");
  {
    std::string error;
    // The inner block ends the life of `file` without a commit; its destructor has to take the
    // temporary file away.
    auto file = AtomicFile::open(path("kept"), error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(file->write(std::string(200000, 'x')));
    EXPECT_EQ(names().size(), 2u);  // the temporary file beside it
  }
  EXPECT_EQ(read(path("kept")), "old");
  EXPECT_EQ(names(), Names{"kept"});
}

TEST_F(AtomicFileTest, TheSignalTableRemovesAnOpenTemporary) {
  put(path("kept"), "old");
  std::string error;
  auto file = AtomicFile::open(path("kept"), error);
  ASSERT_TRUE(file) << error;
  file->write("part");
  // "kept" and the temporary file: without this check, the removal below could pass with nothing
  // to remove.
  ASSERT_EQ(names().size(), 2u);
  // A save that cannot even start meanwhile leaves this one held.
  EXPECT_FALSE(AtomicFile::open(path("missing/file"), error));
  temporary_files::removeAll();  // what the handler of an ending signal does
  EXPECT_EQ(names(), Names{"kept"});
  // Only the temporary file was in the table; the target was not touched, since nothing was
  // committed.
  EXPECT_EQ(read(path("kept")), "old");
}

TEST_F(AtomicFileTest, SymlinksAreFollowedAndKept) {
  ASSERT_EQ(::mkdir(path("real").c_str(), 0755), 0);
  put(path("real/target"), "old");
  ASSERT_EQ(::chmod(path("real/target").c_str(), 0640), 0);
  // A relative link counts from the folder that holds it, not from the working directory, so
  // following it has to join the two.
  ASSERT_EQ(::symlink("real/target", path("first").c_str()), 0);           // relative
  ASSERT_EQ(::symlink(path("first").c_str(), path("second").c_str()), 0);  // absolute, chained
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path("second"), "through two links", error)) << error;
  EXPECT_TRUE(S_ISLNK(statOf(path("second")).st_mode));
  EXPECT_TRUE(S_ISLNK(statOf(path("first")).st_mode));
  EXPECT_EQ(read(path("real/target")), "through two links");
  // The mode is that of the file at the end of the chain, as for a file replaced under its own
  // name.
  EXPECT_EQ(statOf(path("real/target")).st_mode & 07777, 0640u);
  EXPECT_EQ(names(), (Names{"first", "real", "second"}));

  // A dangling link makes its target, as `>` does.
  ASSERT_EQ(::symlink("real/missing", path("dangling").c_str()), 0);
  ASSERT_TRUE(writeFileAtomically(path("dangling"), "made", error)) << error;
  EXPECT_TRUE(S_ISLNK(statOf(path("dangling")).st_mode));
  EXPECT_EQ(read(path("real/missing")), "made");
}

TEST_F(AtomicFileTest, HardLinkedFileIsWrittenInPlaceSoEveryNameSeesIt) {
  // Longer than "short" on purpose: writing in place without cutting the file to its new length
  // would leave the old tail behind.
  put(path("one"), "a much longer old contents than the new one");
  ASSERT_EQ(::link(path("one").c_str(), path("two").c_str()), 0);
  // The opposite of the replaced file: here the inode has to stay, because a rename would part
  // "one" from "two" and leave the old text under the second name.
  const ino_t before = statOf(path("one")).st_ino;
  std::string error;
  auto file = AtomicFile::open(path("one"), error);
  ASSERT_TRUE(file) << error;
  file->write("short");
  // The bytes wait elsewhere until the commit, so the file is still whole under its other name.
  EXPECT_EQ(read(path("two")), "a much longer old contents than the new one");  // not yet
  ASSERT_TRUE(file->commit(error)) << error;
  EXPECT_EQ(read(path("one")), "short");
  EXPECT_EQ(read(path("two")), "short");
  EXPECT_EQ(statOf(path("one")).st_ino, before);
  EXPECT_EQ(statOf(path("one")).st_nlink, 2u);
  EXPECT_EQ(names(), (Names{"one", "two"}));
}

TEST_F(AtomicFileTest, FifoIsWrittenThroughToItsReader) {
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  std::string got;
  // The reader needs its own thread. Opening a FIFO for writing waits for a reader, and 100000
  // bytes are more than a Linux pipe holds by default (65536), so a single thread would block for
  // good.
  std::thread reader([&] { got = read(path("fifo")); });
  std::string error;
  const std::string bytes(100000, 'f');
  ASSERT_TRUE(writeFileAtomically(path("fifo"), bytes, error)) << error;
  // Joined before `got` is looked at, since the thread writes it until the pipe is closed.
  reader.join();
  EXPECT_EQ(got, bytes);
  EXPECT_TRUE(S_ISFIFO(statOf(path("fifo")).st_mode));
  EXPECT_EQ(names(), Names{"fifo"});
}

TEST_F(AtomicFileTest, CharacterDeviceIsWrittenThroughNeverReplaced) {
  // /dev/null stands for every device: opened for writing, never renamed over.
  const struct stat before = statOf("/dev/null");
  std::string error;
  auto file = AtomicFile::open("/dev/null", error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(file->write("gone"));
  ASSERT_TRUE(file->commit(error)) << error;
  const struct stat after = statOf("/dev/null");
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  // The same inode and device number show that the node itself is still there; a rename would have
  // put another file under the name.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
}

TEST_F(AtomicFileTest, ADeviceNodeOfTheTestsOwnStaysADevice) {
  // Where the test may make device nodes (as root): a null device in the
  // scratch folder, which a rename would turn into a regular file.
  if (::mknod(path("null").c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
    // Making a device node needs a privilege that ordinary users lack, so the test is skipped for
    // them instead of failing.
    GTEST_SKIP() << "no device nodes here: " << std::strerror(errno);
  }
  const struct stat before = statOf(path("null"));
  std::string error;
  ASSERT_TRUE(writeFileAtomically(path("null"), "gone", error)) << error;
  const struct stat after = statOf(path("null"));
  EXPECT_TRUE(S_ISCHR(after.st_mode));
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  EXPECT_EQ(names(), Names{"null"});
}

TEST_F(AtomicFileTest, ASocketIsRefused) {
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string name = path("socket");
  // `sun_path` is a short fixed array. Strictly less leaves room for the closing zero, which the
  // copy below takes along with its `+ 1`.
  ASSERT_LT(name.size(), sizeof address.sun_path);
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  // Binding is what creates the socket's name in the folder; `socket` alone leaves nothing there
  // to refuse.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::string error;
  EXPECT_FALSE(AtomicFile::open(name, error));
  EXPECT_EQ(error, name + ": is a socket; it cannot be written as a file");
  EXPECT_TRUE(S_ISSOCK(statOf(name).st_mode));
  ::close(listener);
}

// `/dev/full` opens like any device but answers every write with "No space left on device", so the
// failure comes only once bytes are sent.
TEST_F(AtomicFileTest, AFailingDeviceIsToldAtCommit) {
  std::string error;
  auto file = AtomicFile::open("/dev/full", error);
  ASSERT_TRUE(file) << error;
  EXPECT_TRUE(file->write(std::string(10, 'x')));  // gathered, not yet sent
  // The next block sends what was gathered, and fails.
  EXPECT_FALSE(file->write(std::string(70000, 'y')));
  // Four bytes could simply be gathered, yet the call fails: once a send has failed, the file
  // takes no more.
  EXPECT_FALSE(file->write("more"));
  EXPECT_FALSE(file->commit(error));
  // The commit gives the reason of the earlier failed write, which `write` itself could only
  // answer with false.
  EXPECT_EQ(error, "/dev/full: could not be saved: No space left on device");
  EXPECT_FALSE(file->write("more"));
}

TEST_F(AtomicFileTest, DescriptorNamesShareTheOpenDescriptor) {
  // Element 0 is the reading end and element 1 the writing end.
  int pipeFds[2];
  ASSERT_EQ(::pipe(pipeFds), 0);
  // A number with a 0 in it, written both ways.
  const int writer = ::fcntl(pipeFds[1], F_DUPFD_CLOEXEC, 100);
  ASSERT_GE(writer, 100);
  ::close(pipeFds[1]);
  std::string error;
  for (const char* folder : {"/dev/fd/", "/proc/self/fd/"}) {
    // The same descriptor serves both rounds, so a save that closed it would make the second one
    // fail.
    ASSERT_TRUE(writeFileAtomically(folder + std::to_string(writer), "piped", error)) << error;
  }
  ::close(writer);
  char buffer[16] = {};
  // Two saves of five bytes give ten. With every writing end closed, an empty pipe would return 0
  // here instead of blocking. The buffer starts as zeros and is longer than the text, so it ends
  // as a string.
  EXPECT_EQ(::read(pipeFds[0], buffer, sizeof buffer), 10);
  EXPECT_STREQ(buffer, "pipedpiped");
  ::close(pipeFds[0]);
}

TEST_F(AtomicFileTest, RefusalsNameTheFileAndTheReason) {
  ASSERT_EQ(::mkdir(path("folder").c_str(), 0755), 0);
  ASSERT_EQ(::symlink("folder", path("link-to-folder").c_str()), 0);
  put(path("existing"), "x");
  // `options` of `{true}` asks for a new file only. A link to a folder then counts as a name that
  // is taken, and is told as "already exists" and not as "is a folder".
  struct Case {
    std::string path;
    AtomicWriteOptions options;
    std::string error;
  };
  const Case cases[] = {
      {path("folder"), {}, path("folder") + ": is a folder"},
      {path("link-to-folder"), {}, path("link-to-folder") + ": is a folder"},
      {path("no/such/folder"), {}, path("no/such/folder") + ": No such file or directory"},
      {path("existing"), {true}, path("existing") + ": already exists"},
      {path("link-to-folder"), {true}, path("link-to-folder") + ": already exists"},
      {"", {}, ": no file name given"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Each refusal comes from `open`, before a byte has been written.
    EXPECT_FALSE(AtomicFile::open(c.path, error, c.options)) << c.path;
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(read(path("existing")), "x");
}

TEST_F(AtomicFileTest, ReadOnlyFileIsRefusedNotReplaced) {
  // The folder is writable, so a rename could replace the file: the file's
  // own permission must decide, as for `>`.
  put(path("locked"), "keep");
  ASSERT_EQ(::chmod(path("locked").c_str(), 0444), 0);
  // Lets the ordinary user of the child create and rename files here, so that only the mode of
  // "locked" can be the reason for a refusal.
  ASSERT_EQ(::chmod(dir_.c_str(), 0777), 0);
  // Rights given up cannot be taken back, so a child does it and the test process keeps its own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The group is dropped before the user, because without root the group could no longer be
  // changed. Exit codes: 1 if the rights could not be dropped, 2 if the file opened, 3 for another
  // message, 0 for the expected refusal. `_exit` skips destructors and gtest's own ending, which
  // belong to the parent.
  if (child == 0) {
    // Root may write any file: the check runs as an ordinary user.
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(1);
    std::string error;
    if (AtomicFile::open(path("locked"), error)) ::_exit(2);
    ::_exit(error == path("locked") + ": Permission denied" ? 0 : 3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The exit code has a meaning only if the child ended by itself and not by a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read(path("locked")), "keep");
  EXPECT_EQ(names(), Names{"locked"});
}

TEST_F(AtomicFileTest, OfTwoProcessesCreatingAtOnceExactlyOneWins) {
  // Each round races for a name of its own, since a name can be created only once.
  for (int round = 0; round < 20; ++round) {
    const std::string target = path("race" + std::to_string(round));
    // `opened` tells the parent that a writer holds its file; `go` lets both
    // commit once both do, so the name is still free at either open.
    int go[2], opened[2];
    ASSERT_EQ(::pipe(go), 0);
    ASSERT_EQ(::pipe(opened), 0);
    pid_t children[2];
    for (int i = 0; i < 2; ++i) {
      children[i] = ::fork();
      ASSERT_GE(children[i], 0);
      if (children[i] == 0) {
        ::close(go[1]);
        ::close(opened[0]);
        std::string error;
        // Both opens succeed because the name is still free; the check that decides is the one
        // made at commit.
        auto file = AtomicFile::open(target, error, {true});
        if (!file) ::_exit(3);
        file->write("writer " + std::to_string(i));
        // Sent only after the open and the write, so the parent knows that this child is ready to
        // commit.
        if (::write(opened[1], "o", 1) != 1) ::_exit(5);
        char c;
        // Nothing is ever written to `go`: the read returns 0 when the parent closes its end,
        // which frees both children together. That needs every copy of the writing end closed, the
        // children's own included. A negative result, such as an interrupted call, is tried again.
        while (::read(go[0], &c, 1) < 0) {
        }
        const bool won = file->commit(error);
        // Losing is right only with this message; any other failure leaves with code 4 and fails
        // the round.
        if (!won && error != target + ": could not be saved: it already exists") ::_exit(4);
        ::_exit(won ? 0 : 1);
      }
    }
    ::close(go[0]);
    ::close(opened[1]);
    // Takes one byte from each child before `go` is closed.
    for (int i = 0; i < 2; ++i) {
      char c;
      while (::read(opened[0], &c, 1) < 0) {
      }
    }
    ::close(opened[0]);
    ::close(go[1]);
    int winners = 0;
    int statuses[2];
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(::waitpid(children[i], &statuses[i], 0), children[i]);
      ASSERT_TRUE(WIFEXITED(statuses[i]));
      // 0 is the winner and 1 the loser; the codes 3 to 5 mean that a child failed before or
      // beside the race.
      ASSERT_LE(WEXITSTATUS(statuses[i]), 1) << "round " << round;
      if (WEXITSTATUS(statuses[i]) == 0) ++winners;
    }
    ASSERT_EQ(winners, 1) << "round " << round;
    const int winner = WEXITSTATUS(statuses[0]) == 0 ? 0 : 1;
    // The text must be that of the child that reported success, so the loser has neither replaced
    // nor mixed its bytes in.
    EXPECT_EQ(read(target), "writer " + std::to_string(winner));
  }
  // One file for each of the 20 rounds.
  EXPECT_EQ(names().size(), 20u);  // no temporary file left by the loser
}

}  // namespace

namespace {

TEST(AtomicFileSignals, ASignalWhileSavingLeavesNoTemporaryFile) {
  const TemporaryFolder scratch("atomic_file_signal");
  ASSERT_TRUE(scratch.made());
  const std::string dir = scratch.string();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // No handler set up by anyone: opening the file puts them in.
    std::string error;
    auto file = AtomicFile::open(dir + "/saved", error);
    if (!file) ::_exit(1);
    // Never committed, so "saved" must not appear either: the folder has to be empty in the end.
    file->write("never committed");
    ::raise(SIGUSR2);
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // The handler must clean up and still let the signal end the process. Had `raise` returned, the
  // child would have left with code 2.
  ASSERT_TRUE(WIFSIGNALED(status)) << "ended by the signal itself";
  EXPECT_EQ(WTERMSIG(status), SIGUSR2);
  // `rmdir` removes only an empty folder, so its success shows that no file was left.
  EXPECT_EQ(::rmdir(dir.c_str()), 0) << "the folder is empty";
}

}  // namespace
