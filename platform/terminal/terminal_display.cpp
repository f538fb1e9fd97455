#include "platform/terminal/terminal_display.h"

#include <curses.h>
#include <term.h>
// term.h names every capability as a macro; these two clash with plain words.
#undef lines
#undef columns

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

#include "platform/codepage.h"

namespace orv::terminal {

namespace {

// Splits `text` (UTF-8) into lines of at most `width` characters at spaces.
std::vector<std::string> wrapWords(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  int lineLength = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(' ', pos);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(pos, end - pos);
    const int wordLength = static_cast<int>(orv::utf8Length(word));
    if (lineLength > 0 && lineLength + 1 + wordLength > width) {
      lines.push_back(line);
      line.clear();
      lineLength = 0;
    }
    if (lineLength > 0) {
      line += ' ';
      ++lineLength;
    }
    line += word;
    lineLength += wordLength;
    pos = end + 1;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

Display::Display(FILE* out, FILE* in, const char* term) : out_file_(out) {
  screen_ = newterm(term, out, in);
  if (screen_ == nullptr) {
    const char* name = term ? term : std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type \"") + (name ? name : "") +
                             "\" (check TERM)");
  }
  set_term(screen_);
  if (tigetstr(const_cast<char*>("cup")) == nullptr ||
      tigetstr(const_cast<char*>("cup")) == reinterpret_cast<char*>(-1)) {
    // A terminal that cannot place the cursor cannot show the screen.
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    const char* name = term ? term : std::getenv("TERM");
    throw std::runtime_error(std::string("the terminal type \"") + (name ? name : "") +
                             "\" cannot place the cursor (check TERM)");
  }
  raw();  // Ctrl-C, Ctrl-S, Ctrl-Q, Ctrl-Z arrive as codes, not signals
  noecho();
  nonl();
  keypad(stdscr, FALSE);  // keys are decoded from the bytes, not by curses
  meta(stdscr, TRUE);
  intrflush(stdscr, FALSE);
  typeahead(-1);  // curses never looks at the input
  int colors = 0;
  if (has_colors()) {
    start_color();
    colors = COLORS;
  }
  rows_ = LINES;
  columns_ = COLS;
  caps_ = Capabilities::fromTerminfo(colors);
  // Without a margin glitch, writing the last column of the last line makes
  // the terminal scroll.
  lastCellScrolls_ = caps_.autoMargins && !caps_.marginGlitch;
  for (int b = 0; b < 256; ++b)
    appendUtf8(glyph_[b], cp866ToUnicode(static_cast<uint8_t>(b)));
}

// end() may still write, so the output FILE must outlive this object; the backend releases the
// display before its files.
Display::~Display() {
  end();
  if (screen_) delscreen(screen_);
}

void Display::send() {
  if (out_.empty()) return;
  std::fwrite(out_.data(), 1, out_.size(), out_file_);
  std::fflush(out_file_);
  out_.clear();
}

void Display::end() {
  if (ended_ || screen_ == nullptr) return;
  ended_ = true;
  // curses never drew, so it does not know what to undo.
  out_ += caps_.sgr0;
  out_ += caps_.cnorm;
  send();
  set_term(screen_);
  endwin();
}

void Display::resize(int rows, int columns) {
  if (rows <= 0 || columns <= 0) return;
  rows_ = rows;
  columns_ = columns;
  set_term(screen_);
  resizeterm(rows, columns);
  redraw();
}

void Display::forgetTerminalState() {
  termX_ = termY_ = 0;
  wrapPending_ = false;
  lookKnown_ = false;
  cursorVisible_ = -1;
}

// Sends nothing itself: the next show() clears the terminal and writes every cell.
void Display::redraw() {
  shadowValid_ = false;
  forgetTerminalState();
}

void Display::resume() {
  set_term(screen_);
  reset_prog_mode();
  redraw();
}

std::string Display::resetSequence() const {
  return caps_.sgr0 + caps_.cnorm + caps_.rmcup;
}

void Display::setLook(const Look& want) {
  out_ += caps_.lookChange(look_, lookKnown_, want);
  look_ = want;
  lookKnown_ = true;
}

std::string Display::moveBytes(int fromX, int fromY, int x, int y) const {
  if (fromX == x && fromY == y) return {};
  const std::string* best = &caps_.cup[(y - 1) * kScreenColumns + (x - 1)];
  auto consider = [&best](const std::string& s) {
    if (!s.empty() && s.size() < best->size()) best = &s;
  };
  if (x == 1 && y == 1) consider(caps_.home);
  if (fromX <= 0 || fromY <= 0) return *best;
  // Along the line: to the column, back a few, forward, to the start.
  std::string along;
  if (fromX != x) {
    const std::string* step = &caps_.hpa[x];
    auto shorter = [&step](const std::string& s) {
      if (!s.empty() && (step->empty() || s.size() < step->size())) step = &s;
    };
    if (x == 1) shorter(caps_.cr);
    std::string back;
    if (x > fromX) {
      shorter(caps_.cuf[x - fromX]);
    } else if (!caps_.cub1.empty() && fromX - x <= 4) {
      for (int i = x; i < fromX; ++i)
        back += caps_.cub1;
      shorter(back);
    }
    if (step->empty()) return *best;
    along = *step;
  }
  // Down or up first, the column kept, when the line differs.
  std::string way;
  if (fromY != y) {
    const std::string& lines = y > fromY ? caps_.down[y - fromY] : caps_.up[fromY - y];
    if (lines.empty()) return *best;
    way = lines;
  }
  way += along;
  return way.size() < best->size() ? way : *best;
}

void Display::moveTo(int x, int y) {
  if (termX_ == x && termY_ == y) return;
  const std::string move = moveBytes(termX_, termY_, x, y);
  if (termY_ == y && termX_ > 0 && x > termX_ && lookKnown_) {
    // Writing the cells in between again may be shorter still, when they
    // look the same in the terminal's look now.
    std::string again;
    bool alike = true;
    for (int i = termX_; alike && i < x && again.size() < move.size(); ++i) {
      const Cell& c = last_.at(i, y);
      alike = showsWanted(i, y) && looksAlike(c.ch, look_, c.ch, caps_.lookOf(c.attr));
      again += glyph_[c.ch];
    }
    if (alike && again.size() < move.size()) {
      for (int i = termX_; i < x; ++i)
        shown(i, y) = Shown{last_.at(i, y).ch, look_, true};
      out_ += again;
      termX_ = x;
      return;
    }
  }
  out_ += move;
  termX_ = x;
  termY_ = y;
  wrapPending_ = false;
}

void Display::putGlyph(int x, int y, uint8_t ch, const Look& look) {
  if (lastCellScrolls_ && x == columns_ && y == rows_) return;
  // After the last column the terminal puts the next character at the
  // start of the next line by itself.
  const bool wrapsHere = wrapPending_ && x == 1 && y == wrapRow_ + 1;
  if (!wrapsHere) moveTo(x, y);
  wrapPending_ = false;
  setLook(look);
  out_ += glyph_[ch];
  shown(x, y) = Shown{ch, look, true};
  if (x < columns_) {
    termX_ = x + 1;
    termY_ = y;
  } else {
    // At the right margin the terminal's cursor is not known any more.
    termX_ = termY_ = 0;
    wrapPending_ = caps_.autoMargins && caps_.marginGlitch && columns_ == kScreenColumns;
    wrapRow_ = y;
  }
}

bool Display::showsWanted(int x, int y) const {
  const Shown& s = shadow_[(y - 1) * kScreenColumns + (x - 1)];
  const Cell& c = last_.at(x, y);
  return s.known && looksAlike(s.ch, s.look, c.ch, caps_.lookOf(c.attr));
}

void Display::clearScreen() {
  Look cleared;
  // With bce a clear fills the screen with the current background: the one
  // most blanks of the picture have, when the terminal is just the screen
  // (a larger one would show that colour beside the screen too).
  if (caps_.backColorErase && caps_.colors >= 8 && rows_ == kScreenLines &&
      columns_ == kScreenColumns && !caps_.clear.empty()) {
    std::array<int, 8> blanks{};
    for (const Cell& c : last_.cells()) {
      const Look l = caps_.lookOf(c.attr);
      if (isBlankGlyph(c.ch) && !l.reverse && l.bg >= 0) ++blanks[l.bg];
    }
    const auto most = std::max_element(blanks.begin(), blanks.end());
    if (*most > 0) cleared.bg = static_cast<short>(most - blanks.begin());
  }
  out_ += caps_.sgr0;
  look_ = Look{};
  lookKnown_ = true;
  setLook(cleared);
  out_ += caps_.clear;
  termX_ = termY_ = caps_.clear.empty() ? 0 : 1;
  wrapPending_ = false;
  shadow_.fill(Shown{' ', Look{-1, caps_.eraseBackground(cleared)}, !caps_.clear.empty()});
}

void Display::paintBlanks(int x, int last, int runEnd, int next, int y, short bg) {
  // Any look with this background shows these blanks: keep the terminal's
  // when it has it, else the cheaper of the cell's own and the terminal's
  // with only the background changed.
  Look use = caps_.lookOf(last_.at(x, y).attr);
  if (lookKnown_ && !look_.reverse) {
    Look sameButBackground = look_;
    sameButBackground.bg = bg;
    if (caps_.lookChange(look_, true, sameButBackground).size() <=
        caps_.lookChange(look_, true, use).size())
      use = sameButBackground;
  }
  const std::string lookBytes = caps_.lookChange(look_, lookKnown_, use);
  const int n = last - x + 1;
  const bool canErase = caps_.eraseBackground(use) == bg && !use.reverse;
  // What follows: the cursor to the next change of the line, from where
  // each way leaves it.
  auto onTo = [&](int from) -> size_t {
    if (next == 0) return 0;
    if (from > kScreenColumns) return moveBytes(0, 0, next, y).size();
    return moveBytes(from, y, next, y).size();
  };
  const size_t writing = static_cast<size_t>(n) + onTo(last + 1);
  size_t best = writing;
  enum { Write, EraseChars, EraseLine } way = Write;
  const std::string& ech = caps_.ech[n];
  if (canErase && !ech.empty() && ech.size() + onTo(x) < best) {
    best = ech.size() + onTo(x);
    way = EraseChars;
  }
  // el also erases what lies beyond the screen on a wider terminal.
  if (canErase && runEnd == kScreenColumns && !caps_.el.empty() &&
      (columns_ == kScreenColumns || caps_.eraseBackground(use) < 0) && caps_.el.size() < best) {
    best = caps_.el.size();
    way = EraseLine;
  }
  if (way == Write) {
    for (int i = x; i <= last; ++i)
      putGlyph(i, y, ' ', use);
    return;
  }
  moveTo(x, y);
  out_ += lookBytes;
  look_ = use;
  lookKnown_ = true;
  const int end = way == EraseLine ? kScreenColumns : last;
  out_ += way == EraseLine ? caps_.el : ech;
  for (int i = x; i <= end; ++i)
    shown(i, y) = Shown{' ', Look{-1, caps_.eraseBackground(use)}, true};
}

void Display::paintLine(int y) {
  for (int x = 1; x <= kScreenColumns; ++x) {
    if (showsWanted(x, y)) continue;
    const Cell& c = last_.at(x, y);
    const Look look = caps_.lookOf(c.attr);
    if (!isBlankGlyph(c.ch) || look.reverse) {
      putGlyph(x, y, c.ch, look);
      continue;
    }
    // The run of blanks in this background from here, the last of them
    // that needs a change, and the next change after them.
    int runEnd = x, last = x;
    while (runEnd < kScreenColumns) {
      const Cell& n = last_.at(runEnd + 1, y);
      const Look l = caps_.lookOf(n.attr);
      if (!isBlankGlyph(n.ch) || l.reverse || l.bg != look.bg) break;
      ++runEnd;
      if (!showsWanted(runEnd, y)) last = runEnd;
    }
    int next = 0;
    for (int i = runEnd + 1; i <= kScreenColumns && next == 0; ++i)
      if (!showsWanted(i, y)) next = i;
    paintBlanks(x, last, runEnd, next, y, look.bg);
    x = last;
  }
}

void Display::setCursorVisible(bool on) {
  if (cursorVisible_ == static_cast<int>(on)) return;
  cursorVisible_ = on;
  out_ += on ? caps_.cnorm : caps_.civis;
}

void Display::placeCursor(int cursorX, int cursorY) {
  if (cursorX >= 1 && cursorX <= kScreenColumns && cursorY >= 1 && cursorY <= kScreenLines) {
    moveTo(cursorX, cursorY);
    setCursorVisible(true);
  } else {
    setCursorVisible(false);
  }
}

void Display::hold(const ScreenBuffer& screen, int cursorX, int cursorY) {
  // The backend passes lastScreen() back in after a resize, so screen may be last_ itself. Holding
  // again before show() replaces the earlier picture, which is then never sent.
  last_ = screen;
  lastCursorX_ = cursorX;
  lastCursorY_ = cursorY;
  holding_ = true;
}

void Display::present(const ScreenBuffer& screen, int cursorX, int cursorY) {
  hold(screen, cursorX, cursorY);
  show();
}

void Display::show() {
  holding_ = false;
  if (!bigEnough()) {
    showSizeMessage();
    return;
  }
  if (messageShown_) {
    messageShown_ = false;
    redraw();
  }
  if (!shadowValid_) {
    // Everything again, on a cleared screen.
    clearScreen();
    shadowValid_ = true;
  }
  for (int y = 1; y <= kScreenLines; ++y)
    paintLine(y);
  placeCursor(lastCursorX_, lastCursorY_);
  send();
}

void Display::showSizeMessage() {
  messageShown_ = true;
  shadowValid_ = false;
  const std::string size = std::to_string(columns_) + "×" + std::to_string(rows_);
  const std::string paragraphs[] = {
      "Нужен терминал не меньше 80×25 (сейчас " + size + "). Увеличьте окно.",
      "The terminal must be at least 80×25 (now " + size + "). Please enlarge the window.",
      "Ctrl-C — выход / quit."};
  std::vector<std::string> lines;
  for (const std::string& p : paragraphs) {
    if (!lines.empty()) lines.push_back("");
    for (std::string& l : wrapWords(p, std::max(columns_, 1)))
      lines.push_back(std::move(l));
  }
  out_ += caps_.sgr0;
  out_ += caps_.clear;
  lookKnown_ = true;
  look_ = Look{};
  set_term(screen_);
  const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
  for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows_; ++i) {
    if (lines[i].empty()) continue;
    const int length = static_cast<int>(orv::utf8Length(lines[i]));
    out_ += caps_.cursorTo(top + static_cast<int>(i), std::max(0, (columns_ - length) / 2));
    out_ += lines[i];
  }
  termX_ = termY_ = 0;
  wrapPending_ = false;
  setCursorVisible(false);
  send();
}

void Display::flush() {
  send();
}

void Display::ring() {
  out_ += caps_.bel;
  send();
}

}  // namespace orv::terminal
