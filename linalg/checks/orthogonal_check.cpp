// The check of an orthogonalization ("орто"): task and answer are systems
// of vectors, one vector per row.
#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/matrix/silent_rank.h"

namespace linalg {

using namespace orv::literals;
using orv::Fraction;

namespace {

Fraction dot(const MatrixRecord& m, int i, int j) {
  Fraction sum{0, 1};
  for (int k = 1; k <= m.columns; ++k)
    sum = orv::add(sum, orv::multiply(cellValue(m, i, k), cellValue(m, j, k)));
  return sum;
}

int orthogonalCode(const MatrixRecord& task, const MatrixRecord& answer) {
  const MatrixRecord vectors = workingCopy(answer);
  MatrixRecord a = vectors;
  MatrixRecord s = workingCopy(task);
  // The reduction may exchange columns of S; the labels tell which task
  // column each column of S holds, so that the answer vectors added to it
  // below are laid out the same way.
  for (int k = 1; k <= kMaxSize; ++k)
    s.unknownLabels[static_cast<size_t>(k - 1)] = static_cast<int16_t>(k);
  bool exactA = true;
  bool exactS = true;
  const int r1 = silentRank(a, &exactA);
  const int r0 = silentRank(s, &exactS);
  if (!exactA || !exactS) return kVerdictNotExact;
  // Vectors of another length do not lie in the span of the task's.
  if (r0 != r1 || vectors.columns != s.columns) return 1;
  if (vectors.rows > r1) return 2;
  if (r0 < s.columns) {
    // Each answer vector, added to the reduced task, must leave its rank.
    for (int i = 1; i <= vectors.rows; ++i) {
      const int row = s.rows + 1;
      for (int k = 1; k <= s.columns; ++k)
        setCell(s, row, k, cellValue(vectors, i, s.unknownLabels[static_cast<size_t>(k - 1)]));
      s.rows = static_cast<int16_t>(row);
      bool exact = true;
      const int rank = silentRank(s, &exact);
      if (!exact) return kVerdictNotExact;
      if (rank > r0) return 1;
    }
  }
  for (int i = 1; i <= vectors.rows; ++i)
    for (int j = i + 1; j <= vectors.rows; ++j)
      if (dot(vectors, i, j).num != 0) return 3;
  return kVerdictRight;
}

}  // namespace

int orthogonalVerdict(const MatrixRecord& task, const MatrixRecord& answer) {
  return exactVerdict(orthogonalCode, task, answer);
}

std::string orthogonalMessage(int code) {
  return messageFor(code,
                    {
                        "Вас можно поздравить с успешной ортогонализацией системы векторов."_cp,
                        notEquivalentMessage(),
                        "В Вашем ответе мы имеем линейно-зависимую систему векторов???"_cp,
                        "Увы !!!  Ваша система векторов не является ортогональной."_cp,
                    });
}

}  // namespace linalg
