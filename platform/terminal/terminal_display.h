// The screen side of the terminal backend: an ncursesw screen that shows
// the 80x25 console buffer in UTF-8 and PC colours. A shadow copy of what
// was last drawn keeps unchanged cells from being touched at all, and
// ncurses sends only what changed on the terminal.
#pragma once

#include <cstdio>
#include <string>

#include "platform/console.h"

struct screen;

namespace orv::terminal {

class Display {
 public:
  // Starts ncurses on `out`/`in` (terminal type `term`, or $TERM when null).
  // Throws std::runtime_error when the terminal type cannot be used.
  Display(FILE* out, FILE* in, const char* term);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The terminal's size changed (or is first known).
  void resize(int rows, int columns);
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  bool bigEnough() const { return rows_ >= kScreenLines && columns_ >= kScreenColumns; }
  bool brightColors() const { return colors_ >= 16; }

  // Shows `screen` (when the terminal is big enough) with the cursor at the
  // 1-based screen position; a cursor outside the screen is hidden.
  void present(const ScreenBuffer& screen, int cursorX, int cursorY);
  // The message for a terminal that is too small.
  void showSizeMessage();
  // Draws everything again (after a resize or a return from a stop).
  void redraw();
  // Back from a stop: the terminal modes again, then everything redrawn.
  void resume();
  void flush();
  void ring();  // the terminal bell

  // What the program showed last, for the final screen.
  const ScreenBuffer& lastScreen() const { return last_; }
  int lastCursorX() const { return lastCursorX_; }
  int lastCursorY() const { return lastCursorY_; }

  // What puts the terminal back after a crash: attributes off, cursor on,
  // the normal screen back.
  std::string resetSequence() const;

  // Ends ncurses (endwin): the terminal modes and the normal screen are
  // back. Safe to call twice.
  void end();

 private:
  void drawCell(int x, int y, const Cell& cell);
  void placeCursor(int cursorX, int cursorY);
  short pairFor(short fg, short bg);
  void setCursorVisible(bool on);

  screen* screen_ = nullptr;
  bool ended_ = false;
  int rows_ = 0, columns_ = 0;
  int colors_ = 0;
  ScreenBuffer last_;
  int lastCursorX_ = 1, lastCursorY_ = 1;
  ScreenBuffer shadow_;
  bool shadowValid_ = false;
  bool messageShown_ = false;
  int cursorVisible_ = -1;  // unknown
  short pairs_[16][8];      // colour pair of (curses foreground, curses background); 0 = none yet
  short nextPair_ = 1;
};

}  // namespace orv::terminal
