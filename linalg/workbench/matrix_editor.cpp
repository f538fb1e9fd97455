#include "linalg/workbench/matrix_editor.h"

#include <algorithm>
#include <string>

#include "common/line_input.h"
#include "linalg/workbench/cell_operations.h"
#include "linalg/workbench/menu.h"
#include "linalg/workbench/number_prompt.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "platform/console.h"

namespace linalg {

namespace {

using namespace orv::key;

// Raising hi to at least lo keeps std::clamp defined when the range is empty: with hi = 0 and lo =
// 1 the result is 1.
template <typename T>
void clampTo(T& v, int lo, int hi) {
  v = static_cast<T>(std::clamp<int>(v, lo, std::max(lo, hi)));
}

// Rows 1..rows of draftCurrent at its place in the draft window.
void redrawCurrentRows() {
  WorkbenchState& s = wb();
  const MatrixRecord& m = *s.draftCurrent;
  // The text line stands directly above the rows, so row r goes to line base + r; rows below the
  // window's last line are left out.
  const int base = linesAbove(1) + 1;
  const int color = matrixColor(&m);
  for (int r = 1; r <= m.rows && base + r <= kWindowLines; ++r)
    drawRow(s.draftWindow, m, r, base + r, color);
  orv::con().setTextAttr(0x07);
}

// In the text line the arrows, Ins and Del are the keys themselves: the
// capital letters that share their codes ("H" for Up, "S" for Del, ...) are
// typed text like any other letter.
bool endsTextLine(orv::KeyCode k, bool extended) {
  return k == Enter || k == Esc || k == CtrlC ||
         (extended && (k == Up || k == PageUp || k == Down || k == PageDown));
}

}  // namespace

void editTextLine(int color) {
  WorkbenchState& s = wb();
  MatrixRecord& m = *s.draftCurrent;
  orv::Console& c = orv::con();
  const bool solutionBefore = solutionView(m);
  c.selectWindow(s.draftWindow);
  c.setTextAttr(static_cast<uint8_t>(color & 0x0F));
  const int line = std::clamp(linesAbove(1) + 1, 1, kWindowLines);
  std::string text(m.text());
  for (;;) {
    const int length = static_cast<int>(text.size());
    if (m.textCursor > length + 1) m.textCursor = static_cast<int16_t>(length + 1);
    if (m.textCursor < 1) m.textCursor = 1;
    if (m.textCursor < m.textScroll) m.textScroll = m.textCursor;
    if (m.textCursor - m.textScroll > 37) m.textScroll = static_cast<int16_t>(m.textCursor - 37);
    if (m.textScroll < 1) m.textScroll = 1;
    const size_t from = static_cast<size_t>(m.textScroll - 1);
    const std::string shown = from < text.size() ? text.substr(from, 37) : std::string();
    clearFrom(putText(1, line, shown), line);
    c.gotoXY(m.textCursor - m.textScroll + 1, line);

    const orv::KeyCode k = readKey();
    const bool extended = s.lastKeyExtended;
    const size_t at = static_cast<size_t>(m.textCursor - 1);
    bool done = false;
    if (k == Backspace) {
      if (m.textCursor >= 2) {
        --m.textCursor;
        text.erase(at - 1, 1);
      }
    } else if (extended && k == Right) {
      if (m.textCursor < 79) ++m.textCursor;
    } else if (extended && k == Left) {
      if (m.textCursor > 1) {
        --m.textCursor;
      } else {
        done = true;
      }
    } else if (extended && k == Ins) {
      text.insert(std::min(at, text.size()), 1, ' ');
    } else if (extended && k == Del) {
      if (text.size() > 1 && at < text.size()) text.erase(at, 1);
    } else if (endsTextLine(k, extended)) {
      done = true;
    } else if (k >= 32) {
      // Every other character is text; F1-F10 and Home share their codes
      // with ";".."D" and "G" and insert those.
      text.insert(std::min(at, text.size()), 1, static_cast<char>(k));
      if (m.textCursor < 79) ++m.textCursor;
    } else {
      orv::errorBeep();
    }
    if (text.size() > static_cast<size_t>(kTextLineMax)) text.resize(kTextLineMax);
    m.setText(text);
    if (done) break;
  }
  if (solutionView(m) != solutionBefore) redrawCurrentRows();
  c.setTextAttr(0x07);
}

void workInsideMatrix() {
  WorkbenchState& s = wb();
  if (s.draftCurrent == nullptr) return;
  orv::Console& con = orv::con();
  // A made-up F1 gets the loop started and has the menu drawn on the first pass.
  s.lastKey = F1;
  s.lastKeyExtended = true;
  int itemColumn = 1;
  int itemRow = 1;
  {
    MatrixRecord& m = *s.draftCurrent;
    clampTo(m.topRow, 1, m.rows);
    clampTo(m.cursorRow, 1, m.rows);
    clampTo(m.leftColumn, 1, m.columns);
    clampTo(m.cursorColumn, 1, m.columns);
  }
  linesAbove(1);
  while (s.lastKey != Esc && s.lastKey != CtrlC) {
    MatrixRecord& m = *s.draftCurrent;
    const int sv = solutionView(m) ? 1 : 0;
    const int width = std::max<int>(1, m.cellWidth);
    if (isFunctionKey(s.lastKey)) runMenu(MenuKind::InsideMatrix, itemColumn, itemRow);
    con.selectWindow(s.draftWindow);
    const int color = isMarked(&m) ? 3 : 2;
    const bool markedCell = m.cursorRow == m.markedRow1 || m.cursorRow == m.markedRow2 ||
                            m.cursorColumn == m.markedColumn1 || m.cursorColumn == m.markedColumn2;
    const auto attr = static_cast<uint8_t>(markedCell ? color | 0x10 : color);
    con.setTextAttr(attr);

    // The cell under the cursor is an open input field.
    s.editBuffer =
        orv::formatFraction(m.num(m.cursorRow, m.cursorColumn), m.den(m.cursorRow, m.cursorColumn));
    // The field is the cell's place on screen; a cell too wide for the
    // window gets what is left of the line.
    const int x = std::min((m.cursorColumn + sv - m.leftColumn) * width + 1, kWindowWidth - 1);
    const int fieldWidth = std::min(width, kWindowWidth - x + 1);
    const int y = std::clamp(draftRowLine(m, m.cursorRow), 1, kWindowLines);
    const orv::Fraction value = readNumber(x, y, fieldWidth);
    // Stored whichever key closed the field, Esc included; unreadable text becomes 0/1.
    m.num(m.cursorRow, m.cursorColumn) = value.num;
    m.den(m.cursorRow, m.cursorColumn) = value.den;
    con.setTextAttr(attr);
    drawCell(m, m.cursorRow, m.cursorColumn, (m.cursorColumn - m.leftColumn) * width + 1, y);

    const orv::KeyCode k = s.lastKey;
    if (k == Enter || k == Right) {
      ++m.cursorColumn;
    } else if (k == Left) {
      --m.cursorColumn;
    } else if (k == Up || k == PageUp) {
      --m.cursorRow;
    } else if (k == Down || k == PageDown) {
      ++m.cursorRow;
    } else if (isFunctionKey(k)) {
      const int item = k - F1 + 1;
      // Remembered for the next pass, where the menu highlights the operation just run: F7 is item
      // 7, column 2, row 2.
      itemColumn = menuColumn(item);
      itemRow = menuRow(item);
      fKeyOperation(k);
      // The prompts of the operation read keys of their own; the F-key
      // stays the last key, so that the menu shows the new selection,
      // unless a prompt was left with Esc or Ctrl-C, which end the work
      // inside the matrix.
      if (s.lastKey != Esc && s.lastKey != CtrlC) {
        s.lastKey = k;
        s.lastKeyExtended = true;
      }
    }
    if (s.draftCurrent != &m) break;  // an operation never changes it; stay safe
    // Going up from row 1 leads to the text line, and leaving that returns to row 1.
    if (m.cursorRow < 1) {
      editTextLine(color);
      m.cursorRow = 1;
    }
    // Must precede the column wrap, which compares cursorRow with m.rows; Down or a deleted row
    // can leave it too large.
    if (m.cursorRow > m.rows) m.cursorRow = m.rows;
    if (m.cursorColumn < 1) {
      // Left from the first cell also opens the text line; from other rows it goes to the end of
      // the row above.
      if (m.cursorRow == 1) {
        m.cursorRow = 0;
        editTextLine(color);
        m.cursorRow = 1;
        m.cursorColumn = 1;
      } else {
        --m.cursorRow;
        m.cursorColumn = m.columns;
      }
    }
    if (m.cursorColumn > m.columns) {
      if (m.cursorRow < m.rows) {
        ++m.cursorRow;
        m.cursorColumn = 1;
      } else {
        // After the last cell there is nowhere to go, so the cursor stays.
        m.cursorColumn = m.columns;
      }
    }
    clampTo(m.cursorRow, 1, m.rows);
    clampTo(m.cursorColumn, 1, m.columns);
    // Horizontal scrolling.
    const int sv2 = solutionView(m) ? 1 : 0;
    const int shown = std::max(1, kWindowWidth / std::max<int>(1, m.cellWidth));
    if (m.cursorColumn + sv2 - m.leftColumn + 1 > shown) {
      // Scrolls just far enough: with 5 cells shown, cursor 6 and no solution view, leftColumn
      // becomes 2.
      m.leftColumn = static_cast<int16_t>(std::max(1, m.cursorColumn + sv2 - shown + 1));
      redrawCurrentRows();
    }
    // Also corrects the step above: with one cell shown in the solution view, cursor 3 gives
    // leftColumn 4, and this brings it back to 3.
    if (m.cursorColumn < m.leftColumn) {
      m.leftColumn = m.cursorColumn;
      redrawCurrentRows();
    }
    keepInView(1);
  }
  con.setTextAttr(0x07);
}

}  // namespace linalg
