/*
 * Turns each key into an edit function and applies it to one line of at most maxLineLength bytes.
 * A character is gathered in group_; another key first empties that group into the line and then
 * runs its function. Typed groups, tabs and the space of a right move at the end all go in through
 * type, which holds the length limit. The cursor stays between 0 and the line's length, and the
 * erasing and overwriting code relies on that. Bells, the break and acceptance go back to the
 * caller as EditEffects.
 */
#include "console/line_editor.h"

#include <algorithm>
#include <string>
#include <utility>

// Named keys are settled by the first switch; only KeyName::character goes on to the codes. A code
// the second switch does not list, such as 1, 4 or anything from 32 up, is typed into the line.
EditFunction editFunctionFor(Key key) {
  switch (key.name) {
    case KeyName::character:
      break;
    case KeyName::left:
      return EditFunction::left;
    case KeyName::right:
      return EditFunction::right;
    case KeyName::home:
      return EditFunction::start;
    case KeyName::end:
      return EditFunction::end;
    case KeyName::insert:
      return EditFunction::insert;
    case KeyName::del:
      return EditFunction::deleteHere;
    case KeyName::ctrlLeft:
      return EditFunction::wordLeft;
    case KeyName::ctrlRight:
      return EditFunction::wordRight;
    case KeyName::ctrlEnd:
      return EditFunction::eraseToEnd;
    case KeyName::beeping:
      return EditFunction::bell;
    case KeyName::silent:
      return EditFunction::ignored;
  }
  switch (key.character) {
    case 0:
      return EditFunction::ignored;  // no key yields it; keep it out of the line
    case 2:
      return EditFunction::wordLeft;
    case 3:
      return EditFunction::breakKey;
    case 5:
      return EditFunction::eraseToEnd;
    case 6:
      return EditFunction::wordRight;
    case 7:
      return EditFunction::bell;
    case 8:
      return EditFunction::deleteLeft;
    case 9:
      return EditFunction::tab;
    case 10:
      return EditFunction::nothing;
    case 11:
      return EditFunction::start;
    case 12:
      return EditFunction::bell;
    case 13:
      return EditFunction::accept;
    case 14:
      return EditFunction::end;
    case 18:
      return EditFunction::insert;
    case 20:
      return EditFunction::keyLabels;
    case 21:
      return EditFunction::eraseLine;
    case 27:
      return EditFunction::eraseLine;
    case 28:
      return EditFunction::right;
    case 29:
      return EditFunction::left;
    case 30:
      return EditFunction::bell;
    case 31:
      return EditFunction::bell;
    default:
      return EditFunction::character;
  }
}

// Bytes from 128 up count as separators, so the word moves stop at them.
bool isWordCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

EditEffects& EditEffects::operator+=(const EditEffects& other) {
  bells += other.bells;
  accepted = accepted || other.accepted;
  breakKey = breakKey || other.breakKey;
  // Two flips cancel out, so the sum is true only when exactly one side flips.
  keyLabelsFlipped = keyLabelsFlipped != other.keyLabelsFlipped;
  return *this;
}

EditEffects LineEditor::feed(Key key, bool moreWaiting) {
  const EditFunction function = editFunctionFor(key);
  if (function == EditFunction::character) {
    group_.push_back(static_cast<char>(key.character));
    // The 16th character enters the group even with more waiting; without a waiting key even a
    // single character goes in at once.
    if (moreWaiting && group_.size() < typeaheadGroupSize) return {};
    return enterTypeahead();
  }
  // Whatever was typed before an editing key is in the line before it acts.
  EditEffects effects = enterTypeahead();
  effects += run(function, key);
  return effects;
}

EditEffects LineEditor::enterTypeahead() {
  if (group_.empty()) return {};
  const TextString group = std::move(group_);
  // The move alone need not leave group_ empty. The group is gone even if type then refuses it.
  group_.clear();
  return type(group);
}

