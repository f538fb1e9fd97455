// The check of an orthogonalization ("орто"): task and answer are systems
// of vectors, one vector per row.
#include "common/cp866.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"

namespace linalg {

using namespace orv::literals;
Judgement orthogonalJudgement(const AnswerRecords& records) {
  const MatrixRecord vectors = workingCopy(records.answer());
  const MatrixRecord s = workingCopy(records.task);
  const int r1 = exactRank(vectors);
  const int r0 = exactRank(s);
  // Vectors of another length do not lie in the span of the task's; each
  // answer vector, added to the task's, must leave its rank.
  bool inSpan = vectors.columns == s.columns;
  for (int i = 1; i <= vectors.rows && inSpan && r0 < s.columns; ++i)
    inSpan = exactRankWithRow(s, vectors, i) <= r0;
  const bool independent = vectors.rows == r1;
  bool orthogonal = true;
  for (int i = 1; i <= vectors.rows; ++i)
    for (int j = i + 1; j <= vectors.rows; ++j)
      orthogonal = orthogonal && exactRowsOrthogonal(vectors, i, j);
  int code = kVerdictRight;
  if (r0 != r1 || vectors.columns != s.columns) {
    code = 1;
  } else if (!independent) {
    code = 2;
  } else if (!inSpan) {
    code = 1;
  } else if (!orthogonal) {
    code = 3;
  }
  return {code,
          {{std::string("Эквивалентность системы"_cp), r0 == r1 && inSpan},
           {std::string("Независимость векторов"_cp), independent},
           {std::string("Ортогональность"_cp), orthogonal}}};
}

int orthogonalVerdict(const AnswerRecords& records) {
  return orthogonalJudgement(records).code;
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
