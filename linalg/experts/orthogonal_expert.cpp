// The orthogonalization expert: Gram-Schmidt on the rows of the current
// matrix into a new matrix below it, with the formulas of each vector and
// coefficient on a blackboard painted over the fair-copy window.
#include <string>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "platform/console.h"

namespace linalg {

using namespace orv::literals;
using orv::Fraction;

namespace {

constexpr uint8_t kBoard = 0x17;        // light grey on blue
constexpr uint8_t kFormula = 0x12;      // green on blue
constexpr uint8_t kCoefficient = 0x14;  // red on blue

// Scalar product of row i of `u` and row k of `v` over the first `columns` cells; passing the same
// row twice gives its squared length.
Fraction dot(const MatrixRecord& u, int i, const MatrixRecord& v, int k, int columns) {
  Fraction sum{0, 1};
  for (int j = 1; j <= columns; ++j)
    sum = orv::add(sum, orv::multiply(cellValue(u, i, j), cellValue(v, k, j)));
  return sum;
}

bool rowIsZero(const MatrixRecord& m, int i) {
  for (int j = 1; j <= m.columns; ++j)
    if (m.num(i, j) != 0) return false;
  return true;
}

// "= A[i]" beside the rows of A and "=B[i]=" beside the places of B's rows,
// with "?" where the vector is not built yet.
void labelRows(const MatrixRecord& a, const MatrixRecord& b) {
  // Called after showDraft, because the labels are painted straight onto the window and are not
  // part of either matrix. Rows scrolled out of view are skipped.
  orv::Console& c = orv::con();
  c.selectWindow(wb().draftWindow);
  for (int i = 1; i <= a.rows; ++i) {
    const int lineA = draftRowLine(a, i);
    if (lineA >= 1 && lineA <= kWindowLines) {
      c.setTextAttr(static_cast<uint8_t>(matrixColor(&a)));
      putText(32, lineA, logText("= A[", i, "]"));
    }
    const int lineB = draftRowLine(b, i);
    if (lineB >= 1 && lineB <= kWindowLines) {
      c.setTextAttr(static_cast<uint8_t>(matrixColor(&b)));
      // A row under construction lies beyond b.rows until it is finished, so it carries the
      // question mark during the whole coefficient loop.
      if (i > b.rows) putText(31, lineB, "?");
      putText(32, lineB, logText("=B[", i, "]="));
    }
  }
  c.setTextAttr(0x07);
}

// Lines outside the window are dropped silently, so callers may pass formulaLine + 1 or + 2
// without testing whether they are still visible.
void boardText(int x, int line, uint8_t attr, std::string_view text) {
  if (line < 1 || line > kWindowLines) return;
  orv::con().selectWindow(wb().fairWindow);
  orv::con().setTextAttr(attr);
  putText(x, line, text);
  orv::con().setTextAttr(0x07);
}

void clearBoardLine(int line) {
  boardText(1, line, kBoard, std::string(78, ' '));
}

void writeFormula(const MatrixRecord& b, int i) {
  boardText(1, draftRowLine(b, i), kFormula, formulaText(i));
}

}  // namespace

// Each new vector is built in its own row of B in two stages: the row first collects the sum of
// c[k]*B[k], then is replaced by A[i] minus that sum. For A[1] = (1,1) and A[2] = (2,0), c[1] =
// 2/2 = 1, the sum is (1,1) and B[2] = (1,-1), whose product with B[1] is 0.
ExpertOutcome orthogonalExpert(MatrixRecord& a) {
  return runExpert(kOrthogonalExpert, [&a] {
    WorkbenchState& s = wb();
    selectInfo();
    wipe(false);
    theoryPage({"Процессом ортогонализации системы векторов A[1],A[2],...,A[s] является переход"_cp,
                "от этой системы к новой системе B[1],B[2],...,B[s] построенной следующим обра-"_cp,
                "зом: B[1] = A[1]; B[k] = A[k] -( c[1]*B[1] + c[2]*B[2]+...+c[k-1]*B[k-1]), где"_cp,
                "c[i] = ( A[k], B[i] ) / ( B[i], B[i] ) при i = 1, 2,..., k-1, если B[i]<>0 , и"_cp,
                "c[i] - любое число, если B[i] = 0."_cp});
    const orv::KeyCode first = readKey();
    if (first == orv::key::Esc || first == orv::key::CtrlC) return ExpertOutcome::Left;

    MatrixRecord* bp = insertCopyAfter(&a, *s.identityMatrix);
    if (bp == nullptr) stopOnBudget();
    MatrixRecord& b = *bp;
    s.draftCurrent = bp;
    updateRoomLeft();
    // The copy of the identity is cut to one row, but its other cells keep their old contents;
    // therefore each later row is zeroed before sums are collected in it.
    b.rows = 1;
    b.columns = a.columns;
    showDraft();

    for (int line = 1; line <= kWindowLines; ++line) {
      clearBoardLine(line);
      pause(20);
    }
    writeFormula(b, 1);

    const int vectors = a.rows;
    const int n = a.columns;
    for (int j = 1; j <= n; ++j)
      setCell(b, 1, j, cellValue(a, 1, j));
    b.setText("Построили 1-й вектор орто-системы."_cp);
    showDraft();
    labelRows(a, b);
    if (stepWait(waitLine(b, 1))) return ExpertOutcome::Left;

    for (int i = 2; i <= vectors; ++i) {
      for (int j = 1; j <= n; ++j)
        setCell(b, i, j, Fraction{0, 1});
      writeFormula(b, i);
      const int formulaLine = draftRowLine(b, i);
      // Distance between the terms of the formula, smaller for the longer formulas. The marker
      // stands at 6 + step * (k - 1), so for i = 5 and k = 3 it is at column 22.
      const int step = i <= 4 ? 10 : i == 5 ? 8 : 6;
      for (int k = 1; k < i; ++k) {
        // A sum of squares, so it is 0 only for a zero vector; the test below thus also keeps the
        // division from having a zero divisor.
        const Fraction bb = dot(b, k, b, k, n);
        // A zero B[k] takes any coefficient: 0.
        const Fraction c = bb.num == 0 ? Fraction{0, 1} : orv::divide(dot(a, i, b, k, n), bb);
        // Checked before the coefficient is shown or used, so a wrapped number does not reach the
        // screen as a result.
        checkWrap();
        b.setText(logText("Для "_cp, i, "-го вектора c["_cp, k, "]=", c, "."));
        showDraft();
        labelRows(a, b);
        // The marker and the quotient of the previous coefficient are wiped first, since the new
        // marker stands elsewhere and would leave the old one visible.
        clearBoardLine(formulaLine + 1);
        clearBoardLine(formulaLine + 2);
        boardText(6 + step * (k - 1), formulaLine + 1, kCoefficient, "/\\");
        boardText(13, formulaLine + 2, kCoefficient,
                  logText("=(A[", i, "],B[", k, "])/(B[", k, "],B[", k, "])"));
        if (stepWait(waitLine(b, i))) return ExpertOutcome::Left;
        for (int j = 1; j <= n; ++j)
          setCell(b, i, j, orv::add(cellValue(b, i, j), orv::multiply(c, cellValue(b, k, j))));
        checkWrap();
      }
      // Here the row still holds the collected sum; the subtraction turns it into B[i] in place.
      for (int j = 1; j <= n; ++j)
        setCell(b, i, j, orv::subtract(cellValue(a, i, j), cellValue(b, i, j)));
      checkWrap();
      // The row is counted only now that it is a finished vector, which also removes its question
      // mark from the labels.
      ++b.rows;
      b.setText(logText("Построили  "_cp, i, "-й вектор."_cp));
      showDraft();
      labelRows(a, b);
      if (stepWait(waitLine(b, i))) return ExpertOutcome::Left;
    }

    // Zero vectors leave the system; a single row stays, whatever it holds.
    for (int i = 1; i <= b.rows && b.rows > 1;) {
      if (!rowIsZero(b, i)) {
        ++i;
        continue;
      }
      b.setText(logText(i, "-й вектор нулевой -> его исключаем."_cp));
      // The index is not advanced after a deletion: the next row has moved up into place i and
      // must be tested too. If row 2 of 3 goes, the old row 3 is looked at as row 2.
      deleteRow(b, i);
      showDraft();
      labelRows(a, b);
      if (stepWait(draftRowLine(b, i))) return ExpertOutcome::Left;
    }

    b.setText("Ортогонализация системы векторов закончена."_cp);
    showDraft();
    labelRows(a, b);
    const bool esc = demoWait(waitLine(b, b.cursorRow));
    // Copying comes before the redraw, so the fair-copy window, which the blackboard had covered,
    // shows the new copy as well.
    if (s.lastKey == orv::key::F1) copyDraftToFair();
    redrawWindow(s.fairWindow);
    updateTitles();
    return endedAt(esc);
  });
}

}  // namespace linalg
