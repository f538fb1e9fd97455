#include "linalg/workbench/cell_operations.h"

#include <algorithm>

#include "common/fraction.h"
#include "common/line_input.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/number_prompt.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "platform/console.h"

namespace linalg {

namespace {

// Asks for a multiplier at (x, y) of the draft window, starting from its
// current value, with a "*" at (starX, starY).
void askMultiplier(FractionPair& multiplier, int starX, int starY, int x, int y, int width) {
  WorkbenchState& s = wb();
  orv::con().selectWindow(s.draftWindow);
  s.editBuffer = orv::formatFraction(multiplier.num, multiplier.den);
  putText(starX, starY, "*");
  // Keep the field inside the window.
  width = std::max(2, std::min(width, kWindowWidth - x + 1));
  const orv::KeyCode fkey = s.lastKey;
  const bool extended = s.lastKeyExtended;
  multiplier = toPair(readNumber(x, y, width));
  // Esc or Ctrl-C at the prompt stays the last key, so that it also ends the
  // work inside the matrix; after any other key the work goes on as after
  // any F-key.
  if (s.lastKey == orv::key::Esc || s.lastKey == orv::key::CtrlC) return;
  s.lastKey = fkey;
  s.lastKeyExtended = extended;
}

void markRowOnScreen(MatrixRecord& m, int r) {
  const MarkChange change = toggleRowMark(m, r);
  if (change == MarkChange::Marked1 || change == MarkChange::Marked2) {
    redrawWindow(wb().draftWindow);
    const int line = std::clamp(draftRowLine(m, r), 1, kWindowLines);
    askMultiplier(m.rowMultipliers[change == MarkChange::Marked1 ? 0 : 1], 30, line, 31, line,
                  m.cellWidth);
  }
  redrawCurrent();
}

void markColumnOnScreen(MatrixRecord& m, int r, int c) {
  const MarkChange change = toggleColumnMark(m, c);
  if (change == MarkChange::Marked1 || change == MarkChange::Marked2) {
    redrawWindow(wb().draftWindow);
    const int x = std::clamp((c - m.leftColumn) * m.cellWidth + 1, 1, kWindowWidth - 1);
    const int line = std::clamp(wb().draftLinesAbove + r + m.rows - m.topRow, 1, kWindowLines - 1);
    askMultiplier(m.columnMultipliers[change == MarkChange::Marked1 ? 0 : 1], x, line, x, line + 1,
                  m.cellWidth);
    orv::con().gotoXY(x, line);
    orv::con().clrEol();
    orv::con().gotoXY(x, line + 1);
    orv::con().clrEol();
    // The prompt lines may lie over the matrices below.
    redrawWindow(wb().draftWindow);
    return;
  }
  redrawCurrent();
}

// The operations of F3..F10 on the current matrix and, in paired mode, on
// its successor.
struct KeyedOperation {
  orv::KeyCode key;
  bool (*apply)(MatrixRecord& m, MatrixRecord* partner);
};

constexpr KeyedOperation kOperations[] = {
    {orv::key::F3, applyRowCombination},
    {orv::key::F4, applyRowScaling},
    {orv::key::F5, applyRowExchange},
    {orv::key::F6, applyColumnExchange},
    {orv::key::F7, applyRowDeletion},
    {orv::key::F8, applyColumnDeletion},
    {orv::key::F9, [](MatrixRecord& m, MatrixRecord*) { return applyZeroRowInsertion(m); }},
    {orv::key::F10, [](MatrixRecord& m, MatrixRecord*) { return applyZeroColumnInsertion(m); }},
};

}  // namespace

void fKeyOperation(orv::KeyCode fkey) {
  using namespace orv::key;
  WorkbenchState& s = wb();
  if (s.draftCurrent == nullptr || !isFunctionKey(fkey)) return;
  MatrixRecord& m = *s.draftCurrent;
  const int r = m.cursorRow;
  const int c = m.cursorColumn;
  if (r < 1 || r > kMaxSize || c < 1 || c > kMaxSize) return;

  orv::clearArithmeticWrapped();
  if (fkey == F1) {
    markRowOnScreen(m, r);
  } else if (fkey == F2) {
    markColumnOnScreen(m, r, c);
  } else {
    if (fkey == F4 && r != m.markedRow1 && r != m.markedRow2) return;  // nothing to redraw
    // Deleting or inserting a row moves the screen lines below it.
    const int line = draftRowLine(m, r);
    const bool rowGoes = fkey == F7 && m.rows > 1;
    const bool rowComes = fkey == F9 && m.rows < kMaxSize;
    if ((rowGoes || rowComes) && line >= 1 && line <= kWindowLines) {
      orv::con().selectWindow(s.draftWindow);
      orv::con().gotoXY(1, line);
      if (rowGoes) {
        orv::con().delLine();
      } else {
        orv::con().insLine();
      }
    }
    MatrixRecord* partner = s.pairedMode == '1' ? m.next : nullptr;
    for (const KeyedOperation& op : kOperations)
      if (op.key == fkey) op.apply(m, partner);
    redrawCurrent();
  }
  if (orv::arithmeticWrapped()) orv::errorBeep();
}

}  // namespace linalg
