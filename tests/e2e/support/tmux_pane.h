// The program in a pane of a private tmux server, for tests through a real
// pseudo-terminal: keys in (by name or as raw bytes), screen and cursor out.
//
// The pane runs a small shell wrapper that records `stty -g` before and after
// the program and the program's exit status, in a scratch folder of its own.
#pragma once

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TmuxPane {
 public:
  struct Options {
    int columns = 80;
    int rows = 25;
    std::string term = "tmux-256color";  // TERM for the program
    std::string program = PROGRAM_PATH;  // what runs in the pane: the program, or a shell
    std::string environment;             // more "NAME=value" words for env
    std::string arguments;               // the program's arguments, as shell words
    std::string stdinFrom;               // a file for standard input, or empty
    std::string redirections;            // more for the program's command, e.g. ">&-"
    // A command that standard output is piped into, or empty. The program's
    // own status is then in scratchFile("piped-status"); exitStatus() is the
    // pipeline's.
    std::string pipeOutputTo;
    // Run the program as a job of its own (its own foreground process group
    // under a waiting parent), as a job-control shell does. A pane's command
    // is otherwise an orphaned process group, where the kernel drops SIGTSTP.
    bool ownJob = false;
    // Keep every byte the program writes to the terminal in
    // scratchFile("output.raw") (the program starts once the recording runs).
    bool recordOutput = false;
  };
  explicit TmuxPane(const Options& options);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  // tmux send-keys with key names (e.g. {"Left", "C-c"}) or literal text.
  void keys(const std::vector<std::string>& names);
  void text(const std::string& literal);
  // Raw bytes as hex pairs separated by blanks, e.g. "1b 5b 44".
  void bytes(const std::string& hex);
  void paste(const std::string& text);  // tmux paste-buffer (LF becomes CR)
  void resize(int columns, int rows);

  std::vector<std::string> lines();  // the visible rows, trailing blanks cut
  // The scrollback and then the visible rows, trailing blanks cut.
  std::vector<std::string> allLines();
  std::string row(int row);        // 1-based
  std::string styledRow(int row);  // with SGR sequences, trailing blanks kept
  std::pair<int, int> cursor();    // 1-based (row, column)
  bool bellRang();
  int historySize();
  std::string paneTty();

  // Polls until `ready` holds (true) or the time is up (false).
  bool waitFor(const std::function<bool()>& ready,
               std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  bool waitForText(const std::string& text,
                   std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  bool screenContains(const std::string& text);

  // After the program ended: its exit status (-1 while it runs) and whether
  // the terminal settings are the ones it found.
  bool waitForExit(std::chrono::milliseconds limit = std::chrono::milliseconds(5000));
  // With recordOutput, after waitForExit: every byte the program wrote to
  // the terminal, once tmux has passed all of them on.
  std::string recordedOutput();
  int exitStatus();
  bool settingsRestored();
  int programPid();  // the program's process id, once it started
  void signal(int number);
  std::string scratchFile(const std::string& name) const { return folder_ + "/" + name; }

 private:
  std::string tmux(const std::string& arguments);
  std::string socket_;
  std::string folder_;
};

std::string readWholeFile(const std::string& path);

// Typed answers as the hex pairs of TmuxPane::bytes, each ended by Enter (13).
std::string typed(std::initializer_list<const char*> answers);
