/*
 * Runs a program in a pane of a private tmux server, so that a test can type to it and read its
 * screen. The constructor builds nested shell commands that leave their findings as files in
 * folder_: the process id, the terminal settings before and after, the exit status and, on
 * request, the raw output. The methods that ask about the program's end read those files, while
 * those for keys and screen go through tmux(). The constructor does not wait for the program, so a
 * test waits for a text or the exit before it checks anything.
 */
#include "tmux_pane.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// Makes one shell word of any text: it's becomes 'it'\''s'. The constructor nests shells, so a
// command is quoted once more for each shell it passes through.
std::string quote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// Returns standard output alone; the exit status is dropped, and a command that cannot be started
// gives an empty string.
std::string run(const std::string& command) {
  std::string out;
  FILE* p = ::popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buffer[4096];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  ::pclose(p);
  return out;
}

std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> lines;
  std::istringstream in(s);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

}  // namespace

// A missing file reads as empty, which the callers below take as "not written yet".
std::string readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

namespace {

// The title that ends a recording, as printf writes it and as it arrives.
constexpr const char* recordingEndMark = "\\033]2;end of recording\\033\\134";
// Has to stay in step with the mark above (octal 134 is the backslash); otherwise recordedOutput
// waits out its whole limit.
constexpr const char* recordingEnd = "\x1b]2;end of recording\x1b\\";

}  // namespace

TmuxPane::TmuxPane(const Options& options) {
  // The process id keeps test programs running side by side apart, the counter the panes within
  // one of them.
  static std::atomic<int> counter{0};
  socket_ = "de-terminal-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  char folder[] = "/tmp/de-terminal-XXXXXX";
  folder_ = ::mkdtemp(folder) != nullptr ? folder : "/tmp";
  // The file name is quoted, but the redirections go in as they are, for the shell to interpret.
  std::string input = options.stdinFrom.empty() ? "" : " <" + quote(options.stdinFrom);
  if (!options.redirections.empty()) input += " " + options.redirections;
  // The inner shell writes its pid and becomes the program, so signals reach
  // the program itself; the outer one records the settings and the status.
  const std::string command = "env TERM=" + options.term + " LC_ALL=C.UTF-8 " +
                              options.environment + " " + quote(options.program) + " " +
                              options.arguments + input;
  std::string program = "echo $$ >pid; exec " + command;
  if (options.ownJob) {
    // The parent stays in the pane's process group and waits for the end
    // only (not for stops); the child leads the foreground group.
    const std::string job =
        "use POSIX; $SIG{TTOU} = \"IGNORE\"; my $pid = fork();"
        " if ($pid == 0) { setpgid(0, 0); tcsetpgrp(0, getpid()); $SIG{TTOU} = \"DEFAULT\";"
        " exec(\"sh\", \"-c\", $ARGV[0]); exit 127; }"
        " setpgid($pid, $pid); tcsetpgrp(0, $pid); waitpid($pid, 0); my $st = $?;"
        " tcsetpgrp(0, getpgrp()); exit(($st & 127) ? 128 + ($st & 127) : $st >> 8);";
    program = "perl -e " + quote(job) + " " + quote(program);
  }
  // Built from the bare command, so there is no pid file and no job of its own here. The program's
  // status goes to piped-status, while status gets that of the pipeline.
  if (!options.pipeOutputTo.empty()) {
    program = "(" + command + "; echo $? >piped-status) | " + options.pipeOutputTo;
  }
  // The program starts once the recording runs (at most 5 s later).
  if (options.recordOutput)
    program =
        "i=0; while [ ! -e piping ] && [ $i -lt 600 ]; do sleep 0.05; i=$((i+1)); done; " + program;
  // The recording ends with a title (shown nowhere on the screen), so that
  // a reader knows when every byte before it has gone through tmux.
  const std::string endOfRecording =
      options.recordOutput ? "printf '" + std::string(recordingEndMark) + "'; " : "";
  // The status is renamed into place after the settings are saved, so whoever sees the file finds
  // it complete and "after" written. The sleep keeps the pane open, with its last screen still
  // readable.
  std::string wrapper = "cd " + quote(folder_) + " && stty -g >before; sh -c " + quote(program) +
                        "; echo $? >status.new; stty -g >after; mv status.new status; " +
                        endOfRecording + "sleep 60";
  tmux("new-session -d -x " + std::to_string(options.columns) + " -y " +
       std::to_string(options.rows) + " " + quote("sh -c " + quote(wrapper)));
  // Creating "piping" releases the program's waiting loop, so its first bytes are recorded too.
  if (options.recordOutput)
    tmux("pipe-pane -O -t 0 " + quote("touch " + quote(scratchFile("piping")) + "; exec cat >" +
                                      quote(scratchFile("output.raw"))));
}

// The server goes first, so that its shells no longer write into the folder being removed.
TmuxPane::~TmuxPane() {
  tmux("kill-server");
  run("rm -rf " + quote(folder_));
}

// A socket of its own and an empty configuration keep the user's tmux sessions and settings out.
// Errors are discarded: a server that is gone answers with an empty string.
std::string TmuxPane::tmux(const std::string& arguments) {
  return run("tmux -L " + socket_ + " -f /dev/null " + arguments + " 2>/dev/null");
}

