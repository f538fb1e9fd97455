// The determinant expert: diagonal form by Gauss elimination with the sign
// of the exchanges in the factor, then the product of the diagonal and the
// factor.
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

// The result is left in m.factor, where charpolyExpert picks it up, and the cells of m are reduced
// on the way, so a caller that still needs the matrix must keep a copy. A non-square matrix is
// refused before the factor is touched.
ExpertOutcome determinantExpert(MatrixRecord& m) {
  return runExpert(kDeterminantExpert, [&m] {
    WorkbenchState& s = wb();
    selectInfo();
    if (m.rows != m.columns) {
      return endedAt(panelMessage(
          true,
          {{5, 2, "Стыдно не знать, что определитель матрицы ищется только тогда, когда"_cp},
           {5, 3, "она квадратная. Читайте соответствующую литературу. Всего хорошего !"_cp}}));
    }
    wipe(false);
    theoryPage(
        {"Для нахождения определителя необходимо вначале установить множитель матрицы =1"_cp,
         "Затем пользуясь методом Гаусса привести матрицу к диагональному виду,помня при"_cp,
         "при этом,что перестановка строк или столбцов меняет знак определителя. Наконец"_cp,
         "определитель получаем как произведение элементов диагонали и множителя матрицы"_cp});
    promptLine(5);
    if (readKey() == Esc) return ExpertOutcome::Left;

    // The elimination gathers the sign changes of its exchanges in the factor, so a value left
    // from earlier work would be multiplied into the determinant.
    m.factor = {1, 1};
    m.setText("Присвоили множителю матрицы Mn = 1."_cp);
    showDraft();
    if (stepWait(waitLine(m, m.cursorRow))) return ExpertOutcome::Left;

    for (;;) {
      const int16_t r = eliminationStep(m, true);
      checkWrap();
      if (const int k = zeroRowOf(r); k != 0) {
        // A zero row settles the answer, so the diagonal product is skipped; the factor is set to
        // 0 because callers read the determinant there.
        m.factor = {0, 1};
        m.setText(logText("Определитель=0, т.к. встретилась нулевая строка "_cp, k, "."));
        showDraft();
        return endedAt(stepWait(waitLine(m, k)));
      }
      if (r == kStepDone) {
        // The factor is written beside the middle row: 3 rows give row 3 / 2 + 1 = 2, and 4 rows
        // give row 3. It is left out when that row lies outside the window.
        const int line = draftRowLine(m, m.rows / 2 + 1);
        orv::con().selectWindow(s.draftWindow);
        if (line >= 1 && line <= kWindowLines) {
          orv::con().setTextAttr(static_cast<uint8_t>(matrixColor(&m)));
          putText(32, line, logText("Mn=", toFraction(m.factor)));
          orv::con().setTextAttr(0x07);
        }
        reportStep();
        if (readKey() == Esc) return ExpertOutcome::Left;
      } else if (r == kStepFinished) {
        break;
      }
    }

    m.setText("Перемножаем элементы диагонали и Mn."_cp);
    showDraft();
    if (stepWait(waitLine(m, m.cursorRow))) return ExpertOutcome::Left;

    std::string text = logText("Определитель="_cp, toFraction(m.factor));
    // The product starts from the factor, so the sign of the exchanges is included: factor -1 with
    // diagonal 2, 3 gives "Определитель=-1*2*3=-6".
    orv::Fraction product = toFraction(m.factor);
    for (int i = 1; i <= m.rows; ++i) {
      product = orv::multiply(cellValue(m, i, i), product);
      text += logText("*", cellValue(m, i, i));
    }
    checkWrap();
    // From here the factor holds the determinant itself and no longer the multiplier, so the text
    // and the product above must be built first.
    m.factor = toPair(product);
    text += logText("=", product);
    // Long fractions can overrun the text line and lose the end of the formula; the full value is
    // still in m.factor.
    m.setText(std::string_view(text).substr(0, kTextLineMax));
    showDraft();
    return endedAt(panelMessage(false, 15, 3,
                                s.charpolyRunning
                                    ? "Определитель я нашла !"_cp
                                    : "Определитель найден. Будьте самостоятельней !"_cp));
  });
}

}  // namespace linalg
