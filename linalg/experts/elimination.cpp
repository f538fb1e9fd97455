// The elimination step and its demonstrations. Every demonstration marks the
// rows or columns it works on, writes its log line into the text line and
// waits for a key; Esc at any of its waits ends the demonstration at once.
#include "linalg/experts/elimination.h"

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "platform/console.h"

namespace linalg {

using namespace orv::literals;
using orv::Fraction;

namespace {

// The matrix below `m` when paired mode repeats the row operations on it.
MatrixRecord* pairedPartner(MatrixRecord& m) {
  return wb().pairedMode == '1' ? m.next : nullptr;
}

// Looks at numerators only, since a fraction is zero whatever its denominator. With columns = 0
// the row counts as zero.
bool rowIsZero(const MatrixRecord& m, int i, int columns) {
  for (int c = 1; c <= columns; ++c)
    if (m.num(i, c) != 0) return false;
  return true;
}

// Writes a row mark ("*" and a multiplier) at column 30 of row r's line.
void writeRowMark(const MatrixRecord& m, int r, std::string_view text) {
  const int line = draftRowLine(m, r);
  // A row scrolled out of the window gets no mark on the screen; the mark fields of the record are
  // set all the same.
  if (line < 1 || line > kWindowLines) return;
  orv::con().selectWindow(wb().draftWindow);
  orv::con().setTextAttr(static_cast<uint8_t>(matrixColor(&m)));
  putText(30, line, text);
  orv::con().setTextAttr(0x07);
}

void sayAndShow(MatrixRecord& m, std::string_view text) {
  m.setText(text);
  showDraft();
}

// Exchanging two rows or two columns negates the determinant, so each exchange is paid for with a
// change of sign in factor.
void flipFactorSign(MatrixRecord& m) {
  m.factor.num = orv::wrapNeg(m.factor.num);
}

// Adds q times row i to row k. Esc at either of the first two waits leaves the entries as they
// were, while Esc at the last wait comes after the change and does not undo it. In each of these
// cases the row marks stay set until the next clearRowMarks.
void demonstrateElimination(MatrixRecord& m, int i, int k, Fraction q) {
  WorkbenchState& s = wb();
  clearRowMarks(m);
  showDraft();

  m.markedRow1 = static_cast<int16_t>(i);
  m.cursorRow = static_cast<int16_t>(i);
  sayAndShow(m, logText("Отметим строку "_cp, i, " домножив ее на "_cp, q, "."));
  writeRowMark(m, i, logText("*", q));
  m.rowMultipliers[0] = toPair(q);
  if (demoWait(waitLine(m, i))) return;

  m.markedRow2 = static_cast<int16_t>(k);
  m.cursorRow = static_cast<int16_t>(k);
  sayAndShow(m, logText("Отметим строку "_cp, k, " домножив ее на 1."_cp));
  writeRowMark(m, k, "*1  ");
  m.rowMultipliers[1] = {1, 1};
  if (demoWait(waitLine(m, k))) return;

  // Takes no rows or factors as arguments: the marks and rowMultipliers stored above tell it what
  // to combine, so both must be set before this call.
  applyRowCombination(m, pairedPartner(m));  // row k := row i * q + row k * 1
  checkWrap();
  // The entry is eliminated: whatever follows, the matrix was not solved.
  s.stepDemonstrated = true;
  showDraft();

  sayAndShow(m, logText("Строка "_cp, k, "= строка "_cp, i, " * ", q, " + строка "_cp, k, "."));
  if (stepWait(waitLine(m, k))) return;

  clearRowMarks(m);
  sayAndShow(m, logText("Переотмечаем строки "_cp, i, " и "_cp, k, "."));
  s.stepDemonstrated = true;
}

// Shows the exchange through step waits, so the student can also copy the matrix at them. Esc at
// either wait comes before the exchange and leaves the rows in place.
void demonstrateRowExchange(MatrixRecord& m, int i, int k) {
  WorkbenchState& s = wb();
  clearRowMarks(m);
  showDraft();

  m.markedRow1 = static_cast<int16_t>(i);
  sayAndShow(m, logText("Отметим строку "_cp, i, "."));
  if (stepWait(waitLine(m, m.cursorRow))) return;

  m.markedRow2 = static_cast<int16_t>(k);
  sayAndShow(m, logText("Отметим строку "_cp, k, "."));
  if (stepWait(waitLine(m, m.cursorRow))) return;

  m.setText(logText("Переставили местами строки "_cp, i, " и "_cp, k, "."));
  // The partner gets the same exchange, but the sign is flipped in the factor of m alone.
  applyRowExchange(m, pairedPartner(m));
  flipFactorSign(m);
  checkWrap();
  s.stepDemonstrated = true;
  showDraft();

  clearRowMarks(m);
  sayAndShow(m, logText("Переотмечаем строки "_cp, i, " и "_cp, k, "."));
  s.stepDemonstrated = true;
}

void demonstrateColumnExchange(MatrixRecord& m, int i, int j) {
  WorkbenchState& s = wb();
  clearColumnMarks(m);
  showDraft();

  m.markedColumn1 = static_cast<int16_t>(i);
  sayAndShow(m, logText("Отметим столбец "_cp, i, "."));
  if (stepWait(waitLine(m, m.cursorRow))) return;

  m.markedColumn2 = static_cast<int16_t>(j);
  sayAndShow(m, logText("Отметим столбец "_cp, j, "."));
  if (stepWait(waitLine(m, m.cursorRow))) return;

  applyColumnExchange(m, pairedPartner(m));
  flipFactorSign(m);
  checkWrap();
  // Set before the wait below, so that Esc there still leaves the exchange recorded as done.
  s.stepDemonstrated = true;
  sayAndShow(m, logText("Переставили местами столбцы "_cp, i, " и "_cp, j, "."));
  if (stepWait(waitLine(m, m.cursorRow))) return;

  clearColumnMarks(m);
  sayAndShow(m, logText("Переотмечаем столбцы "_cp, i, " и "_cp, j, "."));
  s.stepDemonstrated = true;
}

}  // namespace

void clearRowMarks(MatrixRecord& m) {
  // -1 stands for no mark, as rows and columns count from 1.
  m.markedRow1 = m.markedRow2 = -1;
  m.rowMultipliers = {FractionPair{1, 1}, FractionPair{1, 1}};
}

void clearColumnMarks(MatrixRecord& m) {
  m.markedColumn1 = m.markedColumn2 = -1;
  m.columnMultipliers = {FractionPair{1, 1}, FractionPair{1, 1}};
}

// Such a row reads 0 = b with b not 0, for example 0 0 | 5, so the system has no solution. Without
// one, row keeps the value it had.
bool hasInconsistentRow(const MatrixRecord& m, int* row) {
  for (int i = 1; i <= m.rows; ++i) {
    if (rowIsZero(m, i, m.columns - 1) && m.num(i, m.columns) != 0) {
      if (row != nullptr) *row = i;
      return true;
    }
  }
  return false;
}

// Each call scans again from row 1 and stops at the first thing to do, so the caller repeats it
// until the result says otherwise. For rows (2 1) and (4 5) the first call finds the 4, adds row 1
// times -2 and returns kStepDone with row 2 as (0 3). If full is false the second call returns
// kStepFinished; if it is true, that call first clears the 1 above the pivot 3 with q = -1/3.
int16_t eliminationStep(MatrixRecord& m, bool full) {
  const bool augmented = wb().augmentedView;
  const int n = augmented ? m.columns - 1 : m.columns;
  if (m.rows <= 0) return kStepFinished;
  for (int i = 1; i <= m.rows; ++i) {
    if (rowIsZero(m, i, m.columns)) return static_cast<int16_t>(i);
    // Returns kStepDone without a demonstration and without touching stepDemonstrated, unlike the
    // exchanges and eliminations below.
    if (augmented && hasInconsistentRow(m)) return kStepDone;
    // Past the last coefficient column no pivot can be taken; a row there
    // that is not zero was caught above.
    if (i > n) return static_cast<int16_t>(i);
    if (m.num(i, i) == 0) {
      // Only rows below i are searched, because the rows above already hold their pivots. Columns
      // come second, as exchanging them changes the order of the unknowns.
      for (int k = i + 1; k <= m.rows; ++k) {
        if (m.num(k, i) != 0) {
          demonstrateRowExchange(m, i, k);
          return kStepDone;
        }
      }
      for (int j = i + 1; j <= n; ++j) {
        if (m.num(i, j) != 0) {
          demonstrateColumnExchange(m, i, j);
          return kStepDone;
        }
      }
      return static_cast<int16_t>(i);
    }
    for (int k = full ? 1 : i + 1; k <= m.rows; ++k) {
      if (k == i || m.num(k, i) == 0) continue;
      // q = -(entry / pivot), which makes the sum in column i zero. With pivot 2/3 and entry 1/2,
      // q = -1/2 * 3/2 = -3/4, and 2/3 * -3/4 + 1/2 = 0. The pivot is not 0 here, since the branch
      // above returns in that case.
      const Fraction q = orv::multiply(Fraction{orv::wrapNeg(m.num(k, i)), m.den(k, i)},
                                       Fraction{m.den(i, i), m.num(i, i)});
      // Checked before q is shown, so a wrapped multiplier is neither displayed nor applied.
      checkWrap();
      demonstrateElimination(m, i, k, q);
      return kStepDone;
    }
  }
  return kStepFinished;
}

void deleteZeroRow(MatrixRecord& m, int k) {
  m.setText(logText("Удалили нулевую строку "_cp, k, "."));
  // The partner loses its row k only if m lost its own, which keeps the rows of the pair matched
  // when the deletion is refused.
  if (deleteRow(m, k)) {
    if (MatrixRecord* below = pairedPartner(m)) deleteRow(*below, k);
  }
  showDraft();
  wb().stepDemonstrated = true;
}

void normalizeDiagonal(MatrixRecord& m) {
  for (int i = 1; i <= m.rows && i <= m.columns; ++i) {
    const int32_t a = m.num(i, i);
    const int32_t b = m.den(i, i);
    // The product is 1 only for 1/1 or -1/-1, so those need no scaling; 1/2 gives 2 and goes on.
    // It is taken in 64 bits because two 32-bit factors can exceed 32. A zero has no inverse and
    // is skipped.
    if (static_cast<int64_t>(a) * b == 1 || a == 0) continue;
    clearRowMarks(m);
    showDraft();
    m.markedRow1 = static_cast<int16_t>(i);
    m.cursorRow = static_cast<int16_t>(i);
    // b/a with its sign on the numerator.
    Fraction multiplier = a < 0 ? Fraction{orv::wrapNeg(b), orv::wrapNeg(a)} : Fraction{b, a};
    orv::normalize(multiplier);
    checkWrap();
    sayAndShow(m, logText("Отметим строку "_cp, i, " домножив ее на "_cp, multiplier, "."));
    writeRowMark(m, i, logText("*", multiplier));
    // Esc ends the whole pass, not just this row: rows already scaled stay scaled, and this one is
    // still unchanged.
    if (demoWait(waitLine(m, i))) return;
    m.rowMultipliers[0] = toPair(multiplier);
    applyRowScaling(m, pairedPartner(m));
    checkWrap();
    sayAndShow(m, "Получили!"_cp);
    if (stepWait(waitLine(m, i))) return;
  }
  clearRowMarks(m);
}

}  // namespace linalg