EditEffects LineEditor::type(std::string_view text) {
  // Inserting always lengthens the line; overwriting does so only past its end. With 250
  // characters and the cursor at the end, a group of 6 would make 256, so none of it enters.
  const std::size_t grown =
      insertMode_ ? line_.size() + text.size() : std::max(line_.size(), cursor_ + text.size());
  if (grown > maxLineLength) return EditEffects{.bells = 1};
  if (insertMode_) {
    line_.insert(cursor_, text);
  } else {
    // Overwrites what is under the cursor and appends the rest.
    const std::size_t overwritten = std::min(text.size(), line_.size() - cursor_);
    // With 10 characters, the cursor at 8 and 5 typed, 2 are replaced and the line grows to 13.
    line_.replace(cursor_, overwritten, text);
  }
  cursor_ += text.size();
  return {};
}

// Insert mode is settled first because type, called further down, depends on it. Deleting, tabs
// and bells leave it as it was.
EditEffects LineEditor::run(EditFunction function, Key key) {
  switch (function) {
    case EditFunction::accept:
    case EditFunction::left:
    case EditFunction::right:
    case EditFunction::start:
    case EditFunction::end:
    case EditFunction::wordLeft:
    case EditFunction::wordRight:
    case EditFunction::eraseToEnd:
    case EditFunction::eraseLine:
    case EditFunction::nothing:
      insertMode_ = false;
      break;
    default:
      break;
  }

  switch (function) {
    case EditFunction::accept:
      return EditEffects{.accepted = true};
    case EditFunction::deleteLeft:
      // At position 0 it takes the character under the cursor instead.
      if (cursor_ > 0) {
        line_.erase(--cursor_, 1);
      } else if (!line_.empty()) {
        line_.erase(0, 1);
      }
      return {};
    case EditFunction::deleteHere:
      if (cursor_ < line_.size()) line_.erase(cursor_, 1);
      return {};
    case EditFunction::left:
      if (cursor_ > 0) --cursor_;
      return {};
    case EditFunction::right:
      if (cursor_ < line_.size()) {
        ++cursor_;
        return {};
      }
      // Insert mode is already off and the cursor is at the end, so this appends; a full line
      // gives a bell.
      return type(" ");
    case EditFunction::start:
      cursor_ = 0;
      return {};
    case EditFunction::end:
      cursor_ = line_.size();
      return {};
    // From index 5 in "ab, cd" this stops at 4, and from 4 at 0.
    case EditFunction::wordLeft: {
      // Back over separators, then over the word, to its first character.
      auto byteAt = [this](std::size_t i) { return static_cast<unsigned char>(line_[i]); };
      while (cursor_ > 0 && !isWordCharacter(byteAt(cursor_ - 1))) --cursor_;
      while (cursor_ > 0 && isWordCharacter(byteAt(cursor_ - 1))) --cursor_;
      return {};
    }
    // From index 0 in "ab, cd" this stops at 4; with no further word it stops at the end of the
    // line.
    case EditFunction::wordRight: {
      // Over the rest of this word, then over separators, to the next word.
      auto byteAt = [this](std::size_t i) { return static_cast<unsigned char>(line_[i]); };
      while (cursor_ < line_.size() && isWordCharacter(byteAt(cursor_))) ++cursor_;
      while (cursor_ < line_.size() && !isWordCharacter(byteAt(cursor_))) ++cursor_;
      return {};
    }
    case EditFunction::eraseToEnd:
      // The cursor is never past the end, so this can only shorten the line.
      line_.resize(cursor_);
      return {};
    case EditFunction::eraseLine:
      line_.clear();
      cursor_ = 0;
      return {};
    case EditFunction::insert:
      insertMode_ = !insertMode_;
      return {};
    case EditFunction::tab:
      // From column index 10 this types 6 spaces, up to 16; from 8 it types a full 8. Outside
      // insert mode they overwrite what stands there.
      return type(std::string(tabWidth - cursor_ % tabWidth, ' '));
    case EditFunction::nothing:
      return {};
    case EditFunction::keyLabels:
      return EditEffects{.keyLabelsFlipped = true};
    case EditFunction::breakKey:
      return EditEffects{.breakKey = true};
    case EditFunction::bell:
      return EditEffects{.bells = 1};
    case EditFunction::ignored:
      return {};
    case EditFunction::character:
      return type(std::string_view(reinterpret_cast<const char*>(&key.character), 1));
  }
  return {};
}
