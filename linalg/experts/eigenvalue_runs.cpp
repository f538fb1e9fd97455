/*
 * Gets a matrix ready for eigenvalue work: it is kept in the fair copy, then its eigenvalues go
 * into the shared root list, either parsed from the text line or found by inner expert runs. Stops
 * leave as ExpertStop, so calls belong inside a runExpert body.
 */
#include "linalg/experts/eigenvalue_runs.h"

#include <vector>

#include "common/cp866.h"
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/polynomial.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"

namespace linalg {

using namespace orv::literals;

bool keepInFairCopy(MatrixRecord& a) {
  WorkbenchState& s = wb();
  showDraft();
  const MatrixRecord* before = s.fairCurrent;
  copyDraftToFair();
  // Without a record left nothing was copied, and nothing is renamed.
  if (s.fairCurrent != nullptr && s.fairCurrent != before) {
    s.fairCurrent->setText("Запоминаем текущую матрицу в чистовике."_cp);
    redrawWindow(s.fairWindow);
  }
  return !stepWait(waitLine(a, a.cursorRow));
}

bool leftAtValue() {
  return wb().lastKey == orv::key::CtrlC;
}

bool obtainEigenvalues(MatrixRecord& a) {
  WorkbenchState& s = wb();
  std::vector<orv::Fraction> values;
  if (readEigenvalueList(a.text(), values, kMaxRoots)) {
    s.roots.count = static_cast<int>(values.size());
    for (size_t i = 0; i < values.size(); ++i)
      s.roots.roots[i] = values[i];
    return true;
  }
  if (!isPolynomialLine(a.text()) && passOnStop(charpolyExpert(a)) == ExpertOutcome::Left)
    return false;
  // The root run takes whichever record is draftCurrent once the polynomial step is over, which
  // need not be a.
  return passOnStop(rootsExpert(*s.draftCurrent)) != ExpertOutcome::Left;
}

void tooLarge(std::string_view cp866) {
  showDraft();
  // The key only acknowledges the notice: Esc and Enter lead to the same stop.
  panelMessage(true, 10, 3, cp866);
  throw ExpertStop{ExpertOutcome::TooLarge};
}

}  // namespace linalg
