// The Jordan-form expert: for each rational eigenvalue the ranks of the
// powers of M1 = A - x*E found by the rank expert, the number of blocks of
// each size read off the ranks, and the blocks gathered into the Jordan form.
#include <algorithm>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/experts/eigenvalue_runs.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/matrix_ops.h"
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

constexpr int kPageLines = 26;
constexpr int kPageLastTop = 22;
constexpr uint8_t kBlockColor = 0x04;  // red

void fillTheory() {
  // The array size follows kPageLines: a string added without raising the constant does not
  // compile, and one removed leaves an empty line at the end.
  const std::string_view lines[kPageLines - 1] = {
      "   Для построения жордановой формы матрицы A  необходимо:"_cp,
      "1) построить ее характеристический многочлен;"_cp,
      "2) найти корни характеристического многочлена-собственные значения матрицы A;"_cp,
      "3) строить жордановы Клетки для каждого собственного значения по алгоритму:"_cp,
      "   a] построить матрицу M1 = (A - x*E), где x - собственное значение;"_cp,
      "   b] построить матрицы M2 = M и M3 = M, а переменной i:=1;"_cp,
      "   c] найти r[i] - ранг матрицы M3 и запомнить его;"_cp,
      "   d] число Клеток для собственного значения x равно (размерность M3) - r[i];"_cp,
      "        (*) Опеределяем сколько клеток и какого размера:"_cp,
      "    e] M3:= M1 * M2 и M2 := M3 (т.е. M1 возводим в  i+1 ), а i:=i+1;"_cp,
      "    f] вычисляем r[i] - ранг матрицы M3 и запоминаем его;"_cp,
      "    g] Клеток размерности i-1 = (размерность A) - 2*r[i-1] + r[i];"_cp,
      "    h] Если r[i-1] = r[i] то переходите к пункту (**)"_cp,
      "    i] M3:= M1 * M2 и M2 := M3 (т.е. M1 возводим в  i+1 ), а i:=i+1;"_cp,
      "    j] вычисляем r[i] - ранг матрицы M3 и запоминаем его;"_cp,
      "    k] Клеток размерности i-1 =  r[i-2] - 2*r[i-1] + r[i];"_cp,
      "    l] переходите к пункту h];"_cp,
      "              (**) Как строим жордановы Клетки:"_cp,
      "    m] клетка - размера 1 │ размера 2    │   размера 3   │    размера 4"_cp,
      "              -T-T--------+-T---T--------+-T-------------+-T------------------"_cp,
      "               │x│0 .. 0  │ │x 1│0 .. 0  │ │x 1 0│0 .. 0 │ │x 1 0 0│0 .. 0"_cp,
      "               L--......  │ │0 x│0 .. 0  │ │0 x 1│0 .. 0 │ │0 x 1 0│0 .. 0"_cp,
      "                ........  │ L----....... │ │0 0 x│0 .. 0 │ │0 0 x 1│0 .. 0"_cp,
      "                ........  │  ........... │ L------...... │ │0 0 0 x│0 .. 0"_cp,
      "                ........  │  ........... │ .............   L--------......"_cp,
  };
  loadPagerPage(lines);
}

// The new record becomes draftCurrent, so a chain of calls lays the matrices out one after
// another. The result is dereferenced by the callers without a test, because the run is stopped
// here when no record is left.
MatrixRecord* insertAfter(MatrixRecord* after, const MatrixRecord& source, std::string_view text) {
  MatrixRecord* m = insertCopyAfter(after, source);
  if (m == nullptr) stopOnBudget();
  wb().draftCurrent = m;
  updateRoomLeft();
  m->setText(text);
  showDraft();
  return m;
}

bool wait(const MatrixRecord& m) {
  return stepWait(waitLine(m, m.cursorRow));
}

// Draws the cells of rows and columns from..to of `m` (draftCurrent) in red.
void highlightBlocks(const MatrixRecord& m, int from, int to) {
  orv::Console& c = orv::con();
  c.selectWindow(wb().draftWindow);
  const int width = std::max<int>(1, m.cellWidth);
  const int left = std::max<int>(1, m.leftColumn);
  // The last column visible in the window or present in the matrix, whichever comes first; columns
  // scrolled out on the left are cut off by `left`.
  const int last = std::min<int>(left + shownColumns(m) - 1, m.columns);
  c.setTextAttr(kBlockColor);
  for (int r = from; r <= to; ++r) {
    const int line = draftRowLine(m, r);
    if (line < 1 || line > kWindowLines) continue;
    // A column's x position counts from the first visible one: with left = 2 and width = 8, column
    // 4 starts at (4 - 2) * 8 + 1 = 17.
    for (int col = std::max(from, left); col <= std::min(to, last); ++col)
      drawCell(m, r, col, (col - left) * width + 1, line);
  }
  c.setTextAttr(0x07);
}

