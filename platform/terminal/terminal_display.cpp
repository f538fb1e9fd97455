/*
 * Draws the console's cells on a terminal by building the escape sequences itself; curses only
 * sets the terminal up, reads its capabilities and restores it at the end. A picture is stored by
 * hold() and drawn by show(), which compares it with shadow_, the copy of what the terminal
 * already shows, and writes the differing cells. Bytes gather in out_ until send() writes them in
 * one go. The tracked cursor position, look and cursor visibility let the code leave out sequences
 * that would change nothing, so whatever disturbs the terminal must reset them through redraw() or
 * forgetTerminalState().
 */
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

// tigetstr returns null for an absent capability and -1 for a name that is no string capability.
// Both become an empty string, which callers take as "not available".
std::string capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return s;
}

// A parameterised capability with its parameters filled in.
std::string withParameters(const std::string& cap, int a, int b = 0) {
  if (cap.empty()) return {};
  // tiparm may reuse its result buffer on the next call, so the result is copied into a string at
  // once.
  const char* s = tiparm(cap.c_str(), a, b);
  return s ? s : "";
}

// Splits `text` (UTF-8) into lines of at most `width` characters at spaces.
std::vector<std::string> wrapWords(const std::string& text, int width) {
  // Lengths count characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are skipped, so "×"
  // counts as one. A word longer than the width is not split but gets a line of its own.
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

Display::Display(FILE* out, FILE* in, const char* term) : out_file_(out) {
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
    // The destructor does not run when a constructor throws, so the screen is freed here.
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
  if (has_colors()) {
    start_color();
    colors_ = COLORS;
  }
  rows_ = LINES;
  columns_ = COLS;

  sgr0_ = capability("sgr0");
  bold_ = capability("bold");
  blink_ = capability("blink");
  rev_ = capability("rev");
  clear_ = capability("clear");
  civis_ = capability("civis");
  cnorm_ = capability("cnorm");
  cr_ = capability("cr");
  cub1_ = capability("cub1");
  home_ = capability("home");
  bell_ = capability("bel");
  if (bell_.empty()) bell_ = "\a";
  const std::string setaf = capability("setaf");
  const std::string setab = capability("setab");
  if (setaf.empty() || setab.empty()) colors_ = 0;  // only the old setf/setb: no colours
  if (colors_ >= 8) {
    // With 8 colours only entries 0 to 7 are filled and lookOf() shows bright colours as bold;
    // from 16 on, entries 8 to 15 hold the bright ones. Backgrounds need 8 entries, as the
    // attribute has three bits for them.
    for (int c = 0; c < std::min(colors_, 16); ++c)
      setaf_[c] = withParameters(setaf, c);
    for (int c = 0; c < 8; ++c)
      setab_[c] = withParameters(setab, c);
  }
  const std::string cup = capability("cup");
  cup_.resize(kScreenColumns * kScreenLines);
  // Cells count from 1 but cup counts from 0, hence the -1 on both. Each sequence is built once
  // here, so that moveTo() only has to compare lengths.
  for (int y = 1; y <= kScreenLines; ++y)
    for (int x = 1; x <= kScreenColumns; ++x)
      cup_[(y - 1) * kScreenColumns + (x - 1)] = withParameters(cup, y - 1, x - 1);
  const std::string hpa = capability("hpa");
  const std::string cuf = capability("cuf");
  for (int n = 1; n <= kScreenColumns; ++n) {
    // hpa takes an absolute column counted from 0, cuf a distance; so hpa_ is indexed by target
    // column and cuf_ by the gap.
    if (!hpa.empty()) hpa_[n] = withParameters(hpa, n - 1);
    if (!cuf.empty()) cuf_[n] = withParameters(cuf, n);
  }
  if (cuf_[1].empty() || capability("cuf1").size() < cuf_[1].size()) cuf_[1] = capability("cuf1");
  // Without a margin glitch, writing the last column of the last line makes
  // the terminal scroll.
  lastCellScrolls_ =
      tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) <= 0;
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
  // The backend calls end() on shutdown and the destructor calls it again; the second call must
  // send nothing.
  if (ended_ || screen_ == nullptr) return;
  ended_ = true;
  // curses never drew, so it does not know what to undo.
  out_ += sgr0_;
  out_ += cnorm_;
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
  // Real positions start at 1, so 0 means unknown. -1 equals neither true nor false, so the next
  // setCursorVisible() is sure to send its sequence.
  termX_ = termY_ = 0;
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
  return capability("sgr0") + capability("cnorm") + capability("rmcup");
}

// Low four bits are the foreground, the next three the background, the top bit blink. Example:
// 0x1E is foreground 14 on background 1; with 16 colours that gives curses colour 3 + 8 = 11 on 4,
// with 8 colours bold 3 on 4.
Display::Look Display::lookOf(uint8_t attr) const {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  Look look;
  if (colors_ >= 8) {
    look.fg = kCursesColor[fg & 7];
    if (fg & 8) {
      if (colors_ >= 16) {
        look.fg = static_cast<short>(look.fg + 8);
      } else {
        look.bold = true;
      }
    }
    look.bg = kCursesColor[bg];
  } else {
    // No colours: light on dark is normal, a lighter background reverse.
    look.reverse = bg != 0;
    look.bold = (fg & 8) != 0;
  }
  look.blink = (attr & 0x80) != 0;
  return look;
}

