// The linear-system expert: the augmented matrix brought to diagonal form,
// the consistency verdict, the basic and free unknowns, and the table of the
// particular and fundamental solutions.
#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/experts/elimination.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"

namespace linalg {

using namespace orv::literals;
using orv::Fraction;
using orv::key::Esc;

namespace {

// The two consistent values differ only in how the user left the rank message: solveSystem gives
// up its run on ConsistentEsc, while consistencyReport counts both as consistent.
enum class Consistency { Inconsistent, Consistent, ConsistentEsc };

// Demonstrates the verdict; ConsistentEsc when Esc ended the report of the
// ranks.
Consistency consistency(MatrixRecord& a, int rank) {
  int row = 0;
  // The row found here goes into the message and also places the wait line. Esc at that wait
  // changes nothing, since the verdict is Inconsistent either way.
  if (hasInconsistentRow(a, &row)) {
    a.setText(logText("Система несовместна. Смотри строку "_cp, row, "."));
    showDraft();
    stepWait(draftRowLine(a, row));
    return Consistency::Inconsistent;
  }
  a.setText(logText("Ранги основной и расширенной матриц ="_cp, rank, "."));
  showDraft();
  if (stepWait(waitLine(a, a.cursorRow))) return Consistency::ConsistentEsc;
  a.setText("Следовательно система совместна."_cp);
  showDraft();
  stepWait(waitLine(a, a.cursorRow));  // Esc here has no special effect
  return Consistency::Consistent;
}

// Copies `from` over `to`, all but the list links.
void copyOver(MatrixRecord& to, const MatrixRecord& from) {
  // The assignment below overwrites the links too, so they are saved first; without this the
  // record would take over the neighbours of `from` and break its own list.
  MatrixRecord* const next = to.next;
  MatrixRecord* const prev = to.prev;
  to = from;
  to.next = next;
  to.prev = prev;
}

}  // namespace

// The row count is reported as the rank, which holds only when the zero rows are already deleted
// and the remaining rows are independent.
bool consistencyReport(MatrixRecord& a) {
  return consistency(a, a.rows) != Consistency::Inconsistent;
}

ExpertOutcome systemExpert(MatrixRecord& a) {
  return solveSystem(a, false);
}

// Eliminates until no step is left, then reads the solutions off the reduced rows and overwrites
// `a` with their table. With zeroSystemHasRankZero, a system reduced to one zero row counts as
// solved with rank 0, so every unknown is free.
ExpertOutcome solveSystem(MatrixRecord& a, bool zeroSystemHasRankZero) {
  return runExpert(kSystemExpert, [&a, zeroSystemHasRankZero] {
    WorkbenchState& s = wb();
    s.augmentedView = true;
    selectInfo();
    // A system needs at least one column of coefficients beside the right-hand side.
    if (a.columns < 2) {
      const bool esc =
          panelMessage(true, 25, 3, "Стыдно не знать, что это не система. Всего хорошего !"_cp);
      s.augmentedView = false;
      return endedAt(esc);
    }
    wipe(false);
    theoryPage(
        {"Для решения системы линейных уравнений необходимо привести ее  к диагональному"_cp,
         "виду; найти ранги основной и расширенной матриц; определить совместность  сис-"_cp,
         "темы, и если она совместна,то найти число решений; выбрать главные и свободные"_cp,
         "неизвестные если решений б.много; построить частное и фундаментальные решения."_cp});
    promptLine(5);
    if (readKey() == Esc) {
      s.augmentedView = false;
      return ExpertOutcome::Left;
    }

    // An abandoned run (Esc at a wait) leaves augmentedView on.
    bool finished = false;
    bool zeroSystem = false;
    while (s.lastKey != Esc) {
      const int16_t r = eliminationStep(a, true);
      checkWrap();
      // Tested after every step, whatever the step returned, so a contradiction ends the run
      // before more elimination or the deletion of a row.
      if (hasInconsistentRow(a)) {
        // The verdict ends the run.
        consistency(a, a.rows);
        s.augmentedView = false;
        return ExpertOutcome::Finished;
      }
      if (const int k = zeroRowOf(r); k != 0) {
        // The last row of an all-zero system cannot be deleted: asked to,
        // the system is finished with rank 0.
        if (zeroSystemHasRankZero && a.rows == 1) {
          // The zero row stays in the matrix, so a.rows is still 1; this flag is what makes the
          // rank below 0.
          zeroSystem = true;
          finished = true;
          break;
        }
        deleteZeroRow(a, k);
        stepWait(draftRowLine(a, k));
      } else if (r == kStepDone) {
        stepWait(waitLine(a, a.cursorRow));
      } else if (r == kStepFinished) {
        finished = true;
        break;
      }
    }
    if (!finished) return ExpertOutcome::Left;

    // The table takes the values of the basic unknowns straight from the rows, which needs unit
    // pivots: 2 0 | 6 must first become 1 0 | 3.
    normalizeDiagonal(a);
    checkWrap();
    a.setText("Сделали коэффициенты по диагонали единичными."_cp);
    showDraft();
    if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;

    const int rank = zeroSystem ? 0 : a.rows;
    // Inconsistent cannot come back here, because the loop has already returned on such a row;
    // only Esc is left to handle.
    if (consistency(a, rank) == Consistency::ConsistentEsc) return ExpertOutcome::Left;

    // The last column is the right-hand side. Two rows and four columns give n = 3 and, at rank 2,
    // one free unknown.
    const int n = a.columns - 1;
    const int free = n - rank;
    a.setText(free != 0 ? "Т.к. число строк < числа неизвестных -> решений бесконечно много."_cp
                        : "Т.к. число строк = числу неизвестных -> решение единственное."_cp);
    showDraft();
    if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;

    // At rank 0 there are no basic unknowns to list.
    if (free != 0 && rank > 0) {
      constexpr std::string_view kHead = "Главные неизвестные -"_cp;
      std::string basic(kHead);
      for (int k = 1; k <= rank; ++k)
        basic += logText(" X", a.unknownLabels[static_cast<size_t>(k - 1)], k == rank ? "." : ",");
      a.setText(basic);
      showDraft();
      if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;
    }
    if (free != 0) {
      constexpr std::string_view kHead = "Свободные неизвестные -"_cp;
      std::string freeText(kHead);
      for (int i = 1; i <= free; ++i)
        freeText += logText(" X", a.unknownLabels[static_cast<size_t>(rank + i - 1)],
                            i == free ? "." : ",");
      a.setText(freeText);
      showDraft();
      if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;
    }

    // The reduced system S and the table T built from it, row j of T for the
    // unknown in column j of S.
    const MatrixRecord reduced = a;
    MatrixRecord table = a;
    table.rows = static_cast<int16_t>(n);
    table.columns = 1;
    table.setText("Неиз.  Частное  "_cp);
    s.augmentedView = false;
    // The particular solution sets the free unknowns to 0, so each basic one equals its right-hand
    // side. The rank test also keeps the reads within the reduced rows.
    for (int j = 1; j <= n; ++j)
      setCell(table, j, 1, j <= rank ? cellValue(reduced, j, n + 1) : Fraction{0, 1});
    copyOver(a, table);
    showDraft();
    if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;

    // Each fundamental solution sets one free unknown to 1 and the others to 0; the basic ones are
    // then the negated coefficients of its column. Rows 1 0 2 | 5 and 0 1 -3 | 4 give the
    // particular solution (5, 4, 0) and the fundamental one (-2, 3, 1).
    for (int i = 1; i <= free; ++i) {
      table.setText(logText(table.text(), i, "-фунд. "_cp));
      ++table.columns;
      for (int j = 1; j <= n; ++j) {
        Fraction v{j == rank + i ? 1 : 0, 1};
        if (j <= rank) {
          const Fraction c = cellValue(reduced, j, rank + i);
          v = Fraction{orv::wrapNeg(c.num), c.den};
        }
        setCell(table, j, 1 + i, v);
      }
      checkWrap();
      // The whole table is copied at each pass, so Esc at the wait leaves the columns built so far
      // in `a`.
      copyOver(a, table);
      showDraft();
      if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;
    }

    return endedAt(panelMessage(
        false, 10, 3, "Система линейных уравнений решена. Желаю самостоятельных успехов !"_cp));
  });
}

}  // namespace linalg
