// The check of the determinant ("опре").
#include <string>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"

namespace linalg {

using namespace orv::literals;

namespace {

// The code of the answer line against the determinant d0: 2 to 5, or 0.
int determinantLineCode(std::string_view line, const BigRational& d0) {
  if (!holdsAny(line, {"def", "Def", "Определитель"_cp, "определитель"_cp})) return 2;
  if (!saysEquals(line)) return 3;
  // The determinant expert leaves two kinds of line: a computation ending in
  // its value ("Определитель=1*2*5/2*8/5=8"), read from after the last "=",
  // and a value with its reason ("Определитель=0, т.к. встретилась нулевая
  // строка 2."), read up to the comma after the "=".
  std::string_view value = line;
  if (const size_t eq = line.rfind('='); eq != std::string_view::npos) {
    if (line.find('=') != eq) value = line.substr(eq + 1);
    if (const size_t comma = line.find(',', eq); comma != std::string_view::npos)
      value = value.substr(0, value.size() - (line.size() - comma));
  }
  // The whole number the student wrote: a part beyond 32 bits or a zero
  // denominator is a syntax error, never a cut or a changed value.
  int32_t n = 0;
  int32_t d = 1;
  if (!orv::readWholeFraction(keepOnly(value, "-/"), n, d)) return 4;
  if (exactValue(n, d) != d0) return 5;
  return kVerdictRight;
}

}  // namespace

Judgement determinantJudgement(const AnswerRecords& records) {
  const MatrixRecord t = workingCopy(records.task);
  const MatrixRecord b = workingCopy(records.answer());
  const ExactReduction r0 = exactReduction(t);
  const ExactReduction r1 = exactReduction(b);
  // A matrix of rank 0 keeps one zero row, so the ranks are compared rather
  // than the rows left.
  const bool equivalent = r1.rank == r0.rank && r1.rows == r0.rows && b.columns == t.columns;
  const int lineCode = determinantLineCode(records.answer().text(), r0.factor);
  return {equivalent ? lineCode : 1,
          {{std::string("Эквивалентность матрицы"_cp), equivalent},
           {std::string("Значение определителя"_cp), lineCode == kVerdictRight}}};
}

int determinantVerdict(const AnswerRecords& records) {
  return determinantJudgement(records).code;
}

std::string determinantMessage(int code) {
  return messageFor(code,
                    {
                        "Вас можно поздравить с успешным нахождением определителя матрицы."_cp,
                        notEquivalentMessage(),
                        "В  Вашем  ответе  даже  отсутствует слово \"определитель\"."_cp,
                        noEqualsMessage(),
                        "В Вашем ответе допущена синтаксическая ошибка. Это плохо."_cp,
                        "В Вашем ответе допущена   численная   ошибка.  Это плохо."_cp,
                    });
}

}  // namespace linalg
