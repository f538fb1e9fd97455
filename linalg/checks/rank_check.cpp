// The check of the rank ("ранг").
#include <string>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"

namespace linalg {

using namespace orv::literals;

int rankVerdict(const AnswerRecords& records) {
  const MatrixRecord& task = records.task;
  const MatrixRecord& answer = records.answer();
  const int r1 = exactRank(workingCopy(answer));
  const int r0 = exactRank(workingCopy(task));
  if (r1 != r0) return 1;
  const std::string_view line = answer.text();
  if (!holdsAny(line, {"Ранг"_cp, "ранг"_cp})) return 2;
  if (!saysEquals(line)) return 3;
  // Every digit of the line counts: "ранг матрицы A1 = 2" reads as 12.
  int32_t value = 0;
  if (!orv::readInteger(keepOnly(line, {}), value) || value != r0) return 4;
  return kVerdictRight;
}

std::string rankMessage(int code) {
  return messageFor(code, {
                              "Вас можно поздравить с успешным нахождением ранга матрицы."_cp,
                              notEquivalentMessage(),
                              "В  Вашем   ответе   даже   отсутствует  слово  \" ранг \" ."_cp,
                              noEqualsMessage(),
                              "В  Вашем  ответе  допущена численная  ошибка. Это  плохо."_cp,
                          });
}

}  // namespace linalg
