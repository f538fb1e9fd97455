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

// PC colour number -> curses colour (PC blue is 1, curses blue is 4).
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

std::string capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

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
    int wordLength = 0;
    for (unsigned char c : word)
      wordLength += (c & 0xC0) != 0x80;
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

Display::Display(FILE* out, FILE* in, const char* term) {
  std::memset(pairs_, 0, sizeof pairs_);
  screen_ = newterm(term, out, in);
  if (screen_ == nullptr) {
    const char* name = term ? term : std::getenv("TERM");
    throw std::runtime_error(std::string("cannot use the terminal type \"") + (name ? name : "") +
                             "\" (check TERM)");
  }
  set_term(screen_);
  if (capability("cup").empty()) {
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
  leaveok(stdscr, FALSE);
  scrollok(stdscr, FALSE);
  if (has_colors()) {
    start_color();
    colors_ = COLORS;
  }
  rows_ = LINES;
  columns_ = COLS;
}

Display::~Display() {
  end();
  if (screen_) delscreen(screen_);
}

void Display::end() {
  if (ended_ || screen_ == nullptr) return;
  ended_ = true;
  set_term(screen_);
  endwin();
}

void Display::resize(int rows, int columns) {
  if (rows <= 0 || columns <= 0) return;
  rows_ = rows;
  columns_ = columns;
  resizeterm(rows, columns);
  redraw();
}

void Display::redraw() {
  shadowValid_ = false;
  clearok(curscr, TRUE);
  erase();
}

void Display::resume() {
  reset_prog_mode();
  redraw();
}

std::string Display::resetSequence() const {
  return capability("sgr0") + capability("cnorm") + capability("rmcup");
}

short Display::pairFor(short fg, short bg) {
  short& p = pairs_[fg & 15][bg & 7];
  if (p == 0) {
    if (nextPair_ < COLOR_PAIRS && nextPair_ < 32767) {
      p = nextPair_++;
      init_pair(p, fg, bg);
    } else {
      // No pair left: the nearest one with the same background, if any.
      for (int f = 0; f < 16 && p == 0; ++f)
        p = pairs_[f][bg & 7];
    }
  }
  return p;
}

void Display::drawCell(int x, int y, const Cell& cell) {
  const int fg = cell.attr & 0x0F;
  const int bg = (cell.attr >> 4) & 0x07;
  attr_t attrs = A_NORMAL;
  short pair = 0;
  if (colors_ >= 8) {
    short cfg = kCursesColor[fg & 7];
    if (fg & 8) {
      if (colors_ >= 16) {
        cfg = static_cast<short>(cfg + 8);
      } else {
        attrs |= A_BOLD;
      }
    }
    pair = pairFor(cfg, kCursesColor[bg]);
  } else {
    // No colours: light on dark is normal, a lighter background reverse.
    if (bg != 0) attrs |= A_REVERSE;
    if (fg & 8) attrs |= A_BOLD;
  }
  if (cell.attr & 0x80) attrs |= A_BLINK;
  wchar_t text[2] = {static_cast<wchar_t>(cp866ToUnicode(cell.ch)), L'\0'};
  cchar_t cc;
  setcchar(&cc, text, attrs, pair, nullptr);
  mvadd_wch(y - 1, x - 1, &cc);
}

void Display::setCursorVisible(bool on) {
  if (cursorVisible_ == static_cast<int>(on)) return;
  cursorVisible_ = on;
  curs_set(on ? 1 : 0);
}

void Display::placeCursor(int cursorX, int cursorY) {
  if (cursorX >= 1 && cursorX <= kScreenColumns && cursorY >= 1 && cursorY <= kScreenLines) {
    move(cursorY - 1, cursorX - 1);
    setCursorVisible(true);
  } else {
    setCursorVisible(false);
  }
}

void Display::present(const ScreenBuffer& screen, int cursorX, int cursorY) {
  last_ = screen;
  lastCursorX_ = cursorX;
  lastCursorY_ = cursorY;
  if (!bigEnough()) {
    showSizeMessage();
    return;
  }
  if (messageShown_) {
    messageShown_ = false;
    redraw();
  }
  for (int y = 1; y <= kScreenLines; ++y) {
    for (int x = 1; x <= kScreenColumns; ++x) {
      const Cell& c = screen.at(x, y);
      Cell& s = shadow_.at(x, y);
      if (shadowValid_ && c == s) continue;
      drawCell(x, y, c);
      s = c;
    }
  }
  shadowValid_ = true;
  placeCursor(cursorX, cursorY);
  wnoutrefresh(stdscr);
  doupdate();
}

void Display::showSizeMessage() {
  messageShown_ = true;
  shadowValid_ = false;
  erase();
  attrset(A_NORMAL);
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
  const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
  for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows_; ++i) {
    int length = 0;
    for (unsigned char c : lines[i])
      length += (c & 0xC0) != 0x80;
    mvaddstr(top + static_cast<int>(i), std::max(0, (columns_ - length) / 2), lines[i].c_str());
  }
  setCursorVisible(false);
  wnoutrefresh(stdscr);
  doupdate();
}

void Display::flush() {
  doupdate();
}

void Display::ring() {
  beep();
}

}  // namespace orv::terminal
