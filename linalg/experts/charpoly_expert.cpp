// The characteristic-polynomial expert: |A - xE| interpolated at the nodes
// of the interpolation matrix, each value found by the determinant expert,
// then the inverse of the interpolation matrix times the column of values.
#include <string>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/matrix_ops.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"

namespace linalg {

using namespace orv::literals;
using orv::Fraction;

namespace {

constexpr int kPageLines = 15;
constexpr int kPageLastTop = 11;

void fillTheory() {
  const std::string_view lines[kPageLines - 1] = {
      "Характеристическим многочленом является многочлен |A - xE|, где A -Ваша те-"_cp,
      "кущая матрица, E -единичная. Идею нахождения коэффициентов этого многочлена"_cp,
      "покажем на примере,когда матрица A имеет размерность 5. Т.е., наш многочлен"_cp,
      "имеет вид: x^5 + a4*x^4 + a3*x^3 +...+ a1*x + a0."_cp,
      "│ 1    2     4      8      16  │   │ a0 │  Up  │ |A - 2*E|      -  2^5    │"_cp,
      "│ 1    1     1      1      1   │   │ a1 │      │ |A - 1*E|      -  1^5    │"_cp,
      "│ 1    1/2   1/4    1/8    1/16│ * │ a2 │  =   │ |A - 1/2*E|    -  1/2^5  │"_cp,
      "│ 1    -1    1      -1     1   │   │ a3 │      │ |A - (-1)*E|   - (-1)^5  │"_cp,
      "│ 1    -1/2  1/4    -1/8   1/16│   │ a4 │ Down │ |A - (-1/2)*E| - (-1/2)^5│"_cp,
      "Итак:вначале строим матрицу D по степеням чисел 2, 1, 1/2, -1, -1/2, -1( в"_cp,
      "зависимости от размерности текущей матрицы), затем находим и запоминаем ей"_cp,
      "обратную D_1, далее вычисляем значения |A - x*E|-x^n, где x-соответственно"_cp,
      "2, 1, 1/2, -1, -1/2, -1, a n -размерность матрицы, и располагаем их в сто-"_cp,
      "лбец D_1 * S = столбцу коэффициентов характеристического многочлена."_cp,
  };
  loadPagerPage(lines);
}

// "F(x)=x^n..." from the coefficients a0 .. a(n-1) in rows 1..n of column 1.
std::string polynomialLine(const MatrixRecord& c, int n) {
  // Row k holds the coefficient of x^(k-1), so the walk from n down to 1 writes falling powers.
  // Zero terms are skipped, and "+" is added by hand because only negative numbers bring their own
  // sign. For n = 2 and the column 6, -5 the line is "F(x)=x^2-5x+6".
  std::string line = logText(n % 2 == 0 ? "F(x)=x^" : "F(x)=-x^", n);
  for (int k = n; k >= 1; --k) {
    const Fraction a = cellValue(c, k, 1);
    if (a.num == 0) continue;
    if (a.num > 0) line += "+";
    line += orv::formatFraction(a);
    if (k == 2) line += "x";
    if (k >= 3) line += logText("x^", k - 1);
  }
  return line;
}

// Clears the flag of the running expert on every way out.
struct CharpolyFlag {
  // While this is set, determinantExpert closes with its short message instead of the one that
  // ends by urging the student to be more independent.
  CharpolyFlag() { wb().charpolyRunning = true; }
  ~CharpolyFlag() { wb().charpolyRunning = false; }
  CharpolyFlag(const CharpolyFlag&) = delete;
  CharpolyFlag& operator=(const CharpolyFlag&) = delete;
};

}  // namespace

// The record m is both the task and the working area: it shows in turn the interpolation matrix,
// its inverse, A - xE for each node and the column of values. The coefficients end up in a new
// record after m, whose text line becomes the polynomial. A wait that reports leaving ends the
// expert at that stage.
ExpertOutcome charpolyExpert(MatrixRecord& m) {
  const CharpolyFlag running;
  return runExpert(kCharpolyExpert, [&m] {
    WorkbenchState& s = wb();
    fillTheory();
    startPager(kPageLines, kPageLines, kPageLastTop);
    selectInfo();
    // An empty matrix has no size the interpolation can take either.
    if (m.columns == kMaxSize || m.rows == kMaxSize || m.rows < 1 || m.columns < 1) {
      return endedAt(panelMessage(
          true, {{10, 2, "Извините, но для такой размерности характеристический многочлен"_cp},
                 {10, 3, "      многочлен я строить небу. Выкручивайтесь сами !"_cp}}));
    }
    // Records with a side of kMaxSize were turned away above, so a non-square one of that size
    // gets the size message, not this one.
    if (m.rows != m.columns) {
      return endedAt(panelMessage(
          true, {{10, 2, "Стыдно  не  знать, что  характеристический  многочлен  строится"_cp},
                 {10, 3, "только для квадратной матрицы. Читайте специальную литературу !"_cp}}));
    }
    if (theoryPager()) return ExpertOutcome::Left;

    const int n = m.rows;
    MatrixRecord& vm = *s.vandermondeMatrix;
    // The interpolation matrix belongs to the workbench and is shared between runs, so its size is
    // set anew for each task; only the leading n by n block is used.
    vm.rows = vm.columns = static_cast<int16_t>(n);
    const bool odd = n % 2 == 1;
    // The leading term of |A - xE| is x^n for even n and -x^n for odd n. Taking it away means
    // subtracting x^n or adding it, and leaves a polynomial with n unknown coefficients, as many
    // as there are nodes.
    const Fraction sign{odd ? 1 : -1, 1};
    // Taken before m is first overwritten; each node starts again from this copy.
    const MatrixRecord kept = m;

    assignKeepingLinks(m, vm);
    m.setText("Строим характеристический многочлен интерполяцией, используя эту матрицу."_cp);
    showDraft();
    if (stepWait(waitLine(m, m.cursorRow))) return ExpertOutcome::Left;

    // The inverse is not computed here but taken from a stored table, where size n has index n -
    // 1.
    assignKeepingLinks(m, *s.vandermondeInverse[static_cast<size_t>(n - 1)]);
    m.setText("Строим ей обратную и запоминаем ее."_cp);
    showDraft();
    copyDraftToFair();
    const MatrixRecord inverse = m;
    if (stepWait(waitLine(m, m.cursorRow))) return ExpertOutcome::Left;

    Fraction values[kMaxSize];
    for (int i = 1; i <= n; ++i) {
      assignKeepingLinks(m, kept);
      const Fraction x = cellValue(vm, i, 2);
      const std::string computing =
          logText("Вычисляем |A - xE| "_cp, odd ? "+" : "-", " x^", n, ", при x="_cp, x, "...");
      // Drops the first word and its space, ten bytes at one byte per letter, so that the result
      // line starts at "|A - xE|".
      const std::string remembered = computing.substr(10);
      m.setText(computing);
      for (int k = 1; k <= n; ++k)
        setCell(m, k, k, cellValue(m, k, k) - x);
      checkWrap();
      showDraft();
      if (stepWait(waitLine(m, m.cursorRow))) return ExpertOutcome::Left;

      // This reduces m to diagonal form and leaves the determinant in m.factor, which the next
      // line reads. Leaving the inner expert leaves this one too.
      if (passOnStop(determinantExpert(m)) == ExpertOutcome::Left) return ExpertOutcome::Left;
      // For the diagonal matrix 2, 3 at x = 2 the determinant is 0 and x^n is 2 * 2 = 4, so the
      // value is 0 - 4 = -4; at x = 1 it is 2 - 1 = 1.
      values[i - 1] = toFraction(m.factor) + sign * (x * cellValue(vm, i, n));
      checkWrap();
      m.setText(logText(remembered, "= ", values[i - 1], "."));
      showDraft();
      if (stepWait(waitLine(m, m.cursorRow))) return ExpertOutcome::Left;
    }

    assignKeepingLinks(m, kept);
    m.columns = 1;
    for (int i = 1; i <= n; ++i)
      setCell(m, i, 1, values[i - 1]);
    m.cursorRow = m.cursorColumn = 1;
    m.setText("Получили следующий вектор-столбец:"_cp);
    showDraft();
    if (stepWait(waitLine(m, m.cursorRow))) return ExpertOutcome::Left;

    // Old marks are dropped so that the column of values becomes the first mark and the inverse
    // the second, the order the product below relies on.
    s.markedFirst = s.markedSecond = nullptr;
    m.setText("Отмечаем эту матрицу."_cp);
    toggleMatrixMark();
    showDraft();
    if (stepWait(waitLine(m, m.cursorRow))) return ExpertOutcome::Left;

    MatrixRecord* cp = insertCopyAfter(&m, inverse);
    if (cp == nullptr) stopOnBudget();
    MatrixRecord& c = *cp;
    // The new record must be current before the marking below, because toggleMatrixMark takes no
    // argument and works on the workbench state.
    s.draftCurrent = cp;
    updateRoomLeft();
    c.setText("Вспоминаем обратную матрицу."_cp);
    showDraft();
    if (stepWait(waitLine(c, c.cursorRow))) return ExpertOutcome::Left;
    c.setText("Отмечаем эту матрицу."_cp);
    toggleMatrixMark();
    showDraft();
    if (stepWait(waitLine(c, c.cursorRow))) return ExpertOutcome::Left;

    // The inverse has to be the left factor: n by n times n by 1 gives the column of coefficients.
    // With nodes 2 and 1 the inverse has rows -1 2 and 1 -1, and the values -4, 1 give 6 and -5,
    // that is x^2 - 5x + 6. The product replaces the inverse in c.
    multiplyMatrices(*s.markedSecond, *s.markedFirst, c);
    checkWrap();
    c.setText("Перемножаем отмеченные матрицы."_cp);
    showDraft();
    if (stepWait(waitLine(c, c.cursorRow))) return ExpertOutcome::Left;
    c.setText("Это коэффициенты характеристического многочлена."_cp);
    showDraft();
    if (stepWait(waitLine(c, c.cursorRow))) return ExpertOutcome::Left;

    c.setText(polynomialLine(c, n));
    showDraft();
    return endedAt(stepWait(waitLine(c, c.cursorRow)));
  });
}

}  // namespace linalg
