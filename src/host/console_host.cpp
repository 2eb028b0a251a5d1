// The console on a Unix machine: the standard streams, and the terminal when
// one of them is a terminal.
#include "host/console_host.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "host/glyph_text.h"
#include "host/locale_charset.h"
#include "host/raw_mode.h"
#include "host/signals.h"
#include "host/standard_streams.h"
#include "host/terminal_display.h"
#include "host/terminal_info.h"
#include "host/terminal_keys.h"

namespace {

bool sameTerminal(int a, int b) {
  struct stat sa {
  }, sb{};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && sa.st_rdev == sb.st_rdev;
}

class UnixConsoleHost final : public ConsoleHost {
 public:
  UnixConsoleHost() : output_(STDOUT_FILENO, 64 * 1024, OnWriteFailure::standardOutput) {
    outputRedirected_ = !::isatty(STDOUT_FILENO);
    inputRedirected_ = !::isatty(STDIN_FILENO);

    int terminal = -1;
    if (!outputRedirected_) {
      terminal = STDOUT_FILENO;
    } else if (!inputRedirected_) {
      // Standard input's own terminal, opened by its name so that both
      // descriptors are seen to be one terminal (/dev/tty is a device of its
      // own to fstat); without a name, standard input itself.
      const char* name = ::ttyname(STDIN_FILENO);
      if (name != nullptr) ownedTerminal_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
      terminal = ownedTerminal_ >= 0 ? ownedTerminal_ : STDIN_FILENO;
    }

    // Standard input's settings are read before any terminal is made raw: it
    // may still be the display's terminal under another name (standard output
    // or standard input being /dev/tty itself), and a copy saved after the
    // display went raw would "restore" the terminal raw.
    termios keysFound{};
    const bool keysKnown = !inputRedirected_ && ::tcgetattr(STDIN_FILENO, &keysFound) == 0;

    int fds[2];
    termios saved[2];
    int count = 0;
    if (terminal >= 0 && displayRaw_.enter(terminal, nullptr, !inputRedirected_)) {
      fds[count] = terminal;
      saved[count++] = displayRaw_.saved();
    }
    if (keysKnown && (terminal < 0 || !sameTerminal(terminal, STDIN_FILENO)) &&
        keysRaw_.enter(STDIN_FILENO, &keysFound)) {
      fds[count] = STDIN_FILENO;
      saved[count++] = keysRaw_.saved();
    }
    host_signals::install(fds, saved, count, terminal);

    // The locale and the terminal's description serve the display and the
    // keys only: with both streams redirected neither is read.
    const bool anyTerminal = terminal >= 0 || !inputRedirected_;
    const bool utf8 = anyTerminal && localeIsUtf8();
    TerminalInfo info =
        anyTerminal ? readTerminalInfo(std::getenv("TERM"), terminal >= 0 ? terminal : STDIN_FILENO)
                    : TerminalInfo{};
    if (terminal >= 0) {
      const char* noColour = std::getenv("NO_COLOR");
      DisplayOptions options;
      options.renderer = info.renderer;
      options.renderer.utf8 = utf8;
      options.renderer.colour = noColour == nullptr || *noColour == '\0';
      options.plainLines = !info.cellAddressing;
      options.autoMargins = info.autoMargins;
      options.lateWrap = info.lateWrap;
      options.bell = info.hasBell;
      display_.emplace(terminal, options, &displayRaw_, &keysRaw_);
    }
    if (!inputRedirected_) {
      KeyDecoderOptions keyOptions;
      keyOptions.utf8 = utf8;
      const termios& settings = keysRaw_.active() ? keysRaw_.saved() : displayRaw_.saved();
      keyOptions.eraseByte = settings.c_cc[VERASE] != 0 ? settings.c_cc[VERASE] : 127;
      keyOptions.extraSequences = std::move(info.keySequences);
      terminalKeys_.emplace(STDIN_FILENO, std::move(keyOptions), display_ ? &*display_ : nullptr,
                            &output_);
    } else {
      redirectedKeys_.emplace(STDIN_FILENO, &output_);
    }
  }

  ~UnixConsoleHost() override { restore(); }

  bool outputRedirected() const override { return outputRedirected_; }
  bool inputRedirected() const override { return inputRedirected_; }
  ByteSink& standardOutput() override { return output_; }
  KeySource& keys() override {
    if (terminalKeys_) return *terminalKeys_;
    return *redirectedKeys_;
  }
  Display* display() override { return display_ ? &*display_ : nullptr; }

  void restore() override {
    if (restored_) return;
    restored_ = true;
    output_.flushAtEnd();
    if (display_) display_->finish();
    keysRaw_.restore();
    displayRaw_.restore();
    host_signals::uninstall();
    if (ownedTerminal_ >= 0) ::close(ownedTerminal_);
    ownedTerminal_ = -1;
  }

 private:
  bool outputRedirected_ = false;
  bool inputRedirected_ = false;
  bool restored_ = false;
  int ownedTerminal_ = -1;
  DescriptorSink output_;
  RawMode displayRaw_;
  RawMode keysRaw_;
  std::optional<TerminalDisplay> display_;
  std::optional<TerminalKeys> terminalKeys_;
  std::optional<RedirectedKeys> redirectedKeys_;
};

}  // namespace

std::unique_ptr<ConsoleHost> ConsoleHost::open() { return std::make_unique<UnixConsoleHost>(); }

std::string textForStandardOutput(std::string_view bytes) {
  if (::isatty(STDOUT_FILENO) != 1) return std::string(bytes);
  return glyphText(bytes, localeIsUtf8());
}
