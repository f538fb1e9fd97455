// The check of the inverse matrix ("обра").
#include "common/cp866.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"

namespace linalg {

using namespace orv::literals;

namespace {

int inverseCode(const AnswerRecords& records) {
  const MatrixRecord& task = records.task;
  const MatrixRecord& answer = records.answer();
  const MatrixRecord original = workingCopy(task);
  const MatrixRecord a = workingCopy(answer);
  if (exactRank(original) == original.rows) {
    // task * answer must be the identity of the task's rows; an answer whose
    // size does not give that product is not the inverse.
    if (original.columns != a.rows || a.columns != original.rows) return 1;
    return exactProductIsIdentity(original, a) ? kVerdictRight : 1;
  }
  // A singular task: the answer has to say that no inverse exists.
  const std::string_view line = answer.text();
  const bool says = holdsAny(line, {"обратн"_cp, "Обратн"_cp}) && holdsAny(line, {"матр"_cp}) &&
                    holdsAny(line, {"вырожд"_cp, "не существ"_cp, "несуществ"_cp});
  return says ? kVerdictRight : 1;
}

}  // namespace

Judgement inverseJudgement(const AnswerRecords& records) {
  const int code = inverseCode(records);
  return {code, {{std::string("Обратная матрица"_cp), code == kVerdictRight}}};
}

int inverseVerdict(const AnswerRecords& records) {
  return inverseJudgement(records).code;
}

std::string inverseMessage(int code) {
  return std::string(code == kVerdictRight
                         ? "Вас можно поздравить с успешным построением обратной матрицы."_cp
                         : "Ваша результат не похож на матрицу обратную исходной."_cp);
}

}  // namespace linalg
