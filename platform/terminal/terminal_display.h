// The screen side of the terminal backend: shows the 80x25 console buffer in
// UTF-8 and PC colours. ncursesw sets the terminal up (modes, the alternate
// screen, the terminal's capabilities) and puts it back at the end; the
// picture itself is written here, from a shadow copy of what the terminal
// shows: only the cells that changed are sent, with the shortest cursor
// move that reaches them, and an attribute is set only when the next cell
// needs it (the terminal keeps the last one between updates).
#pragma once

#include <array>
#include <cstdio>
#include <string>

#include "platform/console.h"
#include "platform/terminal/terminal_capabilities.h"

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
  bool brightColors() const { return caps_.colors >= 16; }
  const Capabilities& capabilities() const { return caps_; }

  // Shows `screen` (when the terminal is big enough) with the cursor at the
  // 1-based screen position; a cursor outside the screen is hidden.
  // present() is hold() followed by show().
  void present(const ScreenBuffer& screen, int cursorX, int cursorY);
  // Takes `screen` as the program's picture without sending anything.
  void hold(const ScreenBuffer& screen, int cursorX, int cursorY);
  // Sends what the held picture changes on the terminal (when big enough).
  void show();
  // True when a held picture has not been shown yet.
  bool holding() const { return holding_; }
  // The message for a terminal that is too small.
  void showSizeMessage();
  // Draws everything again at the next show (after a resize or a stop).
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

  // Ends ncurses (endwin) after attributes off and the cursor on: the
  // terminal modes and the normal screen are back. Safe to call twice.
  void end();

 private:
  // What one cell of the terminal shows; not `known` until it has been
  // written or erased since the terminal was last cleared.
  struct Shown {
    uint8_t ch = ' ';
    Look look;
    bool known = false;
  };
  Shown& shown(int x, int y) { return shadow_[(y - 1) * kScreenColumns + (x - 1)]; }
  // True when the terminal shows cell (x, y) of the held picture already.
  bool showsWanted(int x, int y) const;

  void clearScreen();  // clear, in the background most blanks of the picture have
  void paintLine(int y);
  // Blanks of background `bg` from x to `last`, within a run of such blanks
  // of the picture that ends at `runEnd`; `next` is the next cell of the
  // line to change after them (0 for none).
  void paintBlanks(int x, int last, int runEnd, int next, int y, short bg);
  void setLook(const Look& want);
  // The bytes of the shortest cursor move from (fromX, fromY) (0: not
  // known) to (x, y), without writing cells again.
  std::string moveBytes(int fromX, int fromY, int x, int y) const;
  void moveTo(int x, int y);  // 1-based terminal position
  void putGlyph(int x, int y, uint8_t ch, const Look& look);
  void placeCursor(int cursorX, int cursorY);
  void setCursorVisible(bool on);
  void forgetTerminalState();
  void send();  // writes out_ to the terminal

  screen* screen_ = nullptr;
  FILE* out_file_ = nullptr;
  bool ended_ = false;
  int rows_ = 0, columns_ = 0;
  bool lastCellScrolls_ = false;  // writing the bottom-right cell scrolls the terminal
  Capabilities caps_;

  // The program's picture.
  ScreenBuffer last_;
  int lastCursorX_ = 1, lastCursorY_ = 1;
  bool holding_ = false;

  // What the terminal shows (valid after a first clear).
  std::array<Shown, kScreenColumns * kScreenLines> shadow_;
  bool shadowValid_ = false;
  bool messageShown_ = false;
  int termX_ = 0, termY_ = 0;  // the terminal's cursor; 0 = not known
  // After the last column of line wrapRow_ on a terminal exactly 80 wide
  // with the margin glitch, the next character goes to column 1 below.
  bool wrapPending_ = false;
  int wrapRow_ = 0;
  Look look_;
  bool lookKnown_ = false;
  int cursorVisible_ = -1;  // unknown

  std::array<std::string, 256> glyph_;  // UTF-8 of each code page 866 byte

  std::string out_;  // bytes of the update under way
};

}  // namespace orv::terminal
