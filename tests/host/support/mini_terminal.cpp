/*
 * Interprets a byte stream as a terminal would and keeps the cells, cursor, pen and modes that
 * result, for tests to compare. feed() sorts the bytes into controls, CSI sequences and characters
 * and hands them to control(), sequence() and put(). pending_ keeps an unfinished sequence or
 * character between calls, so the input may be cut anywhere. Drawing uses the pen left by earlier
 * sequences, so the order of the bytes matters. Input outside the expected set is reported as a
 * test failure.
 */
#include "mini_terminal.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {
// Encodes one glyph as UTF-8 in one to three bytes, so values up to 0xFFFF fit. 0x263A becomes E2
// 98 BA.
void appendText(std::string& out, std::uint32_t glyph) {
  if (glyph < 0x80) {
    out.push_back(static_cast<char>(glyph));
  } else if (glyph < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (glyph >> 6)));
    out.push_back(static_cast<char>(0x80 | (glyph & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (glyph >> 12)));
    out.push_back(static_cast<char>(0x80 | ((glyph >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (glyph & 0x3F)));
  }
}
}  // namespace

std::string MiniTerminal::rowText(int row) const {
  std::string line;
  for (int c = 1; c <= columns_; ++c) appendText(line, at(row, c).glyph);
  // On a blank row npos + 1 wraps to 0 and the text becomes empty.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

// With background erase, cleared cells take the pen's background; otherwise they get the default
// colours. A renderer that assumes the wrong one leaves cells of the wrong colour.
MiniTerminal::Cell MiniTerminal::blank() const {
  Cell c;
  if (bce_) c.background = pen_.background;
  return c;
}

// On the bottom margin the region scrolls and the cursor stays; elsewhere the cursor goes down one
// row, but not past the last. The column is unchanged.
void MiniTerminal::lineFeed() {
  if (row_ == bottom_) {
    // Only a region that starts at row 1 pushes lines into the scrollback. The text must be saved
    // here, before the copying below overwrites row 1.
    if (top_ == 1) {
      ++scrolledOff_;
      std::string line;
      for (int c = 1; c <= columns_; ++c) appendText(line, cell(1, c).glyph);
      line.erase(line.find_last_not_of(' ') + 1);
      history_.push_back(line);
    }
    // Copying from the top down reads each row before it is overwritten.
    for (int r = top_; r < bottom_; ++r)
      for (int c = 1; c <= columns_; ++c) cell(r, c) = cell(r + 1, c);
    for (int c = 1; c <= columns_; ++c) cell(bottom_, c) = blank();
  } else if (row_ < rows_) {
    ++row_;
  }
}

void MiniTerminal::control(char c) {
  switch (c) {
    case '\r':
      column_ = 1;
      break;
    case '\n':
      lineFeed();
      break;
    case '\b':
      if (column_ > 1) --column_;
      break;
    case '\a':
      ++bells_;
      break;
    default:
      ADD_FAILURE() << "control byte " << int(static_cast<unsigned char>(c)) << " sent";
  }
}

namespace {
// -1 stands for a parameter left empty, so "1;24" gives {1, 24} and "" gives {-1}. The result has
// at least one element.
std::vector<int> numbers(std::string_view params) {
  std::vector<int> out;
  int current = -1;
  for (char c : params) {
    if (c >= '0' && c <= '9')
      current = (current < 0 ? 0 : current) * 10 + (c - '0');
    else if (c == ';') {
      out.push_back(current);
      current = -1;
    }
  }
  out.push_back(current);
  return out;
}
// A missing parameter and an empty one both take the default; an explicit 0 is kept.
int orDefault(const std::vector<int>& p, std::size_t i, int d) {
  return i < p.size() && p[i] >= 0 ? p[i] : d;
}
}  // namespace

void MiniTerminal::sequence(std::string_view params, char intermediate, char final) {
  const bool isPrivate = !params.empty() && params[0] == '?';
  if (isPrivate) params.remove_prefix(1);
  std::vector<int> p = numbers(params);
  // This is the one sequence with an intermediate byte, so it is handled before the assertion that
  // refuses them.
  if (intermediate == ' ' && final == 'q') {
    cursorStyle_ = orDefault(p, 0, 0);
    return;
  }
  ASSERT_EQ(intermediate, 0) << "unexpected intermediate byte";
  if (isPrivate) {
    int n = orDefault(p, 0, 0);
    if (final == 'h' || final == 'l') {
      bool on = final == 'h';
      if (n == 7)
        autowrap_ = on;
      else if (n == 25)
        cursorVisible_ = on;
      else if (n == 1036)
        altSendsEscape_ = on ? 1 : 0;
      else
        ADD_FAILURE() << "private mode " << n;
    } else if (final == 'c') {
      linuxCursor_ = n;
    } else if (n == 1036 && final == 's') {
      // Saved settings form a stack: saving twice and restoring once leaves one behind, which
      // altModesSaved() shows.
      savedAltSendsEscape_.push_back(altSendsEscape_);
    } else if (n == 1036 && final == 'r') {
      ASSERT_FALSE(savedAltSendsEscape_.empty()) << "1036 restored, never saved";
      altSendsEscape_ = savedAltSendsEscape_.back();
      savedAltSendsEscape_.pop_back();
    } else {
      ADD_FAILURE() << "private sequence final " << final;
    }
    return;
  }
  switch (final) {
    case 'H':
      row_ = std::clamp(orDefault(p, 0, 1), 1, rows_);
      column_ = std::clamp(orDefault(p, 1, 1), 1, columns_);
      break;
    case 'G':
      column_ = std::clamp(orDefault(p, 0, 1), 1, columns_);
      break;
    case 'd':
      row_ = std::clamp(orDefault(p, 0, 1), 1, rows_);
      break;
    case 'C':
      column_ = std::min(columns_, column_ + orDefault(p, 0, 1));
      break;
    case 'D':
      column_ = std::max(1, column_ - orDefault(p, 0, 1));
      break;
    case 'J':
      ASSERT_EQ(orDefault(p, 0, 0), 2);
      // Erasing leaves the cursor where it is; only the cells change.
      for (auto& c : cells_) c = blank();
      break;
    case 'r':
      // Without parameters the region is the whole terminal again. Setting it also sends the
      // cursor home, so a renderer has to position it afresh afterwards.
      top_ = orDefault(p, 0, 1);
      bottom_ = orDefault(p, 1, rows_);
      row_ = column_ = 1;
      break;
    case 'm':
      for (int n : p) {
        // An empty parameter arrives as -1, so "m" resets the pen just as "0m" does. Parameters
        // apply from left to right: a reset after a colour would undo it.
        if (n <= 0)
          pen_ = Cell{};
        else if (n == 5)
          pen_.blink = true;
        else if (n == 25)
          pen_.blink = false;
        else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97) || n == 39)
          pen_.foreground = n;
        else if ((n >= 40 && n <= 47) || n == 49)
          pen_.background = n;
        else
          ADD_FAILURE() << "SGR " << n;
      }
      break;
    default:
      ADD_FAILURE() << "sequence final " << final;
  }
}