void TmuxPane::keys(const std::vector<std::string>& names) {
  std::string args;
  for (const auto& n : names) args += " " + quote(n);
  tmux("send-keys -t 0" + args);
}
// With -l the word Enter is typed as five letters; keys() would press the key.
void TmuxPane::text(const std::string& literal) { tmux("send-keys -t 0 -l " + quote(literal)); }
// Left unquoted so that the shell splits the pairs into arguments, in the form typed() builds.
void TmuxPane::bytes(const std::string& hex) { tmux("send-keys -t 0 -H " + hex); }
void TmuxPane::paste(const std::string& text) {
  tmux("set-buffer " + quote(text));
  tmux("paste-buffer -t 0");
}
void TmuxPane::resize(int columns, int rows) {
  tmux("resize-window -t 0 -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

std::vector<std::string> TmuxPane::lines() { return splitLines(tmux("capture-pane -p -t 0")); }
std::vector<std::string> TmuxPane::allLines() {
  std::vector<std::string> all = splitLines(tmux("capture-pane -p -S - -t 0"));
  // On a line of blanks nothing is found, and npos + 1 wraps to 0, which erases the whole line.
  for (std::string& line : all) line.erase(line.find_last_not_of(' ') + 1);
  return all;
}
// Rows count from 1; one outside the screen gives an empty string.
std::string TmuxPane::row(int row) {
  auto all = lines();
  return row >= 1 && row <= static_cast<int>(all.size()) ? all[static_cast<std::size_t>(row - 1)]
                                                         : "";
}
// Keeps the escape sequences (-e) and the trailing blanks (-N), which can carry a background
// colour.
std::string TmuxPane::styledRow(int row) {
  auto all = splitLines(tmux("capture-pane -p -e -N -t 0"));
  return row >= 1 && row <= static_cast<int>(all.size()) ? all[static_cast<std::size_t>(row - 1)]
                                                         : "";
}
// Row first, then column, both from 1: tmux's "4,0" becomes {1, 5}. Without an answer the result
// is {0, 0}.
std::pair<int, int> TmuxPane::cursor() {
  int x = -1, y = -1;
  std::sscanf(tmux("display -p -t 0 '#{cursor_x},#{cursor_y}'").c_str(), "%d,%d", &x, &y);
  return {y + 1, x + 1};
}
bool TmuxPane::bellRang() {
  return tmux("display -p -t 0 '#{window_bell_flag}'").rfind("1", 0) == 0;
}
int TmuxPane::historySize() { return std::atoi(tmux("display -p -t 0 '#{history_size}'").c_str()); }
std::string TmuxPane::paneTty() {
  std::string t = tmux("display -p -t 0 '#{pane_tty}'");
  while (!t.empty() && t.back() == '\n') t.pop_back();
  return t;
}

// Tests the condition before the clock, so even a limit of zero gives it one try.
bool TmuxPane::waitFor(const std::function<bool()>& ready, std::chrono::milliseconds limit) {
  auto until = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (ready()) return true;
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
  }
}

bool TmuxPane::screenContains(const std::string& text) {
  return tmux("capture-pane -p -t 0").find(text) != std::string::npos;
}
bool TmuxPane::waitForText(const std::string& text, std::chrono::milliseconds limit) {
  return waitFor([&] { return screenContains(text); }, limit);
}

// Waits for the end mark, which is printed only after the program has ended. If it does not come
// in time, find gives npos and everything recorded so far is returned.
std::string TmuxPane::recordedOutput() {
  std::string raw;
  (void)waitFor(
      [&] {
        raw = readWholeFile(scratchFile("output.raw"));
        return raw.find(recordingEnd) != std::string::npos;
      },
      std::chrono::seconds(30));
  return raw.substr(0, raw.find(recordingEnd));
}

bool TmuxPane::waitForExit(std::chrono::milliseconds limit) {
  return waitFor([&] { return ::access(scratchFile("status").c_str(), F_OK) == 0; }, limit);
}
int TmuxPane::exitStatus() {
  std::string s = readWholeFile(scratchFile("status"));
  return s.empty() ? -1 : std::atoi(s.c_str());
}
// Call it after waitForExit, when both files are written. The check for empty keeps two missing
// files from passing as equal.
bool TmuxPane::settingsRestored() {
  std::string before = readWholeFile(scratchFile("before"));
  return !before.empty() && before == readWholeFile(scratchFile("after"));
}
// An absent or still empty file reads as 0, so the wait goes on; 0 is also the result when the
// limit passes.
int TmuxPane::programPid() {
  int pid = 0;
  waitFor([&] { return (pid = std::atoi(readWholeFile(scratchFile("pid")).c_str())) > 0; });
  return pid;
}
void TmuxPane::signal(int number) {
  int pid = programPid();
  // A pid of 0 would send the signal to the test's own process group.
  if (pid > 0) ::kill(pid, number);
}

// {"ab", ""} becomes "61 62 0d 0d ". The cast keeps bytes above 7f at two digits, as `pair` has
// room for two digits, a blank and the final zero.
std::string typed(std::initializer_list<const char*> answers) {
  std::string hex;
  char pair[4];
  for (const char* answer : answers) {
    for (const char* c = answer; *c != '\0'; ++c) {
      std::snprintf(pair, sizeof pair, "%02x ", static_cast<unsigned char>(*c));
      hex += pair;
    }
    hex += "0d ";
  }
  return hex;
}
