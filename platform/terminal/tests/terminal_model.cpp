/*
 * Turns a stream of bytes into a grid of cells. feed() is a state machine that gathers one UTF-8
 * glyph or one escape sequence at a time and keeps its state between calls, so input may be cut
 * anywhere. Glyphs go to put(), control bytes to control() and finished CSI sequences to csi(),
 * which passes colours on to sgr(). They all work on one cursor, counted from 1, and one current
 * look that later glyphs and erased cells take up.
 */
#include "platform/terminal/tests/terminal_model.h"

#include <algorithm>
#include <charconv>

namespace orv::terminal::testing {

namespace {

// Splits at ';' and keeps a missing field as -1: "1;;5" gives {1, -1, 5}. An empty string still
// gives one field, {-1}, which is why csi() may read n[0] without a check.
std::vector<int> numbers(std::string_view params) {
  std::vector<int> out;
  size_t pos = 0;
  while (pos <= params.size()) {
    size_t end = params.find(';', pos);
    if (end == std::string_view::npos) end = params.size();
    int v = -1;  // missing
    const std::string_view part = params.substr(pos, end - pos);
    if (!part.empty()) std::from_chars(part.data(), part.data() + part.size(), v);
    out.push_back(v);
    pos = end + 1;
  }
  return out;
}

// Zero counts as missing, as cursor moves require: "\x1b[0;5H" goes to row 1, column 5.
int orDefault(const std::vector<int>& v, size_t i, int fallback) {
  return i < v.size() && v[i] > 0 ? v[i] : fallback;
}

}  // namespace

TerminalModel::TerminalModel(int rows, int columns, bool backColorErase)
    : rows_(rows), columns_(columns), bce_(backColorErase), cells_(rows * columns) {}

void TerminalModel::feed(std::string_view bytes) {
  for (const char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    switch (state_) {
      case State::Ground:
        // An open character claims its bytes first; otherwise a continuation byte would be taken
        // for a new lead byte.
        if (utf8Left_ > 0) {
          utf8_ += ch;
          if (--utf8Left_ == 0) put(utf8_);
        } else if (c == 0x1B) {
          state_ = State::Escape;
          sequence_ = "\x1b";
        } else if (c < 0x20 || c == 0x7F) {
          control(ch);
        } else if (c < 0x80) {
          put(std::string(1, ch));
        } else {
          utf8_ = std::string(1, ch);
          // The lead byte tells how many bytes follow: one for 0xD0 (Cyrillic), two for 0xE2
          // (frame glyphs).
          utf8Left_ = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : 1;
        }
        break;
      case State::Escape:
        sequence_ += ch;
        if (ch == '[') {
          state_ = State::Csi;
        } else if (ch == '(' || ch == ')') {
          state_ = State::EscapeIntermediate;
        } else if (ch == 'M') {  // reverse index: a line up
          wrapPending_ = false;
          if (y_ > 1) --y_;
          state_ = State::Ground;
        } else {
          ignored_.push_back(sequence_);  // ESC =, ESC >, ...
          state_ = State::Ground;
        }
        break;
      case State::EscapeIntermediate:
        state_ = State::Ground;  // a character set: always ASCII here
        break;
      case State::Csi:
        sequence_ += ch;
        // Digits, ';' and '?' lie below 0x40, so the first byte in this range ends the sequence.
        // The opening '[' is in the range too, but the Escape state has already consumed it.
        if (c >= 0x40 && c <= 0x7E) {
          state_ = State::Ground;
          // Leaves out ESC, '[' and the final byte: "\x1b[1;5H" has 6 bytes, and the 3 from offset
          // 2 are "1;5".
          const std::string_view body(sequence_.data() + 2, sequence_.size() - 3);
          csi(body, ch);
        }
        break;
    }
  }
}

// Moves every row up by one and blanks the bottom row, whose cells are left moved-from. The cursor
// stays where it is.
void TerminalModel::scrollUp() {
  std::move(cells_.begin() + columns_, cells_.end(), cells_.begin());
  for (int x = 1; x <= columns_; ++x)
    cell(x, rows_) = ModelCell{" ", Look{-1, bce_ ? look_.bg : short{-1}}};
}

// A glyph in the last column leaves the cursor there with the wrap pending; the next glyph makes
// the line break. With 80 columns, glyph 80 stays at x 80 and glyph 81 lands in column 1 below.
// Breaking at once would scroll the screen as soon as its bottom right cell was filled.
void TerminalModel::put(const std::string& glyph) {
  if (wrapPending_) {
    wrapPending_ = false;
    x_ = 1;
    if (y_ == rows_) {
      scrollUp();
    } else {
      ++y_;
    }
  }
  cell(x_, y_) = ModelCell{glyph, look_};
  lastGlyph_ = glyph;
  if (x_ < columns_) {
    ++x_;
  } else {
    wrapPending_ = true;
  }
}

// Cells past the right edge are left out and the cursor does not move. With bce the blanks take
// the current background, otherwise the default one.
void TerminalModel::erase(int x, int y, int count) {
  for (int i = x; i < x + count && i <= columns_; ++i)
    cell(i, y) = ModelCell{" ", Look{-1, bce_ ? look_.bg : short{-1}}};
}

void TerminalModel::control(char c) {
  switch (c) {
    case '\r':
      x_ = 1;
      wrapPending_ = false;
      break;
    case '\n':
      wrapPending_ = false;
      if (y_ == rows_) {
        scrollUp();
      } else {
        ++y_;
      }
      break;
    case '\b':
      wrapPending_ = false;
      if (x_ > 1) --x_;
      break;
    case '\a':
    case 0x0E:
    case 0x0F:
      break;
    default:
      ignored_.push_back(std::string(1, c));
  }
}

void TerminalModel::csi(std::string_view params, char final) {
  // Tested before the numbers are parsed, because from_chars stops at the prefix and "?25" would
  // read as missing.
  const bool privateMode = !params.empty() && (params[0] == '?' || params[0] == '>' ||
                                               params[0] == '!' || params[0] == '=');
  if (privateMode || final == 'h' || final == 'l') {
    // Modes and the cursor's shape do not change the picture.
    if (params == "?25" && final == 'h') cursorVisible_ = true;
    if (params == "?25" && final == 'l') cursorVisible_ = false;
    return;
  }
  const std::vector<int> n = numbers(params);
  switch (final) {
    // Returns without touching the pending wrap: a colour change after the last column must not
    // cancel the line break.
    case 'm':
      sgr(params);
      return;
    case 'H':
    case 'f':
      y_ = std::min(orDefault(n, 0, 1), rows_);
      x_ = std::min(orDefault(n, 1, 1), columns_);
      break;
    case 'G':
      x_ = std::min(orDefault(n, 0, 1), columns_);
      break;
    case 'C':
      x_ = std::min(x_ + orDefault(n, 0, 1), columns_);
      break;
    case 'D':
      x_ = std::max(x_ - orDefault(n, 0, 1), 1);
      break;
    case 'A':
      y_ = std::max(y_ - orDefault(n, 0, 1), 1);
      break;
    case 'B':
      y_ = std::min(y_ + orDefault(n, 0, 1), rows_);
      break;
    case 'K': {
      const int mode = n[0] < 0 ? 0 : n[0];
      // The cursor's own cell is included: at column 78 of 80 this clears 3 cells.
      if (mode == 0) erase(x_, y_, columns_ - x_ + 1);
      if (mode == 1) erase(1, y_, x_);
      if (mode == 2) erase(1, y_, columns_);
      break;
    }
    case 'X':
      erase(x_, y_, orDefault(n, 0, 1));
      break;
    case 'J': {
      const int mode = n[0] < 0 ? 0 : n[0];
      if (mode == 0) {
        erase(x_, y_, columns_ - x_ + 1);
        for (int y = y_ + 1; y <= rows_; ++y)
          erase(1, y, columns_);
      } else if (mode == 2) {
        for (int y = 1; y <= rows_; ++y)
          erase(1, y, columns_);
      }
      break;
    }
    // Each repeat goes through put() and so wraps and scrolls like typed text. The return keeps a
    // pending wrap that the last repeat may have set.
    case 'b': {
      const std::string glyph = lastGlyph_;
      for (int i = orDefault(n, 0, 1); i > 0; --i)
        put(glyph);
      return;
    }
    default:
      ignored_.push_back("\x1b[" + std::string(params) + final);
      return;
  }
  // Reached after cursor moves and erasing, which cancel the wrap: the next glyph then goes to the
  // cursor's cell, not to a new line.
  wrapPending_ = false;
}

// Applies the parameters from left to right, so "0;1;31" resets first and then sets bold and red.
// "\x1b[m" has one missing field, which counts as 0 and resets too.
void TerminalModel::sgr(std::string_view params) {
  const std::vector<int> n = numbers(params);
  for (size_t i = 0; i < n.size(); ++i) {
    const int p = n[i] < 0 ? 0 : n[i];
    if (p == 0) {
      look_ = Look{};
    } else if (p == 1) {
      look_.bold = true;
    } else if (p == 5) {
      look_.blink = true;
    } else if (p == 7) {
      look_.reverse = true;
    } else if (p == 22) {
      look_.bold = false;
    } else if (p == 25) {
      look_.blink = false;
    } else if (p == 27) {
      look_.reverse = false;
    } else if (p >= 30 && p <= 37) {
      look_.fg = static_cast<short>(p - 30);
    } else if (p == 39) {
      look_.fg = -1;
    } else if (p >= 40 && p <= 47) {
      look_.bg = static_cast<short>(p - 40);
    } else if (p == 49) {
      look_.bg = -1;
    } else if (p >= 90 && p <= 97) {
      // The bright colours follow the first eight: 91 becomes 9.
      look_.fg = static_cast<short>(p - 90 + 8);
    } else if (p >= 100 && p <= 107) {
      look_.bg = static_cast<short>(p - 100 + 8);
    } else if ((p == 38 || p == 48) && i + 2 < n.size() && n[i + 1] == 5) {
      (p == 38 ? look_.fg : look_.bg) = static_cast<short>(n[i + 2]);
      // Steps over the two operands: in "38;5;208" the 5 would otherwise be read as blink.
      i += 2;
    } else {
      // The rest is dropped, but parameters before the unknown one have already taken effect.
      ignored_.push_back("\x1b[" + std::string(params) + "m");
      return;
    }
  }
}

}  // namespace orv::terminal::testing