// The part of one eigenvalue on its fresh copy m1 of A. Esc at a wait ends
// the part. False when the value has no block: that ends the whole run.
bool eigenvaluePart(MatrixRecord& m1, Fraction value, int n) {
  WorkbenchState& s = wb();
  // The Jordan form grows in the shared zero matrix across the calls for the separate eigenvalues;
  // its row count tells how much of the form is filled.
  MatrixRecord& acc = *s.zeroMatrix;
  for (int k = 1; k <= m1.rows && k <= m1.columns; ++k)
    setCell(m1, k, k, cellValue(m1, k, k) - value);
  checkWrap();
  m1.setText(logText("Строю M1=(Текущая - "_cp, value, "*E)."));
  showDraft();
  if (wait(m1)) return true;
  MatrixRecord& m2 = *insertAfter(&m1, m1, "Строю M2 = M1."_cp);
  if (wait(m2)) return true;
  MatrixRecord& m3 = *insertAfter(&m2, m2, "Строю M3 = M1."_cp);
  if (wait(m3)) return true;

  // r[i] is the rank of M1^i, with r[0] = n for the power 0. The loop writes up to r[n + 1] and
  // blocks[n], so both vectors are long enough.
  std::vector<int> r(static_cast<size_t>(n) + 3, 0);
  std::vector<int> blocks(static_cast<size_t>(n) + 2, 0);  // by size
  r[0] = n;
  int b = 0;
  int stop = 0;
  // While M1^i runs through the powers, its rank falls until it repeats. With r[1] below n, r[n]
  // is 0 at the latest, so pass n + 1 is enough to see two equal ranks.
  for (int i = 1; i <= n + 1; ++i) {
    // Esc inside the rank run ends only that run.
    passOnStop(rankExpert(m3));
    // The rank run reduces m3 in place and deletes zero rows, so the rows left are the rank. A
    // rank of 0 is left as one zero row, which the row count alone would report as 1; hence the
    // look at the first cell.
    r[static_cast<size_t>(i)] = m3.num(1, 1) == 0 ? 0 : m3.rows;
    if (i == 1) {
      // The number of blocks is the dimension of the kernel of M1. Zero means that M1 is
      // invertible, so the value is no eigenvalue, which ends the run below.
      b = n - r[1];
      m3.setText(logText("Клеток "_cp, "для "_cp, value, " будет "_cp, n, "-", r[1], "= ", b,
                         b != 0 ? "." : "???"));
    } else {
      const int size = i - 1;
      const size_t z = static_cast<size_t>(size);
      // Blocks of size i - 1 can be counted only once the rank of the next power, r[i], is known.
      // For n = 3 with one block of size 2 and one of size 1, the ranks are 1, 0, 0: size 1 gives
      // 3 - 2*1 + 0 = 1 and size 2 gives 1 - 2*0 + 0 = 1.
      const int count = size == 1 ? n - 2 * r[1] + r[2] : r[z - 1] - 2 * r[z] + r[z + 1];
      blocks[z] = count;
      m3.setText(count != 0
                     ? logText("Клеток "_cp, "размерности "_cp, size, " равно "_cp, count, ".")
                     : logText("Клеток "_cp, "размерности "_cp, size, " нет."_cp));
    }
    showDraft();
    if (wait(m3)) return true;
    if (b == 0) {
      m3.setText("Неверно выбраны собственные значения."_cp);
      showDraft();
      return false;
    }
    // Equal ranks mean that higher powers lose no more rank, so there is no block of size i or
    // larger and the counts up to i - 1 are complete.
    if (i >= 2 && r[static_cast<size_t>(i - 1)] == r[static_cast<size_t>(i)]) {
      stop = i;
      break;
    }
    s.draftCurrent = &m2;
    // Old marks are dropped so that the two toggles leave M2 and M1 marked. The marks are for the
    // student to see; the product below takes its operands as arguments.
    s.markedFirst = s.markedSecond = nullptr;
    m2.setText("Возвратились и отметили M2."_cp);
    toggleMatrixMark();
    showDraft();
    if (wait(m2)) return true;
    s.draftCurrent = &m1;
    m1.setText("Возвратились и отметили M1."_cp);
    toggleMatrixMark();
    showDraft();
    if (wait(m1)) return true;
    // M2 is both a factor and the result: it holds M1^i before the call and M1^(i+1) after it. M1
    // must stay unchanged through the loop for this to hold.
    multiplyMatrices(m1, m2, m2);
    checkWrap();
    s.draftCurrent = &m2;
    m2.setText(logText("M2 := M1 * M2 = M1^"_cp, i + 1, "."));
    showDraft();
    if (wait(m2)) return true;
    s.draftCurrent = &m3;
    // M3 was used up by the rank run and is refilled from M2, which keeps the power intact. A
    // plain assignment would also copy the list links and break the chain of matrices.
    assignKeepingLinks(m3, m2);
    m3.setText("M3 := M2"_cp);
    showDraft();
    if (wait(m3)) return true;
    if (i == n + 1) return true;
  }
  if (stop == 0) return true;

  m3.setText(logText("Ранги 2-х последних матриц равны. Строю клетки для "_cp, value, "."));
  showDraft();
  if (wait(m3)) return true;
  // Rows below this one belong to earlier eigenvalues; the highlight at the end starts here.
  const int first = acc.rows + 1;
  for (int size = 1; size < stop; ++size) {
    for (int k = 0; k < blocks[static_cast<size_t>(size)]; ++k) {
      const int d = acc.rows;
      // Tested before the cells are written, since they would otherwise lie outside the matrix.
      if (d + size > kMaxSize) tooLarge("Жорданова форма не помещается в матрицу 6x6."_cp);
      // The value goes on the diagonal and a 1 to its right, except in the block's last row, which
      // keeps neighbouring blocks apart. With d = 1 and size = 2, cells (2,2) and (3,3) get the
      // value, (2,3) gets 1, and the form becomes 3 x 3.
      for (int j = 1; j <= size; ++j) {
        setCell(acc, d + j, d + j, value);
        if (j < size) setCell(acc, d + j, d + j + 1, {1, 1});
      }
      acc.rows = acc.columns = static_cast<int16_t>(d + size);
    }
  }
  acc.setText(logText("Имеем для собственного значения "_cp, value, "."));
  assignKeepingLinks(m3, acc);
  showDraft();
  highlightBlocks(m3, first, acc.rows);
  wait(m3);
  return true;
}

}  // namespace

