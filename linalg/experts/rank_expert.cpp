// The rank expert: triangular form by Gauss elimination, zero rows deleted,
// the rank read off as the rows left.
#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/experts/elimination.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "platform/console.h"

namespace linalg {

using namespace orv::literals;
using orv::key::Esc;

// Works on `m` in place: on a full run its remaining rows are the rank, and the Jordan run reads
// the rank from there.
ExpertOutcome rankExpert(MatrixRecord& m) {
  return runExpert(kRankExpert, [&m] {
    WorkbenchState& s = wb();
    s.stepDemonstrated = false;
    selectInfo();
    wipe(false);
    theoryPage({"Для  нахождения  ранга текущей матрицы необходимо привести ее к треугольному"_cp,
                "виду,  воспользовавшись  методом  Гаусса.  Я  займусь этой работой в пошаговом"_cp,
                "режиме. Если Вы поймете суть решения, то нажмите клавишу Esc."_cp},
               3);
    promptLine(4);
    readKey();

    // Stays empty unless the loop reaches a verdict, so an empty text after the loop means that
    // Esc ended it, be it at the theory page or after a step.
    std::string result;
    while (s.lastKey != Esc) {
      const int16_t r = eliminationStep(m, false);
      checkWrap();
      if (const int k = zeroRowOf(r); k != 0) {
        // The last row is kept even when it is zero, so the matrix never loses all its rows. Rank
        // 0 is therefore reported here instead of being read from m.rows, which would give 1.
        if (k == 1 && m.rows == 1) {
          result = "Ранг исходной матрицы =0."_cp;
          break;
        }
        deleteZeroRow(m, k);
        stepWait(draftRowLine(m, k));
      } else if (r == kStepDone) {
        stepWait(waitLine(m, m.cursorRow));
      } else if (r == kStepFinished) {
        result = logText("Ранг исходной матрицы = "_cp, m.rows, ".");
        break;
      }
    }
    if (result.empty()) return ExpertOutcome::Left;

    m.setText(result);
    showDraft();
    // False when the matrix needed no step; the closing message then says so.
    if (s.stepDemonstrated)
      return endedAt(panelMessage(false, 20, 3, "Ранг найден и я надеюсь Вы довольны !"_cp));
    return endedAt(panelMessage(false, 10, 3, kAlreadySolved));
  });
}

}  // namespace linalg
