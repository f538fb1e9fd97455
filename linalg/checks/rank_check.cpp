// The check of the rank ("ранг").
#include <algorithm>
#include <string>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"

namespace linalg {

using namespace orv::literals;

namespace {

// The number the line states: the first run of digits after the first "=",
// "равн" or "равен" that follows the word "ранг", so that neither
// a digit in a name before it ("ранг матрицы A1 = 2") nor one in the words
// after it ("Ранг=2, т.к. 2 строки ненулевые") counts. Empty when no digit
// follows.
std::string statedNumber(std::string_view line) {
  size_t word = std::min(line.find("Ранг"_cp), line.find("ранг"_cp));
  auto saidFrom = [line](size_t from) {
    return std::min(
        {line.find('=', from), line.find("равн"_cp, from), line.find("равен"_cp, from)});
  };
  // Else the first of the line, before the word.
  size_t equals = saidFrom(word);
  if (equals == std::string_view::npos) equals = saidFrom(0);
  if (equals == std::string_view::npos) return {};
  const std::string_view rest = line.substr(equals);
  const size_t start = rest.find_first_of("0123456789");
  if (start == std::string_view::npos) return {};
  const size_t end = rest.find_first_not_of("0123456789", start);
  return std::string(rest.substr(start, end == std::string_view::npos ? end : end - start));
}

}  // namespace

Judgement rankJudgement(const AnswerRecords& records) {
  const MatrixRecord& answer = records.answer();
  const int r1 = exactRank(workingCopy(answer));
  const int r0 = exactRank(workingCopy(records.task));
  const std::string_view line = answer.text();
  const bool named = holdsAny(line, {"Ранг"_cp, "ранг"_cp});
  const bool equals = saysEquals(line);
  int32_t value = 0;
  // The number is judged on its own: a right number beside a matrix of
  // another rank still counts.
  const bool stated = named && equals && orv::readInteger(statedNumber(line), value) && value == r0;
  int code = kVerdictRight;
  if (r1 != r0) {
    code = 1;
  } else if (!named) {
    code = 2;
  } else if (!equals) {
    code = 3;
  } else if (!stated) {
    code = 4;
  }
  return {code,
          {{std::string("Эквивалентность матрицы"_cp), r1 == r0},
           {std::string("Значение ранга"_cp), stated}}};
}

int rankVerdict(const AnswerRecords& records) {
  return rankJudgement(records).code;
}

// The position in the list is the verdict code, 0 to 4, so the texts must keep the order of the
// returns in rankVerdict.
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
