// The text console of the suite: an 80x25 screen of code page 866 cells with
// the text-window API and the framed-window service the text-mode programs
// draw with. Everything here works on the in-memory screen; a backend
// (terminal or headless) shows it and supplies keys, tones and pauses.
//
// Coordinates follow the PC text-window convention: columns 1..80, lines
// 1..25 on the screen, and positions inside the current output region are
// 1-based and relative to its top-left corner.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenLines = 25;

// One character cell: a code page 866 byte and an attribute byte
// (foreground in bits 0-3, background in bits 4-6, bit 7 blink).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;
  friend bool operator==(const Cell&, const Cell&) = default;
};

class ScreenBuffer {
 public:
  ScreenBuffer() { cells_.fill(Cell{}); }
  // 1-based screen position; no bounds forgiveness: callers clip.
  Cell& at(int x, int y) { return cells_[(y - 1) * kScreenColumns + (x - 1)]; }
  const Cell& at(int x, int y) const { return cells_[(y - 1) * kScreenColumns + (x - 1)]; }
  const std::array<Cell, kScreenColumns * kScreenLines>& cells() const { return cells_; }

 private:
  std::array<Cell, kScreenColumns * kScreenLines> cells_;
};

// PC text modes the programs query and select.
enum class VideoMode : int { BW80 = 2, CO80 = 3, Mono = 7 };

// A key as the PC keyboard delivers it: a character code, or 0 with the scan
// code of an extended key (F-keys, arrows, Alt+letter, ...).
struct PcKey {
  uint8_t ch = 0;
  uint8_t scan = 0;
  friend bool operator==(const PcKey&, const PcKey&) = default;
};

// What the backend is asked to do besides showing the screen. The headless
// backend records these; the terminal backend performs them.
struct SoundEvent {
  enum Kind { ToneOn, ToneOff, Pause } kind;
  int value;  // Hz for ToneOn, milliseconds for Pause, 0 for ToneOff
  friend bool operator==(const SoundEvent&, const SoundEvent&) = default;
};

// Thrown by the headless backend when its key script has run out, so that a
// program under test unwinds and ends cleanly. Deliberately not a
// std::exception: a program's own catch-all for errors does not stop it.
struct ScriptEnded {
  const char* what() const noexcept { return "the key script has run out"; }
};

class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Bring the visible screen up to date with `screen`, cursor included.
  virtual void present(const ScreenBuffer& screen, int cursorX, int cursorY) = 0;
  // Block until a key arrives. The headless backend ends the program (by
  // throwing ScriptEnded) when its script has run out.
  virtual PcKey readKey() = 0;
  // True when a key is waiting; never blocks.
  virtual bool keyWaiting() = 0;
  // Block until a key is waiting, without taking it. The headless backend
  // ends the program (ScriptEnded) when its script has run out. The default
  // polls keyWaiting, for a backend that has nothing better.
  virtual void waitKey() {
    while (!keyWaiting()) {
    }
  }
  // Discard every waiting key (the PC's keyboard-buffer flush).
  virtual void flushKeys() = 0;
  virtual void sound(const SoundEvent& event) = 0;
  // Draw the whole visible screen again at the next present, whatever the
  // terminal shows now (another program may have written over it). The
  // default does nothing, for a backend whose screen nobody else can touch.
  virtual void repaint() {}
};

// State of a text window: the output region (screen coordinates, inclusive),
// the cursor inside it and the text attribute.
struct WindowState {
  int left = 1, top = 1, right = kScreenColumns, bottom = kScreenLines;
  int cursorX = 1, cursorY = 1;  // relative to the region
  uint8_t attr = 0x07;
};

// Eight frame characters in the order top-left, top, top-right, left,
// right, bottom-left, bottom, bottom-right (code page 866 bytes).
using FrameChars = std::array<uint8_t, 8>;
extern const FrameChars kSingleFrame;  // ┌─┐││└─┘
extern const FrameChars kDoubleFrame;  // ╔═╗║║╚═╝

