#include "console/line_input.h"

#include <cstddef>
#include <optional>
#include <variant>

#include "console/answer_rules.h"
#include "console/line_editor.h"

namespace {

constexpr std::string_view redoMessage = "Redo from start";

// The edit line as it stands in the cells: where it starts and what of it
// has been drawn, so that each change redraws only from the first changed
// character on. The line wraps at the right edge; when it (or the cursor)
// reaches below the print window, the window scrolls and the start moves up.
class EditLineView {
 public:
  EditLineView(Screen& screen, bool inCells) : screen_(screen), inCells_(inCells) {
    if (!inCells_) return;
    // A prompt that filled its last row leaves the line to start on the next.
    if (screen_.column > screen_.width) newLineInCells(screen_);
    startRow_ = screen_.row;
    startColumn_ = screen_.column;
  }

  void show(const LineEditor& editor) {
    screen_.insertCursor = editor.insertMode();
    if (!inCells_) return;
    const TextString& line = editor.line();
    std::size_t first = 0;
    while (first < line.size() && first < drawn_.size() && line[first] == drawn_[first]) ++first;
    for (std::size_t i = first; i < line.size(); ++i) put(i, static_cast<std::uint8_t>(line[i]));
    // Positions the line no longer reaches.
    for (std::size_t i = line.size(); i < drawn_.size(); ++i) put(i, ' ');
    drawn_ = line;

    const Position cursor = onScreen(editor.cursor());
    screen_.row = static_cast<std::uint8_t>(cursor.row);
    screen_.column = static_cast<std::uint8_t>(cursor.column);
  }

 private:
  struct Position {
    int row;
    int column;
  };

  // The cell of line index i; its row is brought into the window first. A
  // position at a multiple of the width past column 1 is column 1 of the next
  // row, also for the cursor after the last character.
  Position onScreen(std::size_t i) {
    const int offset = startColumn_ - 1 + static_cast<int>(i);
    int row = startRow_ + offset / screen_.width;
    while (row > screen_.windowBottom) {
      scrollWindow(screen_);
      --startRow_;
      --row;
    }
    return Position{row, offset % screen_.width + 1};
  }

  void put(std::size_t i, std::uint8_t character) {
    const Position at = onScreen(i);
    // A line never spans more rows than the window has, but never write
    // above it either.
    if (at.row < screen_.windowTop) return;
    screen_.cell(at.row, at.column) = ScreenCell{character, screen_.attribute};
  }

  Screen& screen_;
  bool inCells_;
  int startRow_ = 1;
  int startColumn_ = 1;
  TextString drawn_;
};

// The cursor is shown only while a line is typed, whichever way readLine ends.
class VisibleCursor {
 public:
  explicit VisibleCursor(Screen& screen) : screen_(screen) { screen_.cursorVisible = true; }
  ~VisibleCursor() {
    screen_.cursorVisible = false;
    screen_.insertCursor = false;
  }
  VisibleCursor(const VisibleCursor&) = delete;
  VisibleCursor& operator=(const VisibleCursor&) = delete;

 private:
  Screen& screen_;
};

void act(Screen& screen, const EditEffects& effects) {
  for (int i = 0; i < effects.bells; ++i) ringBell(screen);
  if (effects.keyLabelsFlipped) {
    screen.keyLabelsOn = !screen.keyLabelsOn;
    drawKeyLabelRow(screen);
  }
}

template <class Value, class Rule>
Value askQuestion(Console& console, std::string_view prompt, Rule rule, ErrorSite site) {
  Screen& screen = console.screen;
  for (;;) {
    writeText(screen, prompt);
    const TextString line = readLine(console, site);
    newLine(screen);
    AnswerOutcome<Value> outcome = rule(line);
    if (outcome.accepted()) return std::get<0>(std::move(outcome.result));
    newLine(screen);
    if (const ValueError* error = std::get_if<ValueError>(&outcome.result)) {
      writeText(screen, error->message);
      newLine(screen);
    }
    writeText(screen, redoMessage);
    newLine(screen);
  }
}

}  // namespace

TextString readLine(Console& console, ErrorSite site) {
  Screen& screen = console.screen;
  KeySource& keys = *console.keys;
  // With both streams redirected nobody sees the cells, so the editing is
  // kept out of them.
  const bool inCells = !(console.inputRedirected && screen.outputRedirected);

  EditLineView view(screen, inCells);
  VisibleCursor cursor(screen);
  LineEditor editor;
  view.show(editor);

  for (;;) {
    if (!keys.keyWaiting()) showOutput(console);
    const std::optional<Key> key = keys.readKey();
    if (!key) {
      act(screen, editor.enterTypeahead());
      view.show(editor);
      raiseRunTimeError(ErrorNumber::inputPastEndOfFile, site);
    }

    const EditEffects effects = editor.feed(*key, keys.keyWaiting());
    act(screen, effects);
    if (effects.breakKey) {
      // "*Break*" is written right after the typed text.
      editor.moveToEnd();
      view.show(editor);
      stopOnBreak();
    }
    view.show(editor);

    if (effects.accepted) {
      if (screen.outputRedirected) {
        // The transcript: the answer follows its prompt in the stream.
        writeText(screen, editor.line());
        if (inCells) newLineInCells(screen);
      }
      return editor.line();
    }
  }
}

TextString askText(Console& console, std::string_view prompt, ErrorSite site) {
  return askQuestion<TextString>(console, prompt, textRule, site);
}

Single askSingle(Console& console, std::string_view prompt, ErrorSite site) {
  return askQuestion<Single>(console, prompt, numberRule, site);
}
