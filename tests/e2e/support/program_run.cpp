/*
 * Starts a program with posix_spawn, feeds its standard input and drains both its output streams
 * in one poll loop, then reaps it and turns the wait status into an Outcome. The loop ends when
 * both streams have closed or the time limit has passed, and only then is the status collected. An
 * Outcome begins with status -1, which stays in place when the program could not be started. The
 * remaining helpers run shell commands, read files and build the input of a form.
 */
#include "e2e/support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// libfaketime preloaded into the program alone, as env runs it: the faketime
// wrapper keeps a named semaphore per process id in /dev/shm and refuses to
// start ("sem_open: File exists") where one was left behind by a process of
// the same id, as happens on a busy machine.
const std::vector<std::string> frozenClock = {"/usr/bin/env",
                                              "LD_PRELOAD=/usr/$LIB/faketime/libfaketime.so.1",
                                              "FAKETIME=2024-03-15 12:34:56.785"};

// Runs the program (behind `wrapper`, if any) with `arguments`, the
// environment `environment`, `input` as standard input; collects both output
// streams. Gives up after `limit`.
Outcome runProgram(const std::vector<std::string>& arguments, const std::string& input,
                   std::vector<std::string> environment, const std::vector<std::string>& wrapper,
                   const std::string& program, std::chrono::seconds limit) {
  // The first word is what gets started: the wrapper's when there is one, else the program.
  // posix_spawn searches no PATH, so it has to be a path, as in frozenClock's "/usr/bin/env".
  std::vector<std::string> words = wrapper;
  words.push_back(program);
  words.insert(words.end(), arguments.begin(), arguments.end());
  environment.push_back("PATH=/usr/bin:/bin");
  environment.push_back("TZ=UTC");
  // A sanitizer build's settings reach the program too (see tests/CMakeLists.txt).
  for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name))
      environment.push_back(std::string(name) + "=" + value);
  }
  // These pointers lead into the strings of `words`, and those of envp into `environment`; neither
  // vector may change from here until the spawn. Both arrays end with a null pointer.
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (auto& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);

  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  // The actions run in the order added, so the ends are copied to 0, 1 and 2 before the originals
  // close. A copy of in[1] left open in the program would keep it from ever seeing the end of its
  // input.
  for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  pid_t pid = 0;
  const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  Outcome outcome;
  if (spawned != 0) {
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    return outcome;
  }
  ::signal(SIGPIPE, SIG_IGN);
  std::size_t written = 0;
  int inFd = in[1];
  // With nothing to send, closing at once gives the program end of file instead of a read that
  // waits.
  if (input.empty()) {
    ::close(inFd);
    inFd = -1;
  }
  const auto deadline = std::chrono::steady_clock::now() + limit;
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      break;
    }
    // The 100 ms timeout brings the loop back to the deadline check even when the program is
    // silent.
    pollfd fds[3] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}, {inFd, POLLOUT, 0}};
    ::poll(fds, inFd >= 0 ? 3 : 2, 100);
    char buffer[65536];
    for (int i = 0; i < 2; ++i) {
      bool& open = i == 0 ? outOpen : errOpen;
      // A hangup counts as readable too: the read then returns what is left in the pipe, and 0
      // once it is empty.
      if (!open || (fds[i].revents & (POLLIN | POLLHUP)) == 0) continue;
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        (i == 0 ? outcome.out : outcome.err).append(buffer, static_cast<std::size_t>(n));
      } else {
        open = false;
      }
    }
    // SIGPIPE is ignored, so writing to a program that has closed its input returns -1 and ends
    // the feeding instead of the test.
    if (inFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) != 0) {
      const ssize_t n = ::write(inFd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n < 0 || written == input.size()) {
        ::close(inFd);
        inFd = -1;
      }
    }
  }
  if (inFd >= 0) ::close(inFd);
  ::close(out[0]);
  ::close(err[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A program ended by a signal, as by the SIGKILL above, gives -1; the output read until then is
  // kept.
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return outcome;
}

Outcome runShell(const std::string& command) {
  Outcome outcome;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return outcome;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    outcome.out.append(buffer, n);
  }
  const int status = ::pclose(pipe);
  if (WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
  return outcome;
}

// A file that cannot be opened reads as an empty string. Binary mode keeps the bytes as they are,
// for exact comparison.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string transcript(const std::string& name) {
  return readFile(std::string(TEST_DATA_DIR) + "/" + name);
}

// {"5", ""} becomes "5\r\r": an empty answer is a bare carriage return.
std::string answers(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    text += line;
    text += '\r';
  }
  return text;
}
