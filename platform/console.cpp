/*
 * Keeps a text screen in memory and hands it to a backend that displays it and supplies keys and
 * sound. Writing and clearing change only screen_, by way of state_, which holds the active
 * region, its cursor and the colour attribute; refresh then presents the result. Reading or
 * awaiting a key and pausing refresh first, so earlier output is visible by then. Each framed
 * window keeps a state of its own, which openWindow, selectWindow and closeWindow exchange with
 * state_. Cursor positions count from 1 within the region, while window, openWindow and putCell
 * take screen coordinates.
 */
#include "platform/console.h"

#include <algorithm>
#include <stdexcept>

namespace orv {

// Code page 866 codes in the order drawFrame indexes them: top left, top, top right, left, right,
// bottom left, bottom, bottom right.
const FrameChars kSingleFrame = {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9};
const FrameChars kDoubleFrame = {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC};

namespace {

// A plain pointer that owns nothing; the destructor of the console it points to resets it.
Console* gConsole = nullptr;

// Coordinates count from 1 and both corners are included, so a single cell is a valid rectangle.
bool validRect(int x1, int y1, int x2, int y2) {
  return x1 >= 1 && y1 >= 1 && x2 <= kScreenColumns && y2 <= kScreenLines && x1 <= x2 && y1 <= y2;
}

}  // namespace

// For code that cannot go on without a console; currentConsole returns null instead of throwing.
Console& con() {
  if (gConsole == nullptr) throw std::logic_error("no console is set up");
  return *gConsole;
}

Console* currentConsole() {
  return gConsole;
}

void setCurrentConsole(Console* console) {
  gConsole = console;
}

Console::Console(std::unique_ptr<ConsoleBackend> backend) : backend_(std::move(backend)) {}

Console::~Console() {
  // Another console may have been made current meanwhile, and that one must stay.
  if (gConsole == this) gConsole = nullptr;
}

// --- video mode ------------------------------------------------------------------

void Console::setVideoMode(VideoMode mode) {
  mode_ = mode;
  // The state is reset before clrScr, because clrScr blanks the region that state_ describes.
  state_ = WindowState{};
  current_ = nullptr;
  clrScr();
}

// A text mode already set is kept with its screen contents; switching to CO80 would clear them.
void Console::startTextMode() {
  if (mode_ != VideoMode::CO80 && mode_ != VideoMode::BW80 && mode_ != VideoMode::Mono)
    setVideoMode(VideoMode::CO80);
}

// --- text window -------------------------------------------------------------------

void Console::window(int x1, int y1, int x2, int y2) {
  // An invalid rectangle leaves region and cursor as they were. The attribute is kept in either
  // case.
  if (!validRect(x1, y1, x2, y2)) return;
  state_.left = x1;
  state_.top = y1;
  state_.right = x2;
  state_.bottom = y2;
  state_.cursorX = 1;
  state_.cursorY = 1;
}

void Console::gotoXY(int x, int y) {
  if (x < 1 || y < 1 || x > windowWidth() || y > windowHeight()) return;
  state_.cursorX = x;
  state_.cursorY = y;
}

void Console::clrScr() {
  for (int y = state_.top; y <= state_.bottom; ++y)
    for (int x = state_.left; x <= state_.right; ++x)
      screen_.at(x, y) = blank();
  state_.cursorX = 1;
  state_.cursorY = 1;
}

void Console::clrEol() {
  // Region to screen: with top 5 and cursorY 3 the row is 5 + 3 - 1 = 7. The cursor itself does
  // not move.
  const int y = state_.top + state_.cursorY - 1;
  for (int x = state_.left + state_.cursorX - 1; x <= state_.right; ++x)
    screen_.at(x, y) = blank();
}

void Console::insLine() {
  const int from = state_.top + state_.cursorY - 1;
  // Runs from the bottom up so that each row is copied before it is overwritten; the region's last
  // row is lost.
  for (int y = state_.bottom; y > from; --y)
    for (int x = state_.left; x <= state_.right; ++x)
      screen_.at(x, y) = screen_.at(x, y - 1);
  for (int x = state_.left; x <= state_.right; ++x)
    screen_.at(x, from) = blank();
}

void Console::delLine() {
  const int from = state_.top + state_.cursorY - 1;
  // Runs from the top down, the reverse of insLine, for the same reason.
  for (int y = from; y < state_.bottom; ++y)
    for (int x = state_.left; x <= state_.right; ++x)
      screen_.at(x, y) = screen_.at(x, y + 1);
  for (int x = state_.left; x <= state_.right; ++x)
    screen_.at(x, state_.bottom) = blank();
}

// In the attribute, bits 0-3 are the foreground, 4-6 the background and 7 the blinking. Colour 20
// (0x14) on attribute 0x17 gives 0x10 | 0x84 = 0x94. A colour below 16 turns blinking off, since
// the mask 0x70 drops bit 7.
void Console::textColor(int color) {
  uint8_t fg = static_cast<uint8_t>(color & 0x0F);
  if (color & 0xF0) fg |= 0x80;  // 16 and above: blinking
  state_.attr = static_cast<uint8_t>((state_.attr & 0x70) | fg);
}

void Console::textBackground(int color) {
  // The mask 0x8F keeps blinking and foreground; only three bits of the colour count, so 9 acts as
  // 1.
  state_.attr = static_cast<uint8_t>((state_.attr & 0x8F) | ((color & 0x07) << 4));
}

void Console::scrollUp() {
  for (int y = state_.top; y < state_.bottom; ++y)
    for (int x = state_.left; x <= state_.right; ++x)
      screen_.at(x, y) = screen_.at(x, y + 1);
  for (int x = state_.left; x <= state_.right; ++x)
    screen_.at(x, state_.bottom) = blank();
}

// Moves down without changing the column, and scrolls only when the cursor is on the region's last
// row.
void Console::lineFeed() {
  if (state_.cursorY < windowHeight()) {
    ++state_.cursorY;
  } else {
    scrollUp();
  }
}

void Console::putGlyph(uint8_t ch) {
  // A cursor left outside the region (the region shrank under it) is brought
  // back in before writing, so that no write lands outside the region.
  state_.cursorX = std::clamp(state_.cursorX, 1, windowWidth());
  state_.cursorY = std::clamp(state_.cursorY, 1, windowHeight());
  screen_.at(state_.left + state_.cursorX - 1, state_.top + state_.cursorY - 1) =
      Cell{ch, state_.attr};
  // The wrap happens at once, not at the next character, so writing into the bottom right cell
  // scrolls the region.
  if (++state_.cursorX > windowWidth()) {
    state_.cursorX = 1;
    lineFeed();
  }
}

// Only these four control codes act; others, such as a tab, are stored as glyphs. Nothing is
// presented here, except that a bell refreshes the screen through tone and delay.
void Console::write(std::string_view cp866) {
  for (char c : cp866) {
    const auto ch = static_cast<uint8_t>(c);
    switch (ch) {
      case '\r':
        state_.cursorX = 1;
        break;
      case '\n':
        lineFeed();
        break;
      case '\b':
        // Steps back without erasing, and not beyond the region's first column.
        if (state_.cursorX > 1) --state_.cursorX;
        break;
      case '\a':
        tone(kBellHz, kBellMs);
        break;
      default:
        putGlyph(ch);
    }
  }
}

void Console::writeLn(std::string_view cp866) {
  write(cp866);
  // Both codes are needed, since a line feed keeps the column. A text that exactly fills the row
  // has already wrapped, so this leaves an empty row after it.
  write("\r\n");
}

// Writes at a position in the region without wrapping or scrolling, and stores control codes as
// glyphs. It returns the column after the uncut text, so that a caller can continue from there
// even when part was cut off.
int Console::writeCut(int x, int y, std::string_view cp866) {
  const int end = x + static_cast<int>(cp866.size());
  if (y < 1 || y > windowHeight()) return end;
  // Starts at the first visible character: for x = -2 that is i = 3, which lands in column 1.
  for (int i = std::max(0, 1 - x); i < static_cast<int>(cp866.size()) && x + i <= windowWidth();
       ++i)
    screen_.at(state_.left + x + i - 1, state_.top + y - 1) =
        Cell{static_cast<uint8_t>(cp866[static_cast<size_t>(i)]), state_.attr};
  // A text that reaches the last column or beyond leaves the cursor where it was.
  if (end >= 1 && end <= windowWidth()) gotoXY(end, y);
  return end;
}

void Console::putCell(int screenX, int screenY, Cell cell) {
  if (screenX < 1 || screenY < 1 || screenX > kScreenColumns || screenY > kScreenLines) return;
  screen_.at(screenX, screenY) = cell;
}

// --- framed windows ------------------------------------------------------------------

void Console::drawFrame(const FramedWindow& w, std::string_view title, uint8_t titleAttr,
                        uint8_t frameAttr, const FrameChars& frame) {
  const auto put = [&](int x, int y, uint8_t ch, uint8_t attr) { putCell(x, y, Cell{ch, attr}); };
  for (int x = w.x1 + 1; x < w.x2; ++x) {
    put(x, w.y1, frame[1], frameAttr);
    put(x, w.y2, frame[6], frameAttr);
  }
  for (int y = w.y1 + 1; y < w.y2; ++y) {
    put(w.x1, y, frame[3], frameAttr);
    put(w.x2, y, frame[4], frameAttr);
  }
  // The corners come last, so that they win where a flat or narrow rectangle makes the edges
  // coincide.
  put(w.x1, w.y1, frame[0], frameAttr);
  put(w.x2, w.y1, frame[2], frameAttr);
  put(w.x1, w.y2, frame[5], frameAttr);
  put(w.x2, w.y2, frame[7], frameAttr);

  const int width = w.x2 - w.x1 + 1;
  // The title must fit between the corners: from x1 = 10 to x2 = 21 the width is 12, leaving at
  // most 10 characters. A width of 2 or less leaves none.
  const int length = std::min<int>({static_cast<int>(title.size()), kMaxTitle, width - 2});
  if (length <= 0) return;
  const int start = titleStart(w.x1, w.x2, length);
  for (int i = 0; i < length; ++i)
    put(start + i, w.y1, static_cast<uint8_t>(title[static_cast<std::size_t>(i)]), titleAttr);
}

WindowHandle Console::openWindow(int x1, int y1, int x2, int y2, std::string_view title,
                                 uint8_t titleAttr, uint8_t frameAttr, const FrameChars& frame) {
  // A rectangle reaching off the screen is cut to it.
  x1 = std::clamp(x1, 1, kScreenColumns);
  x2 = std::clamp(x2, 1, kScreenColumns);
  y1 = std::clamp(y1, 1, kScreenLines);
  y2 = std::clamp(y2, 1, kScreenLines);
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);

