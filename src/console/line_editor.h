// The line editor as plain state fed one key at a time: the edit line, its
// cursor and insert mode, and the typeahead group. It knows nothing of the
// screen or of where keys come from; readLine (line_input.h) shows the line
// and acts on the effects each key reports.
//
// Keys reach the editor already cleaned by their source: the keyboard drops
// the character 253, redirected input turns the byte 254 into a Beeping key
// and the byte 0 into the character 254. So the line never holds the byte 0
// (a character 0 that arrives anyway is ignored).
#pragma once

#include <cstddef>
#include <cstdint>

#include "console/key_source.h"
#include "console/text_string.h"

constexpr std::size_t maxLineLength = 255;
constexpr std::size_t typeaheadGroupSize = 16;
constexpr std::size_t tabWidth = 8;

// What one key does to the line. The comments say how insertMode is treated:
// "off" means switched off before the function runs.
enum class EditFunction : std::uint8_t {
  accept,      // Enter, 13; off
  deleteLeft,  // Backspace, 8
  deleteHere,  // Del
  left,        // Left, 29; off
  right,       // Right, 28; off; at the end it types a space
  start,       // Home, 11; off
  end,         // End, 14; off
  wordLeft,    // Ctrl-Left, 2; off
  wordRight,   // Ctrl-Right, 6; off
  eraseToEnd,  // Ctrl-End, 5; off
  eraseLine,   // Esc 27, 21; off
  insert,      // Ins, 18; flips insertMode
  tab,         // Tab, 9
  nothing,     // 10 (Ctrl-Enter); off
  keyLabels,   // 20 (Ctrl-T)
  breakKey,    // 3 (Ctrl-C, Ctrl-Break)
  bell,        // Up, Down, PgUp, ..., 7, 12, 30, 31
  ignored,     // F1..F12 alone and other keys without a character
  character,   // typed into the line
};

EditFunction editFunctionFor(Key key);

// Letters A-Z, a-z and digits; everything else separates words.
bool isWordCharacter(unsigned char c);

// What the caller has to do after a key.
struct EditEffects {
  int bells = 0;                  // console bells to sound, in order
  bool accepted = false;          // the line is the answer
  bool breakKey = false;          // Ctrl-C: the program ends
  bool keyLabelsFlipped = false;  // flip keyLabelsOn and redraw row 25

  EditEffects& operator+=(const EditEffects& other);
};

class LineEditor {
 public:
  // One key. `moreWaiting` tells whether another key is already waiting:
  // characters that arrive so are gathered (up to 16) and entered together.
  // After `accepted` or `breakKey` the line is final and feeding stops.
  EditEffects feed(Key key, bool moreWaiting);

  // Enters the characters gathered so far (the input has ended; nothing more
  // will come).
  EditEffects enterTypeahead();

  // Cursor to the end of the line, insertMode unchanged (for the break).
  void moveToEnd() { cursor_ = line_.size(); }

  const TextString& line() const { return line_; }
  std::size_t cursor() const { return cursor_; }
  bool insertMode() const { return insertMode_; }
  std::size_t typeaheadCount() const { return group_.size(); }

 private:
  EditEffects run(EditFunction function, Key key);
  // Types `text` at the cursor as one unit: refused whole, with one bell,
  // when the line would grow past maxLineLength.
  EditEffects type(std::string_view text);

  TextString line_;
  std::size_t cursor_ = 0;
  bool insertMode_ = false;
  TextString group_;
};