// The form is gathered value by value: each one starts from a fresh copy of the original matrix,
// and eigenvaluePart appends its blocks to the accumulator.
ExpertOutcome jordanExpert(MatrixRecord& a) {
  return runExpert(kJordanExpert, [&a] {
    WorkbenchState& s = wb();
    MatrixRecord& acc = *s.zeroMatrix;
    // Copying the record also copies its list links, so they are cut at once. The cells are then
    // zeroed up to the full size, because the growing form writes only its diagonal and the ones
    // above it.
    acc = a;
    acc.next = acc.prev = nullptr;
    for (int r = 1; r <= kMaxSize; ++r)
      for (int c = 1; c <= kMaxSize; ++c)
        setCell(acc, r, c, {0, 1});
    fillTheory();
    startPager(kPageLines, kPageLines, kPageLastTop);
    if (theoryPager()) return ExpertOutcome::Left;

    if (!keepInFairCopy(a)) return ExpertOutcome::Left;
    // Saved before the eigenvalues are obtained, so that the copies made in the loop come from the
    // matrix as it was at the start.
    const MatrixRecord kept = a;
    const int n = kept.rows;
    if (!obtainEigenvalues(a)) return ExpertOutcome::Left;

    acc.rows = acc.columns = 0;
    const RootList roots = s.roots;
    for (int k = 0; k < roots.count; ++k) {
      MatrixRecord* m = insertAfter(s.draftCurrent, kept, "Вспоминаем исходную матрицу."_cp);
      // Esc skips the value; a value that is none ends the run with its verdict.
      if (!wait(*m) && !eigenvaluePart(*m, roots.roots[static_cast<size_t>(k)], n))
        return ExpertOutcome::Finished;
      if (leftAtValue()) return ExpertOutcome::Left;
    }

    // Judged by the form gathered: draftCurrent is A itself when no value
    // was given.
    MatrixRecord& last = *s.draftCurrent;
    // Blocks of all eigenvalues together fill n rows. Fewer rows mean that values were skipped or
    // not given: a 2 x 2 form for n = 3 still lacks one row.
    last.setText(acc.rows < n ? "Не все указаны собственные значения."_cp
                              : "Вот и жорданова форма."_cp);
    showDraft();
    return endedAt(
        panelMessage(false, 10, 3, "   Построение жордановой формы закончено. Всего доброго!"_cp));
  });
}

}  // namespace linalg
