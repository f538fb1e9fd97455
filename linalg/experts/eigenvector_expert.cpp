// The eigenvector expert: for each rational eigenvalue S the homogeneous
// system (A - S*E)x = 0 solved by the linear-system expert, its fundamental
// solutions gathered as the columns of one matrix with the answer line
// "S=2:{1,0};S=3:{0,1}.".
#include <string>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/experts/eigenvalue_runs.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"

namespace linalg {

using namespace orv::literals;
using orv::Fraction;

namespace {

constexpr int kPageLines = 13;
constexpr int kPageLastTop = 9;

void fillTheory() {
  const std::string_view lines[kPageLines - 1] = {
      "   Для нахождения собственных значений и собственных векторов матрицы A надо:"_cp,
      "1) построить ее характеристический многочлен;"_cp,
      "2) найти корни характеристического многочлена-собственные значения матрицы A;"_cp,
      "3) для вычисления собственного вектора , соответствующего значению S, необхо-"_cp,
      "   димо решить матричное уравнение A*x = S*x, что равносильно решению следую-"_cp,
      "   щей системы линейных уравнений:"_cp,
      "   (A[1][1] - S)*x[1] + A[1][2]*x[2]       + ... + A[1][n]*x[n]       = 0"_cp,
      "   A[2][1] * x[1]     + (A[2][2] - S)*x[2] + ... + A[1][n]*x[n]       = 0"_cp,
      "   ......................................................................"_cp,
      "  A[n][1] * x[1]     + A[n][2] * x[2]     + ... + (A[n][n] - S)*x[n] = 0"_cp,
      "4)фундаментальные решения этой системы являются собственными векторами мат-"_cp,
      "  рицы A для собственного значения S."_cp,
  };
  loadPagerPage(lines);
}

// The answer line in its two forms: the vectors written out, "S=2:{1,0};
// S=3:{0,1}", and the same groups naming the columns of the vector matrix
// that hold them, "S=2:[1];S=3:[2]", for an answer too long for a text
// line. The check reads both.
struct AnswerText {
  std::string vectors;
  std::string columns;