void MiniTerminal::put(std::uint32_t glyph) {
  Cell& c = cell(row_, column_);
  // The pen is copied whole, including its own glyph, so the glyph has to be stored after it.
  c = pen_;
  c.glyph = glyph;
  // In the last column the cursor stays put. With autowrap off this lets the bottom-right cell be
  // drawn without a scroll.
  if (column_ < columns_)
    ++column_;
  else
    EXPECT_FALSE(autowrap_) << "a write to the last column with autowrap on";
}

void MiniTerminal::feed(std::string_view bytes) {
  for (char ch : bytes) {
    unsigned char b = static_cast<unsigned char>(ch);
    if (!pending_.empty() && pending_[0] == '\x1b') {
      pending_.push_back(ch);
      if (pending_.size() == 2) {
        ASSERT_EQ(ch, '[') << "only CSI sequences are sent";
        continue;
      }
      // Bytes in this range end the sequence; parameters and intermediates lie below it. "\x1b[2
      // q" splits into "2", the intermediate blank and the final 'q'.
      if (b >= 0x40 && b <= 0x7E) {
        std::string_view body(pending_);
        body.remove_prefix(2);
        body.remove_suffix(1);
        char intermediate = 0;
        if (!body.empty() && body.back() >= 0x20 && body.back() <= 0x2F) {
          intermediate = body.back();
          body.remove_suffix(1);
        }
        // body points into pending_, so the parameters are copied before it is cleared.
        std::string copy(body);
        pending_.clear();
        sequence(copy, intermediate, ch);
      }
      continue;
    }
    if (!pending_.empty()) {  // UTF-8 continuation
      pending_.push_back(ch);
      unsigned char lead = static_cast<unsigned char>(pending_[0]);
      std::size_t need = lead >= 0xE0 ? 3 : 2;
      if (pending_.size() == need) {
        std::uint32_t cp = need == 2 ? (lead & 0x1F) : (lead & 0x0F);
        // Each tail byte adds six bits: E2 98 BA gives 0x2, then 0x98, then 0x263A.
        for (std::size_t i = 1; i < need; ++i) cp = (cp << 6) | (pending_[i] & 0x3F);
        pending_.clear();
        put(cp);
      }
      continue;
    }
    // Escape is itself below 0x20, so it has to be caught before the control test, which would
    // report it as a failure.
    if (b == 0x1B || b >= 0xC0) {
      pending_.push_back(ch);
      continue;
    }
    if (b < 0x20 || b == 0x7F) {
      control(ch);
      continue;
    }
    ASSERT_LT(b, 0x80) << "stray UTF-8 continuation byte";
    put(b);
  }
}
