/*
 * Draws the two matrix lists in their windows and the question panel below them. Each matrix takes
 * a block of rows + 3 lines: its text line, its rows, a separator and an empty line, and
 * scrolling, drawing and line lookup all count in these blocks from the window's top matrix.
 * Drawing goes from window to matrix to row to cell, and drawCell leaves its text in
 * wb().editBuffer, where drawRow reads its length. openPanels stores the window handles the
 * drawing relies on, so it has to come first.
 */
#include "linalg/workbench/screen.h"

#include <algorithm>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"

namespace linalg {

using orv::con;
using namespace orv::literals;

namespace {

// Returns a reference, so that callers can move the window's top through it. Any number other than
// 1 means the fair copy.
MatrixRecord*& topOf(int window) {
  return window == 1 ? wb().draftTop : wb().fairTop;
}
MatrixRecord* currentOf(int window) {
  return window == 1 ? wb().draftCurrent : wb().fairCurrent;
}
int windowNumber(orv::WindowHandle w) {
  return w == wb().fairWindow ? 2 : 1;
}

bool contains(std::string_view text, std::string_view word) {
  return text.find(word) != std::string_view::npos;
}

bool rowMarked(const MatrixRecord& m, int r) {
  return r == m.markedRow1 || r == m.markedRow2;
}
bool columnMarked(const MatrixRecord& m, int c) {
  return c == m.markedColumn1 || c == m.markedColumn2;
}

// The last matrix drawn from the window's top: the first whose block crosses
// line 16, or the last of the list when all fit.
const MatrixRecord* lastShown(const MatrixRecord* top) {
  const MatrixRecord* last = top;
  int base = 1;
  for (const MatrixRecord* m = top; m != nullptr && base <= kWindowLines; m = m->next) {
    last = m;
    base += m->rows + 3;
  }
  return last;
}

// Position 0 stands for no mark.
std::string markText(int position) {
  return position == 0 ? "_" : std::to_string(position);
}

void scrollUp(int window) {
  MatrixRecord*& top = topOf(window);
  if (top == nullptr) return;
  con().selectWindow(matrixWindow(window));
  for (int i = 0; i < top->rows + 3; ++i) {
    con().gotoXY(1, 1);
    con().delLine();
    pause(30);
  }
  // The top moves only after the loop, which still reads its row count. A last matrix stays the
  // top although its lines are gone from the screen.
  if (top->next != nullptr) top = top->next;
}

}  // namespace

// --- helpers ----------------------------------------------------------------------

void pause(int ms) {
  con().delay(ms);
}
void beep(int hz, int ms) {
  con().tone(hz, ms);
}

int putText(int x, int y, std::string_view text) {
  return con().writeCut(x, y, text);
}

void clearFrom(int x, int y) {
  orv::Console& c = con();
  if (x < 1) x = 1;
  // A text that fills the line makes putText return the column past the edge, 39 in a matrix
  // window; there is nothing left to clear then.
  if (x > c.windowWidth() || y < 1 || y > c.windowHeight()) return;
  c.gotoXY(x, y);
  c.clrEol();
}

uint8_t titleAttr() {
  return con().colourMode() ? 0x71 : 0x70;
}

// --- panels -------------------------------------------------------------------------

orv::WindowHandle matrixWindow(int window) {
  return window == 1 ? wb().draftWindow : wb().fairWindow;
}

void selectInfo() {
  con().selectWindow(wb().infoWindow);
}

namespace {

std::string infoTitle() {
  return std::string(" Клавиатура и Теория   [ Ресурс = "_cp) + std::to_string(roomLeft()) + "] ";
}

orv::WindowHandle openPanel(int x1, int y1, int x2, int y2, std::string_view title) {
  orv::WindowHandle w =
      con().openWindow(x1, y1, x2, y2, title, titleAttr(), kFrameAttr, orv::kSingleFrame);
  con().setTextAttr(0x07);
  con().clrScr();
  return w;
}

}  // namespace

void openPanels() {
  WorkbenchState& s = wb();
  const std::string_view draftStart = "    Черновик [ Esc - возврат ]      "_cp;
  // The coordinates include the frame: 40 by 18 leaves 38 by 16 inside, which kWindowWidth and
  // kWindowLines must match.
  s.draftWindow = openPanel(1, 1, 40, 18, draftStart);
  s.fairWindow = openPanel(41, 1, 80, 18, "        Чистовик             "_cp);
  s.infoWindow = openPanel(1, 19, 80, 25, infoTitle());
  // The double frame marks the active window, and the draft is the active one in a fresh state.
  con().frameWindow(s.draftWindow, draftStart, titleAttr(), kFrameAttr, orv::kDoubleFrame);
  con().selectWindow(s.draftWindow);
}

// --- views and colours -----------------------------------------------------------------

bool solutionView(const MatrixRecord& m) {
  const std::string_view t = m.text();
  return contains(t, "фунд"_cp) || contains(t, "Фунд"_cp) || contains(t, "частн"_cp) ||
         contains(t, "Частн"_cp);
}

bool augmentedView(const MatrixRecord& m) {
  // Compares addresses, so another matrix with equal content does not count.
  return wb().augmentedView && &m == wb().draftCurrent;
}

int shownColumns(const MatrixRecord& m) {
  const int width = std::max<int>(1, m.cellWidth);
  // A cellWidth of 6 gives 38 / 6 = 6 columns, or 5 in solution view. A wide cell can bring this
  // to 0 there: 38 / 20 - 1 = 0, a case drawRow handles by showing the label alone.
  return kWindowWidth / width - (solutionView(m) ? 1 : 0);
}

int matrixColor(const MatrixRecord* m) {
  const WorkbenchState& s = wb();
  // Marks are tested first, so a marked matrix never gets the plain current colour 2.
  if (isMarked(m)) return m == s.draftCurrent ? 3 : 15;
  if (m != nullptr && (m == s.draftCurrent || m == s.fairCurrent)) return 2;
  return 7;
}

// --- drawing ------------------------------------------------------------------------------

void drawCell(const MatrixRecord& m, int row, int column, int x, int y) {
  const int width = std::max<int>(1, m.cellWidth);
  const bool solution = solutionView(m);
  // In solution view the row label takes the first cell's place and the numbers move one width to
  // the right: at width 6 the first number starts at column 7. Only the call with x == 1 draws the
  // label.
  const int cx = solution ? x + width : x;
  if (solution && x == 1) {
    putText(1, y, std::string(static_cast<size_t>(width), ' '));
    const int label =
        row >= 1 && row <= kMaxSize ? m.unknownLabels[static_cast<size_t>(row - 1)] : 0;
    putText(1, y, "X" + std::to_string(label) + "=   ");
  }
  // Blanks go first, so that a shorter number leaves no digits of the old one, nor the tail of a
  // label wider than its cell.
  putText(cx, y, std::string(static_cast<size_t>(width), ' '));
  std::string& buffer = wb().editBuffer;
  // This overwrites the shared edit buffer, so typed text must be taken out of it before anything
  // is redrawn.
  buffer = orv::formatFraction(m.num(row, column), m.den(row, column));
  putText(cx, y, buffer);
  // Written after the number, in the last place of its cell: at width 6 a cell starting at column
  // 13 gets the sign at column 18.
  if (augmentedView(m) && column == m.columns - 1) putText(cx + width - 1, y, "=");
}

void drawRow(orv::WindowHandle w, const MatrixRecord& m, int row, int line, int color) {
  con().selectWindow(w);
  if (line < 1 || line > kWindowLines) return;
  const auto plain = static_cast<uint8_t>(color & 0x0F);
  con().setTextAttr(plain);
  if (row == 0) {
    const std::string_view text = m.text();
    // textScroll counts from 1: a value of 5 starts at index 4. Scrolled past the end, the line is
    // shown empty.
    const size_t from = static_cast<size_t>(std::max<int>(1, m.textScroll) - 1);
    const std::string_view shown = from < text.size() ? text.substr(from, 37) : std::string_view{};
    clearFrom(putText(1, line, shown), line);
    return;
  }
  const int width = std::max<int>(1, m.cellWidth);
  const int s = solutionView(m) ? 1 : 0;
  const int left = std::max<int>(1, m.leftColumn);
  const int last = std::min<int>(left + shownColumns(m) - 1, m.columns);
  int end = 1;
  for (int c = left; c <= last; ++c) {
    const bool marked = rowMarked(m, row) || columnMarked(m, c);
    // 0x10 puts blue behind the matrix's own colour: 2 becomes 0x12.
    con().setTextAttr(marked ? static_cast<uint8_t>(plain | 0x10) : plain);
    const int x = (c - left) * width + 1;
    drawCell(m, row, c, x, line);
    const int textEnd = x + s * width + static_cast<int>(wb().editBuffer.size());
    // Kept from the last cell drawn: the end of its text or of its cell, whichever lies further
    // right. At width 6 a text of 8 characters at column 13 gives 21 rather than 19, so the clear
    // below spares its tail.
    end = std::max(textEnd, x + (s + 1) * width);
  }
  if (last < left && s == 1) {
    // Only the label fits: show it alone.
    putText(1, line, std::string(static_cast<size_t>(width), ' '));
    end = putText(1, line,
                  "X" + std::to_string(m.unknownLabels[static_cast<size_t>(row - 1)]) + "=   ");
  }
  // Back to the plain colour first, or a marked last column would spread its blue to the end of
  // the line.
  con().setTextAttr(plain);
  clearFrom(end, line);
}

void drawMatrix(orv::WindowHandle w, const MatrixRecord& m, int firstRow, int baseLine) {
  const WorkbenchState& s = wb();
  const int color = matrixColor(&m);
  for (int r = std::max(0, firstRow); r <= m.rows; ++r) {
    if (baseLine + r > kWindowLines) break;
    drawRow(w, m, r, baseLine + r, color);
  }
  con().selectWindow(w);
  con().setTextAttr(static_cast<uint8_t>(color));
  const int separator = baseLine + m.rows + 1;
  if (separator >= 1 && separator <= kWindowLines) {
    clearFrom(1, separator);
    if (s.pairedMode == '1' && &m == s.draftCurrent && m.next != nullptr)
      putText(14, separator, "\x12 \x12 \x12 \x12");
  }
  if (separator + 1 >= 1 && separator + 1 <= kWindowLines) clearFrom(1, separator + 1);
  con().setTextAttr(0x07);
}

void redrawWindow(orv::WindowHandle w) {
  if (w == nullptr) return;
  const int window = windowNumber(w);
  int base = 1;
  for (const MatrixRecord* m = topOf(window); m != nullptr && base <= kWindowLines; m = m->next) {
    drawMatrix(w, *m, 0, base);
    base += m->rows + 3;
  }
  con().selectWindow(w);
  con().setTextAttr(0x07);
  // base is now the first line below the last block; when that block runs past the window there is
  // nothing to blank.
  for (int line = std::max(base, 1); line <= kWindowLines; ++line)
    clearFrom(1, line);
}

void redrawCurrent() {
  WorkbenchState& s = wb();
  if (s.pairedMode == '1') {
    redrawWindow(s.draftWindow);
    return;
  }
  const MatrixRecord* m = s.draftCurrent;
  if (m == nullptr) return;
  const int base = linesAbove(1) + 1;
  const int color = matrixColor(m);
  for (int r = 1; r <= m->rows && base + r <= kWindowLines; ++r)
    drawRow(s.draftWindow, *m, r, base + r, color);
  con().setTextAttr(0x07);
}

// --- keeping the current matrix in view ------------------------------------------------------

int linesAbove(int window) {
  // Adds up the blocks from the top to the current matrix: 3 and 5 rows above it give 6 + 8 = 14.
  // It may also move the window's top, and it draws nothing, so a caller has to see to the redraw.
  WorkbenchState& s = wb();
  MatrixRecord*& top = topOf(window);
  const MatrixRecord* current = currentOf(window);
  int sum = 0;
  const MatrixRecord* m = top;
  while (m != nullptr && m != current) {
    sum += m->rows + 3;
    m = m->next;
  }
  if (m == nullptr) {  // the top lies below the current matrix: start again from it
    top = const_cast<MatrixRecord*>(current);
    sum = 0;
  }
  (window == 1 ? s.draftLinesAbove : s.fairLinesAbove) = static_cast<int16_t>(sum);
  return sum;
}

void keepInView(int window) {
  MatrixRecord*& top = topOf(window);
  const MatrixRecord* current = currentOf(window);
  if (current == nullptr) return;
  // Remembered before linesAbove, which may move the top itself; the comparison at the end catches
  // both kinds of move.
  const MatrixRecord* before = top;
  int sum = linesAbove(window);
  // The draft needs one line more for the separator that carries the link mark.
  const auto tooLow = [&](int above) {
    return window == 1 ? above + current->rows >= kWindowLines
                       : above + current->rows > kWindowLines;
  };
  // The loop stops at the current matrix at the latest, so one taller than the window ends up as
  // the top.
  while (top != current && tooLow(sum)) {
    top = top->next;
    sum = linesAbove(window);
  }
  if (top != before) {
    redrawWindow(matrixWindow(window));
    updateTitles();
  }
}

void scrollWindowUp(int window) {
  scrollUp(window);
}

namespace {

// First window line of the block of `m` (its text line) in the draft window,
// counted from draftTop; lines above the window are below 1.
int blockLine(const MatrixRecord& m) {
  WorkbenchState& s = wb();
  // Called for its effect on draftTop: both walks below start from the top it leaves.
  linesAbove(1);
  int base = 1;
  for (const MatrixRecord* p = s.draftTop; p != nullptr; p = p->next) {
    if (p == &m) return base;
    base += p->rows + 3;
  }
  // Not found below the top, so the list is walked backwards and each predecessor's block is taken
  // off: one of 4 rows just above the top starts at 1 - 7 = -6.
  base = 1;
  for (const MatrixRecord* p = s.draftTop; p != nullptr; p = p->prev) {
    if (p == &m) return base;
    if (p->prev != nullptr) base -= p->prev->rows + 3;
  }
  return 1;
}

}  // namespace

int draftRowLine(const MatrixRecord& m, int r) {
  return blockLine(m) + 1 + (r - std::max<int>(1, m.topRow));
}

// --- titles -------------------------------------------------------------------------------------

std::string draftTitle() {
  // The brackets hold, in order, the current position, the first and last matrix shown, the two
  // marks and the length of the list.
  const WorkbenchState& s = wb();
  constexpr std::string_view kHead = "Черновик["_cp;
  std::string t(kHead);
  t += std::to_string(positionOf(s.draftFirst, s.draftCurrent)) + "][";
  t += std::to_string(positionOf(s.draftFirst, s.draftTop)) + "..";
  t += std::to_string(positionOf(s.draftFirst, lastShown(s.draftTop))) + "][";
  t += markText(positionOf(s.draftFirst, s.markedFirst)) + ",";
  t += markText(positionOf(s.draftFirst, s.markedSecond)) + "]";
  t += std::string("[Всего-"_cp) + std::to_string(listLength(s.draftFirst)) + "]";
  return t;
}

std::string fairTitle() {
  const WorkbenchState& s = wb();
  constexpr std::string_view kHead = "Чистовик["_cp;
  std::string t(kHead);
  t += std::to_string(positionOf(s.fairFirst, s.fairCurrent)) + "][";
  t += std::to_string(positionOf(s.fairFirst, s.fairTop)) + "..";
  t += std::to_string(positionOf(s.fairFirst, lastShown(s.fairTop))) + "]";
  t += std::string("[Всего-"_cp) + std::to_string(listLength(s.fairFirst)) + "]";
  return t;
}

void updateTitles() {
  // The frame style comes from activeWindow, so a switch must set that before calling this.
  const WorkbenchState& s = wb();
  con().frameWindow(s.draftWindow, draftTitle(), titleAttr(), kFrameAttr,
                    s.activeWindow == 1 ? orv::kDoubleFrame : orv::kSingleFrame);
  con().frameWindow(s.fairWindow, fairTitle(), titleAttr(), kFrameAttr,
                    s.activeWindow == 2 ? orv::kDoubleFrame : orv::kSingleFrame);
}

void frameWindows() {
  updateTitles();
}

void updateRoomLeft() {
  con().frameWindow(wb().infoWindow, infoTitle(), titleAttr(), kFrameAttr, orv::kSingleFrame);
}

// --- wipes
// ------------------------------------------------------------------------------------------

orv::KeyCode askInPanel(bool redWipe, std::initializer_list<std::string_view> lines, int x, int y) {
  // The wipe also selects the panel and leaves it empty, so the lines need no selection of their
  // own.
  wipe(redWipe);
  con().setTextAttr(0x07);
  for (std::string_view text : lines)
    putText(x, y++, text);
  return readKey();
}

void wipe(bool red) {
  selectInfo();
  orv::Console& c = con();
  c.setTextAttr(0x07);
  c.clrScr();
  for (int i = 0; i < 3; ++i)
    beep(red ? 50 : 70, 25);
  c.setTextAttr(red ? 0x47 : 0x17);
  // Coloured spaces close in from both sides, from columns 1 and 77 to columns 40 and 38, where
  // the two fronts have crossed.
  for (int i = 1; i <= 40; ++i) {
    for (int line = 1; line <= 5; ++line) {
      putText(i, line, " ");
      putText(78 - i, line, " ");
    }
    pause(8);
  }
  c.setTextAttr(0x07);
  // The same columns in reverse order, now on black, open the panel from the middle and leave it
  // blank for text. The pauses of both passes come to 40 * 8 + 40 * 7 = 600 ms.
  for (int n = 40; n >= 1; --n) {
    for (int line = 1; line <= 5; ++line) {
      putText(78 - n, line, " ");
      putText(n, line, " ");
    }
    pause(7);
  }
}

}  // namespace linalg