// A framed window opened over a rectangle. It owns what it covers, so that
// closing it puts the screen back as it was.
struct FramedWindow {
  int x1 = 1, y1 = 1, x2 = kScreenColumns, y2 = kScreenLines;  // frame corners
  WindowState saved;                 // the window state in force when it was opened
  std::vector<Cell> under;           // the screen cells it covers, row by row
  WindowState state;                 // its own state (inner region, cursor, attr)
  FramedWindow* previous = nullptr;  // the framed window current when it was opened
};
using WindowHandle = FramedWindow*;

class Console {
 public:
  explicit Console(std::unique_ptr<ConsoleBackend> backend);
  ~Console();

  ConsoleBackend& backend() { return *backend_; }
  const ScreenBuffer& screen() const { return screen_; }

  // --- video mode ------------------------------------------------------------
  VideoMode videoMode() const { return mode_; }
  // Clears the screen in attribute 7 and resets the window to the whole
  // screen, cursor (1,1), attribute 7. Open framed windows stay open (their
  // handles stay valid) but none is current.
  void setVideoMode(VideoMode mode);
  // The start-up of a text-mode program: an 80-column text mode in force
  // (CO80, BW80 or Mono) stays, untouched; any other selects CO80 as
  // setVideoMode does.
  void startTextMode();
  // True in the colour text mode (CO80), where frames and titles have colours.
  bool colourMode() const { return mode_ == VideoMode::CO80; }

  // --- text window -------------------------------------------------------------
  // Output region in screen coordinates; ignored when the corners are invalid.
  // The cursor goes to (1,1) of the new region.
  void window(int x1, int y1, int x2, int y2);
  const WindowState& state() const { return state_; }
  void gotoXY(int x, int y);  // ignored outside the region
  int whereX() const { return state_.cursorX; }
  int whereY() const { return state_.cursorY; }
  int windowWidth() const { return state_.right - state_.left + 1; }
  int windowHeight() const { return state_.bottom - state_.top + 1; }

  void clrScr();   // fills the region with blanks in the current attribute
  void clrEol();   // from the cursor to the end of its line
  void insLine();  // inserts a blank line at the cursor line; the last line is lost
  void delLine();  // deletes the cursor line; a blank line enters at the bottom

  uint8_t textAttr() const { return state_.attr; }
  void setTextAttr(uint8_t attr) { state_.attr = attr; }
  void textColor(int color);       // foreground 0..15 (16+ sets blink)
  void textBackground(int color);  // background 0..7

  // Writes code page 866 bytes at the cursor with the wrap and scroll of a
  // text window. CR, LF, BS and BEL act as control codes (CR to column 1, LF
  // one line down with scroll, BS one column left without erasing, BEL a
  // tone of kBellHz for kBellMs); every other byte is shown as its glyph.
  // Writing the last column of a line moves the cursor to the next line at
  // once, scrolling the region when it was the last line.
  static constexpr int kBellHz = 800;
  static constexpr int kBellMs = 50;
  void write(std::string_view cp866);
  void writeLn(std::string_view cp866 = {});
  // Writes one glyph without interpreting control codes (frames, arrows).
  void putGlyph(uint8_t ch);

  // Writes glyphs at (x, y) of the region in the current attribute, cut at
  // the region's edges: no wrap, no scroll, no control codes. The cursor goes
  // to the column after the text when that lies inside the region. Returns
  // that column. For fields and cells that must never move the window.
  int writeCut(int x, int y, std::string_view cp866);

  // Direct cell access for screens that draw outside the text-window model.
  void putCell(int screenX, int screenY, Cell cell);