  auto w = std::make_unique<FramedWindow>();
  w->x1 = x1;
  w->y1 = y1;
  w->x2 = x2;
  w->y2 = y2;
  // The live region and cursor are stored in the window being left, so that selectWindow can
  // resume it.
  if (current_ != nullptr) current_->state = state_;
  w->saved = state_;
  w->previous = current_;
  // The cells beneath are saved before drawFrame runs; otherwise closing would put the frame back.
  // The inside is not cleared here and shows the old contents until something is written.
  w->under.reserve(static_cast<std::size_t>((x2 - x1 + 1) * (y2 - y1 + 1)));
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      w->under.push_back(screen_.at(x, y));

  drawFrame(*w, title, titleAttr, frameAttr, frame);

  // The inner area; a rectangle too small for one is its own region.
  if (x2 - x1 >= 2 && y2 - y1 >= 2) {
    // At least three columns and rows are needed: from 5 to 7 the inner area is column 6 alone.
    // The clamped and ordered corners pass the check in window, so the call takes effect.
    window(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  } else {
    window(x1, y1, x2, y2);
  }
  w->state = state_;
  current_ = w.get();
  windows_.push_back(std::move(w));
  return current_;
}

void Console::frameWindow(WindowHandle w, std::string_view title, uint8_t titleAttr,
                          uint8_t frameAttr, const FrameChars& frame) {
  if (w == nullptr) return;
  drawFrame(*w, title, titleAttr, frameAttr, frame);
}

// Changes only where output goes; nothing is redrawn or raised. The handle must belong to an open
// window, since it is used without a lookup.
void Console::selectWindow(WindowHandle w) {
  if (w == nullptr) return;
  if (current_ != nullptr) current_->state = state_;
  state_ = w->state;
  current_ = w;
}

void Console::closeWindow(WindowHandle w) {
  const auto it =
      std::find_if(windows_.begin(), windows_.end(),
                   [w](const std::unique_ptr<FramedWindow>& p) { return p.get() == w; });
  // An unknown or already closed handle ends here, having only been compared and not dereferenced.
  if (it == windows_.end()) return;
  std::size_t i = 0;
  // Same row order as in openWindow. This restores the cells as they were at opening, so
  // overlapping windows should be closed in reverse order, or the one opened later is overwritten
  // where they overlap.
  for (int y = w->y1; y <= w->y2; ++y)
    for (int x = w->x1; x <= w->x2; ++x)
      screen_.at(x, y) = w->under[i++];
  // Windows opened from this one now lead to its predecessor, so that no previous pointer outlives
  // its window.
  for (auto& other : windows_)
    if (other->previous == w) other->previous = w->previous;
  // Closing a window that is not current leaves the active region and cursor alone.
  if (current_ == w) {
    state_ = w->saved;
    current_ = w->previous;
  }
  // Comes last, because it frees the window that the steps above still read.
  windows_.erase(it);
}

// --- keyboard ----------------------------------------------------------------------

uint8_t Console::readKey() {
  // A special key takes two calls: the first returns 0 and the second its scan code. With scan
  // code 66 a caller reads 0, then 66. A negative pendingScan_ means that none is due.
  if (pendingScan_ >= 0) {
    const auto scan = static_cast<uint8_t>(pendingScan_);
    pendingScan_ = -1;
    return scan;
  }
  refresh();
  const PcKey key = backend_->readKey();
  if (key.ch == 0) pendingScan_ = key.scan;
  return key.ch;
}

bool Console::keyPressed() {
  // The second half of a special key counts as a waiting key, so a caller that polls will fetch
  // it.
  if (pendingScan_ >= 0) return true;
  refresh();
  return backend_->keyWaiting();
}

void Console::waitKey() {
  if (pendingScan_ >= 0) return;
  refresh();
  backend_->waitKey();
}

void Console::flushKeys() {
  backend_->flushKeys();
}

// --- sound and time -------------------------------------------------------------------

void Console::soundOn(int hz) {
  backend_->sound(SoundEvent{SoundEvent::ToneOn, hz});
}

void Console::soundOff() {
  backend_->sound(SoundEvent{SoundEvent::ToneOff, 0});
}

void Console::delay(int ms) {
  // Presented first, so that the screen is up to date during the pause.
  refresh();
  backend_->sound(SoundEvent{SoundEvent::Pause, ms});
}

void Console::tone(int hz, int ms) {
  soundOn(hz);
  delay(ms);
  soundOff();
}

void Console::refresh() {
  // The cursor can lie outside the region until the next write, so its screen position is clamped
  // before the backend gets it.
  const int x = std::clamp(state_.left + state_.cursorX - 1, 1, kScreenColumns);
  const int y = std::clamp(state_.top + state_.cursorY - 1, 1, kScreenLines);
  backend_->present(screen_, x, y);
}

void Console::repaint() {
  backend_->repaint();
  refresh();
}

}  // namespace orv
