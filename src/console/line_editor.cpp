#include "console/line_editor.h"

#include <algorithm>
#include <string>
#include <utility>

EditFunction editFunctionFor(Key key) {
  switch (key.name) {
    case KeyName::Character: break;
    case KeyName::Left: return EditFunction::Left;
    case KeyName::Right: return EditFunction::Right;
    case KeyName::Home: return EditFunction::Start;
    case KeyName::End: return EditFunction::End;
    case KeyName::Insert: return EditFunction::Insert;
    case KeyName::Delete: return EditFunction::Delete;
    case KeyName::CtrlLeft: return EditFunction::WordLeft;
    case KeyName::CtrlRight: return EditFunction::WordRight;
    case KeyName::CtrlEnd: return EditFunction::EraseToEnd;
    case KeyName::Beeping: return EditFunction::Bell;
    case KeyName::Silent: return EditFunction::Ignored;
  }
  switch (key.character) {
    case 0: return EditFunction::Ignored;  // no key yields it; keep it out of the line
    case 2: return EditFunction::WordLeft;
    case 3: return EditFunction::Break;
    case 5: return EditFunction::EraseToEnd;
    case 6: return EditFunction::WordRight;
    case 7: return EditFunction::Bell;
    case 8: return EditFunction::DeleteLeft;
    case 9: return EditFunction::Tab;
    case 10: return EditFunction::Nothing;
    case 11: return EditFunction::Start;
    case 12: return EditFunction::Bell;
    case 13: return EditFunction::Accept;
    case 14: return EditFunction::End;
    case 18: return EditFunction::Insert;
    case 20: return EditFunction::KeyLabels;
    case 21: return EditFunction::EraseLine;
    case 27: return EditFunction::EraseLine;
    case 28: return EditFunction::Right;
    case 29: return EditFunction::Left;
    case 30: return EditFunction::Bell;
    case 31: return EditFunction::Bell;
    default: return EditFunction::Character;
  }
}

bool isWordCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

EditEffects& EditEffects::operator+=(const EditEffects& other) {
  bells += other.bells;
  accepted = accepted || other.accepted;
  breakKey = breakKey || other.breakKey;
  keyLabelsFlipped = keyLabelsFlipped != other.keyLabelsFlipped;
  return *this;
}

EditEffects LineEditor::feed(Key key, bool moreWaiting) {
  const EditFunction function = editFunctionFor(key);
  if (function == EditFunction::Character) {
    group_.push_back(static_cast<char>(key.character));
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
  group_.clear();
  return type(group);
}

EditEffects LineEditor::type(std::string_view text) {
  const std::size_t grown =
      insertMode_ ? line_.size() + text.size() : std::max(line_.size(), cursor_ + text.size());
  if (grown > maxLineLength) return EditEffects{.bells = 1};
  if (insertMode_) {
    line_.insert(cursor_, text);
  } else {
    // Overwrites what is under the cursor and appends the rest.
    const std::size_t overwritten = std::min(text.size(), line_.size() - cursor_);
    line_.replace(cursor_, overwritten, text);
  }
  cursor_ += text.size();
  return {};
}

EditEffects LineEditor::run(EditFunction function, Key key) {
  switch (function) {
    case EditFunction::Accept:
    case EditFunction::Left:
    case EditFunction::Right:
    case EditFunction::Start:
    case EditFunction::End:
    case EditFunction::WordLeft:
    case EditFunction::WordRight:
    case EditFunction::EraseToEnd:
    case EditFunction::EraseLine:
    case EditFunction::Nothing:
      insertMode_ = false;
      break;
    default:
      break;
  }

  switch (function) {
    case EditFunction::Accept:
      return EditEffects{.accepted = true};
    case EditFunction::DeleteLeft:
      // At position 0 it takes the character under the cursor instead.
      if (cursor_ > 0) {
        line_.erase(--cursor_, 1);
      } else if (!line_.empty()) {
        line_.erase(0, 1);
      }
      return {};
    case EditFunction::Delete:
      if (cursor_ < line_.size()) line_.erase(cursor_, 1);
      return {};
    case EditFunction::Left:
      if (cursor_ > 0) --cursor_;
      return {};
    case EditFunction::Right:
      if (cursor_ < line_.size()) {
        ++cursor_;
        return {};
      }
      return type(" ");
    case EditFunction::Start:
      cursor_ = 0;
      return {};
    case EditFunction::End:
      cursor_ = line_.size();
      return {};
    case EditFunction::WordLeft: {
      // Back over separators, then over the word, to its first character.
      auto byteAt = [this](std::size_t i) { return static_cast<unsigned char>(line_[i]); };
      while (cursor_ > 0 && !isWordCharacter(byteAt(cursor_ - 1))) --cursor_;
      while (cursor_ > 0 && isWordCharacter(byteAt(cursor_ - 1))) --cursor_;
      return {};
    }
    case EditFunction::WordRight: {
      // Over the rest of this word, then over separators, to the next word.
      auto byteAt = [this](std::size_t i) { return static_cast<unsigned char>(line_[i]); };
      while (cursor_ < line_.size() && isWordCharacter(byteAt(cursor_))) ++cursor_;
      while (cursor_ < line_.size() && !isWordCharacter(byteAt(cursor_))) ++cursor_;
      return {};
    }
    case EditFunction::EraseToEnd:
      line_.resize(cursor_);
      return {};
    case EditFunction::EraseLine:
      line_.clear();
      cursor_ = 0;
      return {};
    case EditFunction::Insert:
      insertMode_ = !insertMode_;
      return {};
    case EditFunction::Tab:
      return type(std::string(tabWidth - cursor_ % tabWidth, ' '));
    case EditFunction::Nothing:
      return {};
    case EditFunction::KeyLabels:
      return EditEffects{.keyLabelsFlipped = true};
    case EditFunction::Break:
      return EditEffects{.breakKey = true};
    case EditFunction::Bell:
      return EditEffects{.bells = 1};
    case EditFunction::Ignored:
      return {};
    case EditFunction::Character:
      return type(std::string_view(reinterpret_cast<const char*>(&key.character), 1));
  }
  return {};
}