  // --- framed windows ---------------------------------------------------------
  // Longest title a frame carries.
  static constexpr int kMaxTitle = 63;
  // First column of a title of `length` characters (already cut) in the top
  // border of a frame from column x1 to x2: x1 + (width - length) / 2, with
  // width = x2 - x1 + 1 and integer division. A title of the full inner width
  // (width - 2) therefore starts right after the corner.
  static constexpr int titleStart(int x1, int x2, int length) {
    return x1 + ((x2 - x1 + 1) - length) / 2;
  }
  // Saves the window state and the cells under the rectangle, draws `frame`
  // in `frameAttr` with `title` in `titleAttr` centred in the top border (cut
  // to kMaxTitle characters and to the frame width less the two corners),
  // and makes the inner area the current region with the cursor at (1,1);
  // the text attribute stays as it was. The inner area is not cleared. A
  // rectangle reaching off the screen is cut to it; one too small to have an
  // inner area becomes the region itself. The state of the framed window that
  // was current is kept in its handle. The handle stays valid until
  // closeWindow.
  WindowHandle openWindow(int x1, int y1, int x2, int y2, std::string_view title, uint8_t titleAttr,
                          uint8_t frameAttr, const FrameChars& frame = kSingleFrame);
  // Draws the frame and title of `w` again (for a new title or frame style)
  // without touching its inner area or the current window.
  void frameWindow(WindowHandle w, std::string_view title, uint8_t titleAttr, uint8_t frameAttr,
                   const FrameChars& frame);
  // Makes `w` current: the state of the current framed window is kept in its
  // handle, and the region, cursor and attribute of `w` come back.
  void selectWindow(WindowHandle w);
  WindowHandle currentWindow() const { return current_; }
  // Restores what `w` covered. When `w` is current, the state in force when it
  // was opened comes back and the framed window current then (if still open)
  // is current again; closing a window that is not current leaves the current
  // state alone. The handle is invalid afterwards.
  void closeWindow(WindowHandle w);

  // --- keyboard ------------------------------------------------------------------
  // The PC two-byte read: a character code, or 0 followed (on the next call)
  // by the scan code of an extended key. Shows the screen first.
  uint8_t readKey();
  // True when a key (or the second byte of an extended key) is waiting.
  // Shows the screen first, so that a loop polling it animates.
  bool keyPressed();
  // Blocks until a key is waiting and leaves it unread (the PC's "wait for
  // a key, keep it in the buffer"). Shows the screen first. Pauses play no
  // part, so --fast does not turn it into a busy loop.
  void waitKey();
  // Drops the keys waiting in the backend (not the second byte of an
  // extended key whose 0 was already read).
  void flushKeys();
  void setCheckBreak(bool on) { checkBreak_ = on; }  // Ctrl-Break never stops us
  bool checkBreak() const { return checkBreak_; }

  // --- sound and time ------------------------------------------------------------
  void soundOn(int hz);
  void soundOff();
  void delay(int ms);
  // tone(hz, ms): sound, delay, no sound; the usual beep.
  void tone(int hz, int ms);

  // Pushes the screen to the backend now (readKey and delay do it anyway).
  void refresh();
  // Draws the whole screen again, now, after something outside the program
  // (a command it ran) may have written over it.
  void repaint();

 private:
  void drawFrame(const FramedWindow& w, std::string_view title, uint8_t titleAttr,
                 uint8_t frameAttr, const FrameChars& frame);
  void scrollUp();
  void lineFeed();
  Cell blank() const { return Cell{' ', state_.attr}; }

  std::unique_ptr<ConsoleBackend> backend_;
  ScreenBuffer screen_;
  WindowState state_;
  VideoMode mode_ = VideoMode::CO80;
  bool checkBreak_ = true;
  int pendingScan_ = -1;  // second byte of an extended key, once the 0 is read
  WindowHandle current_ = nullptr;
  std::deque<std::unique_ptr<FramedWindow>> windows_;
};

// The console of the running program. Text-mode programs are written as
// procedures over global state, as they always were; they reach the screen
// through this. Set by the program runner (and by the test harness).
// con() throws std::logic_error when no console is set.
Console& con();
Console* currentConsole();  // nullptr when none is set
void setCurrentConsole(Console* console);

}  // namespace orv