void Display::setLook(const Look& want) {
  if (lookKnown_ && want == look_) return;
  Look now = look_;
  // Bold, blink and reverse go off only with everything else.
  if (!lookKnown_ || (now.bold && !want.bold) || (now.blink && !want.blink) ||
      (now.reverse && !want.reverse)) {
    out_ += sgr0_;
    // sgr0 drops the colours too, so the comparison below starts again from a default look and
    // sends what is needed.
    now = Look{};
  }
  if (want.bold && !now.bold) out_ += bold_;
  if (want.blink && !now.blink) out_ += blink_;
  if (want.reverse && !now.reverse) out_ += rev_;
  if (want.fg >= 0 && want.fg != now.fg) out_ += setaf_[want.fg];
  if (want.bg >= 0 && want.bg != now.bg) out_ += setab_[want.bg];
  look_ = want;
  lookKnown_ = true;
}

void Display::moveTo(int x, int y) {
  if (termX_ == x && termY_ == y) return;
  const std::string* best = &cup_[(y - 1) * kScreenColumns + (x - 1)];
  // Declared out here because best may point to it until the final append.
  std::string back;
  auto consider = [&best](const std::string& s) {
    if (!s.empty() && s.size() < best->size()) best = &s;
  };
  if (x == 1 && y == 1) consider(home_);
  // Relative moves need a known column on the same line; otherwise only cup or home will do.
  if (termY_ == y && termX_ > 0) {
    consider(hpa_[x]);
    if (x == 1) consider(cr_);
    if (x > termX_ && x - termX_ <= kScreenColumns) {
      const int gap = x - termX_;
      consider(cuf_[gap]);
      // Writing the cells in between again may be shorter still, when they
      // look as the terminal's attribute now is.
      std::string again;
      // The shadow must be valid, or the rewritten cells could differ from the screen. Example:
      // from column 5 to 8, ESC [ 3 C takes four bytes, while three ASCII cells take three and
      // win.
      bool same = lookKnown_ && shadowValid_;
      for (int i = termX_; same && i < x && again.size() < best->size(); ++i) {
        const Cell& c = shadow_.at(i, y);
        same = lookOf(c.attr) == look_;
        again += glyph_[c.ch];
      }
      if (same && again.size() < best->size()) {
        out_ += again;
        termX_ = x;
        return;
      }
    } else if (x < termX_ && !cub1_.empty() && termX_ - x <= 4) {
      for (int i = x; i < termX_; ++i)
        back += cub1_;
      consider(back);
    }
  }
  out_ += *best;
  termX_ = x;
  termY_ = y;
}

void Display::putCell(int x, int y, const Cell& cell) {
  if (lastCellScrolls_ && x == columns_ && y == rows_) return;
  moveTo(x, y);
  setLook(lookOf(cell.attr));
  out_ += glyph_[cell.ch];
  // At the right margin the terminal's cursor is not known any more.
  termX_ = x < columns_ ? x + 1 : 0;
}

void Display::setCursorVisible(bool on) {
  if (cursorVisible_ == static_cast<int>(on)) return;
  cursorVisible_ = on;
  out_ += on ? cnorm_ : civis_;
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
  // The size message has overwritten the picture, so cell differences would mean nothing.
  if (messageShown_) {
    messageShown_ = false;
    redraw();
  }
  if (!shadowValid_) {
    // Everything again, on a screen cleared in the terminal's own colours.
    out_ += sgr0_;
    look_ = Look{};
    lookKnown_ = true;
    out_ += clear_;
    // Clearing also homes the cursor, to 1,1 here; without a clear sequence its place stays
    // unknown.
    termX_ = termY_ = clear_.empty() ? 0 : 1;
  }
  for (int y = 1; y <= kScreenLines; ++y) {
    for (int x = 1; x <= kScreenColumns; ++x) {
      const Cell& c = last_.at(x, y);
      Cell& s = shadow_.at(x, y);
      if (shadowValid_ && c == s) continue;
      s = c;
      putCell(x, y, c);
    }
  }
  shadowValid_ = true;
  // Comes after the cells, since writing them moves the cursor.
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
  out_ += sgr0_;
  out_ += clear_;
  lookKnown_ = true;
  look_ = Look{};
  set_term(screen_);
  const std::string cup = capability("cup");
  // Centres the block: 5 lines on 10 rows start at row 2, counted from 0. Lines that don't fit
  // below are left out.
  const int top = std::max(0, (rows_ - static_cast<int>(lines.size())) / 2);
  for (size_t i = 0; i < lines.size() && top + static_cast<int>(i) < rows_; ++i) {
    if (lines[i].empty()) continue;
    int length = 0;
    for (unsigned char c : lines[i])
      length += (c & 0xC0) != 0x80;
    // cup_ covers only the console's own cells, while a terminal too low may still be wider than
    // that, so the position is worked out here.
    out_ += withParameters(cup, top + static_cast<int>(i), std::max(0, (columns_ - length) / 2));
    out_ += lines[i];
  }
  termX_ = termY_ = 0;
  setCursorVisible(false);
  send();
}

void Display::flush() {
  send();
}

void Display::ring() {
  out_ += bell_;
  send();
}

}  // namespace orv::terminal