  // The line the expert leaves: the vectors when they fit, else the
  // columns.
  std::string line() const {
    const std::string written = vectors + ".";
    return written.size() <= static_cast<size_t>(kTextLineMax) ? written : columns + ".";
  }
};

// Rows of the solution table in the order of the unknowns: row k holds the
// component of Xk. A table whose labels are no arrangement of 1..rows stays.
void rowsInUnknownOrder(MatrixRecord& m) {
  // Rows are placed in a copy because a bad label may turn up only after several rows; returning
  // then leaves m untouched.
  MatrixRecord sorted = m;
  bool seen[kMaxSize + 1] = {};
  for (int r = 1; r <= m.rows; ++r) {
    const int k = m.unknownLabels[static_cast<size_t>(r - 1)];
    // Rejects labels outside 1..rows and repeated ones, so the rows that pass fill every place
    // exactly once. With labels 2, 1 the first row goes to row 2 and the second to row 1.
    if (k < 1 || k > m.rows || seen[k]) return;
    seen[k] = true;
    for (int c = 1; c <= m.columns; ++c)
      setCell(sorted, k, c, cellValue(m, r, c));
  }
  for (int r = 1; r <= m.rows; ++r)
    sorted.unknownLabels[static_cast<size_t>(r - 1)] = static_cast<int16_t>(r);
  m.numerators = sorted.numerators;
  m.denominators = sorted.denominators;
  m.unknownLabels = sorted.unknownLabels;
}

// The part of one eigenvalue on its fresh copy m of A; Esc at a wait ends the
// part.
void eigenvaluePart(MatrixRecord& m, Fraction value, MatrixRecord& vectors, AnswerText& answer) {
  WorkbenchState& s = wb();
  if (m.columns >= kMaxSize) tooLarge("Система уравнений не помещается в матрицу 6x6."_cp);
  m.cursorRow = m.cursorColumn = 1;
  m.setText(logText("Строю систему: Текущая*x-"_cp, value, "*x=0."));
  for (int k = 1; k <= m.rows && k <= m.columns; ++k)
    setCell(m, k, k, cellValue(m, k, k) - value);
  checkWrap();
  ++m.columns;
  for (int r = 1; r <= m.rows; ++r)
    setCell(m, r, m.columns, {0, 1});
  s.augmentedView = true;
  showDraft();
  if (stepWait(waitLine(m, m.cursorRow))) {
    s.augmentedView = false;
    return;
  }
  // Esc inside the system run ends only that run.
  const ExpertOutcome solved = solveSystem(m, true);
  s.augmentedView = false;
  passOnStop(solved);

  m.setText(logText("Собств. вектора для собст. знач. "_cp, value, "."));
  m.cursorColumn = 1;
  applyColumnDeletion(m, s.pairedMode == '1' ? m.next : nullptr);
  rowsInUnknownOrder(m);
  showDraft();
  if (stepWait(waitLine(m, m.cursorRow))) return;

  if (vectors.columns + m.columns > kMaxSize)
    tooLarge("Собственных векторов больше, чем столбцов в матрице."_cp);
  vectors.rows = m.rows;
  const std::string group = logText(answer.vectors.size() > 1 ? ";S=" : "S=", value, ":");
  answer.vectors += group;
  answer.columns += group + "[";
  for (int c = 1; c <= m.columns; ++c) {
    ++vectors.columns;
    std::string vector = "{";
    for (int r = 1; r <= m.rows; ++r) {
      setCell(vectors, r, vectors.columns, cellValue(m, r, c));
      vector += logText(r > 1 ? "," : "", cellValue(m, r, c));
    }
    answer.vectors += vector + "}";
    answer.columns += std::to_string(vectors.columns) + (c < m.columns ? "," : "]");
  }
}

}  // namespace

ExpertOutcome eigenvectorExpert(MatrixRecord& a) {
  return runExpert(kEigenvectorExpert, [&a] {
    WorkbenchState& s = wb();
    MatrixRecord vectors = a;
    vectors.next = vectors.prev = nullptr;
    vectors.columns = 0;
    AnswerText answer;
    fillTheory();
    startPager(kPageLines, kPageLines, kPageLastTop);
    if (theoryPager()) return ExpertOutcome::Left;

    if (!keepInFairCopy(a)) return ExpertOutcome::Left;
    const MatrixRecord kept = a;
    if (!obtainEigenvalues(a)) return ExpertOutcome::Left;

    const RootList roots = s.roots;
    for (int k = 0; k < roots.count; ++k) {
      MatrixRecord* mp = insertCopyAfter(s.draftCurrent, kept);
      if (mp == nullptr) stopOnBudget();
      s.draftCurrent = mp;
      updateRoomLeft();
      mp->setText("Вспоминаем исходную матрицу."_cp);
      showDraft();
      // Esc skips the value.
      if (!stepWait(waitLine(*mp, mp->cursorRow)))
        eigenvaluePart(*mp, roots.roots[static_cast<size_t>(k)], vectors, answer);
      if (leftAtValue()) return ExpertOutcome::Left;
    }

    // Without a vector there is no vector matrix to leave: a matrix of no
    // columns is no matrix a student or another expert can work on.
    if (vectors.columns > 0) {
      vectors.cursorRow = vectors.cursorColumn = 1;
      vectors.topRow = 1;
      vectors.setText(answer.line());
      MatrixRecord* vp = insertCopyAfter(s.draftCurrent, vectors);
      if (vp == nullptr) stopOnBudget();
      s.draftCurrent = vp;
      updateRoomLeft();
      showDraft();
      if (stepWait(waitLine(*vp, vp->cursorRow))) return ExpertOutcome::Left;
    }
    return endedAt(
        panelMessage(false, 10, 3, "Построение собственных векторов закончено. Всего доброго!"_cp));
  });
}

}  // namespace linalg
