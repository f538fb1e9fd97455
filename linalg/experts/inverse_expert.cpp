// The inverse expert: the identity adjoined below the matrix, paired mode
// on, and the matrix reduced to the identity, which leaves the inverse below.
#include "common/cp866.h"
#include "linalg/experts/elimination.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "linalg/workbench/window_commands.h"

namespace linalg {

using namespace orv::literals;
using orv::key::Esc;

// The row steps made on `a` are repeated by paired mode on the matrix directly below, so the
// identity placed there gathers all of them; once `a` has become the identity, the lower matrix
// holds the inverse. For the one-cell matrix 2, dividing the row by 2 leaves 1 above and 1/2
// below.
ExpertOutcome inverseExpert(MatrixRecord& a) {
  return runExpert(kInverseExpert, [&a] {
    WorkbenchState& s = wb();
    s.stepDemonstrated = false;
    selectInfo();
    if (a.rows != a.columns) {
      return endedAt(panelMessage(
          true,
          {{2, 2, "Стыдно не знать, что обратную матрицу можно построить только для квадратной"_cp},
           {5, 3, "     матрицы. Почитайте соответствующую литературу. Всего хорошего !"_cp}}));
    }
    wipe(false);
    theoryPage({"Для построения обратной матрицы необходимо ниже образовать единичную  и  вклю-"_cp,
                "чить режим одновременной обработки 2-x матриц.Пользуясь методом Гаусса,привес-"_cp,
                "ти текущую матрицу к единичной. Бывшая единичной станет матрицей обратной  те-"_cp,
                "кущей. Этим я займусь в пошаговом режиме. Прервать работу - клавиша Esc, пере-"_cp,
                "бросить из черновика в чистовик - F1."_cp});
    if (readKey() == Esc) return ExpertOutcome::Left;

    // The identity of A's size directly below A.
    MatrixRecord* b = insertCopyAfter(&a, *s.identityMatrix);
    if (b == nullptr) stopOnBudget();
    // No cell is rewritten: the upper left n x n corner of an identity is an identity itself, so
    // cutting the copy to A's size is enough.
    b->rows = a.rows;
    b->columns = a.columns;
    b->setText("Образовали единичную матрицу"_cp);
    s.draftCurrent = b;
    updateRoomLeft();
    showDraft();
    if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;

    a.setText("Возвратились к исходной матрице"_cp);
    s.activeWindow = 1;
    previousMatrix();
    showDraft();
    if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;

    // The mode must be on before the first elimination step, or the lower matrix would stay the
    // identity. When it is on already, this step and its wait are skipped.
    if (s.pairedMode != '1') {
      a.setText("Включаем режим одновременной обработки двух матриц"_cp);
      s.pairedMode = '1';
      showDraft();
      if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;
    }

    // The waits after a zero row or an ordinary step do not return by themselves: Esc is seen here
    // through `lastKey`, and the run then ends as Left below the loop.
    while (s.lastKey != Esc) {
      const int16_t r = eliminationStep(a, true);
      checkWrap();
      if (const int k = zeroRowOf(r); k != 0) {
        // Singular: the row stays, so every further pass finds it again.
        a.setText(logText("Обратной матрицы несуществует, поскольку встретилась нулевая строка "_cp,
                          k, "."));
        showDraft();
        stepWait(waitLine(a, a.cursorRow));
      } else if (r == kStepDone) {
        stepWait(waitLine(a, a.cursorRow));
      } else if (r == kStepFinished) {
        // Elimination need not leave ones on the diagonal, so the rows are scaled before the text
        // calls this matrix the identity.
        normalizeDiagonal(a);
        checkWrap();
        a.setText("Эта матрица уже единичная. Та, что ниже искомая."_cp);
        showDraft();
        if (stepWait(waitLine(a, a.cursorRow))) return ExpertOutcome::Left;
        nextMatrix();
        if (s.draftCurrent != nullptr)
          s.draftCurrent->setText("Эта матрица обратная исходной. Всего хорошего!"_cp);
        showDraft();
        // Still false when no step had to be shown, in which case the student is told that the
        // matrix was solved already.
        if (s.stepDemonstrated)
          return endedAt(
              panelMessage(false, 20, 3, "Обратную матрицу я нашла. Спасибо за внимание !"_cp));
        return endedAt(panelMessage(true, 10, 3, kAlreadySolved));
      }
    }
    return ExpertOutcome::Left;
  });
}

}  // namespace linalg
