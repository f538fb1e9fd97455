// The check of the inverse matrix ("обра").
#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/matrix_ops.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/matrix/silent_rank.h"

namespace linalg {

using namespace orv::literals;

namespace {

bool isIdentity(const MatrixRecord& p) {
  for (int i = 1; i <= p.rows; ++i) {
    for (int j = 1; j <= p.columns; ++j) {
      const orv::Fraction want{i == j ? 1 : 0, 1};
      if (cellValue(p, i, j) != want) return false;
    }
  }
  return true;
}

int inverseCode(const MatrixRecord& task, const MatrixRecord& answer) {
  const MatrixRecord original = workingCopy(task);
  const MatrixRecord a = workingCopy(answer);
  MatrixRecord t = original;
  bool exact = true;
  const int r0 = silentRank(t, &exact);
  if (!exact) return kVerdictNotExact;
  if (r0 == original.rows) {
    // task * answer must be the identity of the task's rows; an answer whose
    // size does not give that product is not the inverse.
    if (original.columns != a.rows || a.columns != original.rows) return 1;
    MatrixRecord p = original;
    multiplyMatrices(original, a, p);
    return isIdentity(p) ? kVerdictRight : 1;
  }
  // A singular task: the answer has to say that no inverse exists.
  const std::string_view line = answer.text();
  const bool says = holdsAny(line, {"обратн"_cp, "Обратн"_cp}) && holdsAny(line, {"матр"_cp}) &&
                    holdsAny(line, {"вырожд"_cp, "не существ"_cp, "несуществ"_cp});
  return says ? kVerdictRight : 1;
}

}  // namespace

int inverseVerdict(const MatrixRecord& task, const MatrixRecord& answer) {
  return exactVerdict(inverseCode, task, answer);
}

std::string inverseMessage(int code) {
  return std::string(code == kVerdictRight
                         ? "Вас можно поздравить с успешным построением обратной матрицы."_cp
                         : "Ваша результат не похож на матрицу обратную исходной."_cp);
}

}  // namespace linalg
