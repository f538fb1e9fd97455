// The check of an orthogonalization ("орто"): task and answer are systems
// of vectors, one vector per row.
#include "common/cp866.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"

namespace linalg {

using namespace orv::literals;
int orthogonalVerdict(const AnswerRecords& records) {
  const MatrixRecord& task = records.task;
  const MatrixRecord& answer = records.answer();
  const MatrixRecord vectors = workingCopy(answer);
  const MatrixRecord s = workingCopy(task);
  const int r1 = exactRank(vectors);
  const int r0 = exactRank(s);
  // Vectors of another length do not lie in the span of the task's.
  if (r0 != r1 || vectors.columns != s.columns) return 1;
  if (vectors.rows > r1) return 2;
  // Each answer vector, added to the task's, must leave its rank.
  if (r0 < s.columns) {
    for (int i = 1; i <= vectors.rows; ++i)
      if (exactRankWithRow(s, vectors, i) > r0) return 1;
  }
  for (int i = 1; i <= vectors.rows; ++i)
    for (int j = i + 1; j <= vectors.rows; ++j)
      if (!exactRowsOrthogonal(vectors, i, j)) return 3;
  return kVerdictRight;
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
