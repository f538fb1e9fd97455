// The rank expert (triangular form, zero rows deleted) and the determinant
// expert (diagonal form, the product of the diagonal and the sign factor).
#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/elimination.h"
#include "linalg/expert_framework.h"
#include "linalg/experts.h"
#include "linalg/row_ops.h"
#include "linalg/screen.h"
#include "linalg/workbench.h"
#include "platform/console.h"

namespace linalg {

using namespace orv::literals;
using orv::key::Esc;

namespace {

// Shown when a run ends with stepDemonstrated still false: the matrix was triangular without zero
// rows from the start, or it was a single zero row.
constexpr std::string_view kAlreadySolved =
    "Задача уже решена. Прошу ко мне в таких случаях необращаться. Будьте здоровы!"_cp;

}  // namespace

// Repeats eliminationStep until nothing is left to clear below the diagonal, and deletes zero rows
// as they are named. Exchanges and added row multiples keep the rank, so the number of rows left
// is the answer: a 3x3 matrix whose row 3 is the sum of two independent rows 1 and 2 ends with 2
// rows, rank 2.
void rankExpert(MatrixRecord& m) {
  runExpert(kRankExpert, [&m] {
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

    std::string result;
    while (s.lastKey != Esc) {
      const int16_t r = eliminationStep(m, false);
      checkWrap();
      // The two other results decode to 0 here: kStepDone is 100, and kStepFinished gives 1000 &
      // 0xFF = 232, both outside 1..6.
      if (const int k = zeroRowOf(r); k != 0) {
        // A matrix of one row keeps that row, so a deletion would bring the same zero row back on
        // the next pass. Rank 0 is therefore reported here.
        if (k == 1 && m.rows == 1) {
          result = "Ранг исходной матрицы =0."_cp;
          break;
        }
        deleteZeroRow(m, k);
        stepWait(rowLine(m, k));
      } else if (r == kStepDone) {
        stepWait(waitLine(m, m.cursorRow));
      } else if (r == kStepFinished) {
        result = logText("Ранг исходной матрицы = "_cp, m.rows, ".");
        break;
      }
    }
    if (result.empty()) return;  // Esc

    m.setText(result);
    showDraft();
    if (s.stepDemonstrated) {
      panelMessage(false, 20, 3, "Ранг найден и я надеюсь Вы довольны !"_cp);
    } else {
      panelMessage(false, 10, 3, kAlreadySolved);
    }
  });
}

// Adding a multiple of one row to another keeps the determinant, and each exchange flips the sign
// of m.factor inside the elimination step. The factor times the diagonal is therefore the
// determinant, and that result is left in m.factor.
void determinantExpert(MatrixRecord& m) {
  runExpert(kDeterminantExpert, [&m] {
    WorkbenchState& s = wb();
    selectInfo();
    if (m.rows != m.columns) {
      panelMessage(
          true,
          {{5, 2, "Стыдно не знать, что определитель матрицы ищется только тогда, когда"_cp},
           {5, 3, "она квадратная. Читайте соответствующую литературу. Всего хорошего !"_cp}});
      return;
    }
    wipe(false);
    theoryPage(
        {"Для нахождения определителя необходимо вначале установить множитель матрицы =1"_cp,
         "Затем пользуясь методом Гаусса привести матрицу к диагональному виду,помня при"_cp,
         "при этом,что перестановка строк или столбцов меняет знак определителя. Наконец"_cp,
         "определитель получаем как произведение элементов диагонали и множителя матрицы"_cp});
    promptLine(5);
    if (readKey() == Esc) return;

    m.factor = {1, 1};
    m.setText("Присвоили множителю матрицы Mn = 1."_cp);
    showDraft();
    if (stepWait(waitLine(m, m.cursorRow))) return;

    for (;;) {
      const int16_t r = eliminationStep(m, true);
      checkWrap();
      if (const int k = zeroRowOf(r); k != 0) {
        m.factor = {0, 1};
        m.setText(logText("Определитель=0, т.к. встретилась нулевая строка "_cp, k, "."));
        showDraft();
        stepWait(waitLine(m, k));
        return;
      }
      if (r == kStepDone) {
        // The current factor is written beside the middle row: 3 rows give row 2, 4 rows give row
        // 3. Nothing is written when that row lies outside the window.
        const int line = rowLine(m, m.rows / 2 + 1);
        orv::con().selectWindow(s.draftWindow);
        if (line >= 1 && line <= kWindowLines) {
          orv::con().setTextAttr(static_cast<uint8_t>(matrixColor(&m)));
          putText(32, line, logText("Mn=", toFraction(m.factor)));
          orv::con().setTextAttr(0x07);
        }
        if (readKey() == Esc) return;
      } else if (r == kStepFinished) {
        break;
      }
    }

    m.setText("Перемножаем элементы диагонали и Mn."_cp);
    showDraft();
    if (stepWait(waitLine(m, m.cursorRow))) return;

    std::string text = logText("Определитель="_cp, toFraction(m.factor));
    orv::Fraction product = toFraction(m.factor);
    for (int i = 1; i <= m.rows; ++i) {
      // With Mn = -1 and the diagonal 2, 3 the product runs -1, -2, -6, while the text collects
      // the same factors in the same order.
      product = orv::multiply(cellValue(m, i, i), product);
      text += logText("*", cellValue(m, i, i));
    }
    checkWrap();
    m.factor = toPair(product);
    text += logText("=", product);
    m.setText(std::string_view(text).substr(0, kTextLineMax));
    showDraft();
    panelMessage(false, 15, 3,
                 s.charpolyRunning ? "Определитель я нашла !"_cp
                                   : "Определитель найден. Будьте самостоятельней !"_cp);
  });
}

}  // namespace linalg
