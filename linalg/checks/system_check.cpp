// The check of a system of linear equations ("урав"). The answer is the
// solution table the system expert leaves: one row per unknown, labelled by
// unknownLabels, the particular solution in column 1 and the fundamental
// solutions after it; or, for an inconsistent system, a line that says so.
#include <string>
#include <utility>

#include "common/cp866.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"
#include "linalg/matrix/matrix_ops.h"
#include "linalg/matrix/row_ops.h"

namespace linalg {

using namespace orv::literals;
namespace {

// Sorts the columns of b by their labels, each label going with its column.
void sortColumnsByLabel(MatrixRecord& b) {
  for (int a = 1; a < b.columns; ++a) {
    int least = a;
    for (int j = a + 1; j <= b.columns; ++j)
      if (b.unknownLabels[j - 1] < b.unknownLabels[least - 1]) least = j;
    if (least == a) continue;
    exchangeColumns(b, a, least);
    std::swap(b.unknownLabels[a - 1], b.unknownLabels[least - 1]);
  }
}

}  // namespace

Judgement systemJudgement(const AnswerRecords& records) {
  const MatrixRecord& answer = records.answer();
  const MatrixRecord original = workingCopy(records.task);
  MatrixRecord b = workingCopy(answer);
  transpose(b);  // row 1 the particular solution, rows 2.. the fundamental ones
  const int n = original.columns - 1;
  Judgement out{kVerdictRight, {}};
  auto criterion = [&out](std::string name, bool held) {
    out.criteria.push_back({std::move(name), held});
  };
  // The elimination to diagonal form ends either with a row whose
  // coefficients are 0 and whose right-hand side is not, or with the rank of
  // the coefficients: the first exactly when the right-hand sides raise the
  // rank.
  const int r = exactRank(original, n);
  if (exactRank(original) > r) {
    const bool said = holdsAny(answer.text(), {"несов"_cp});
    criterion(std::string("Совместность системы"_cp), said);
    out.code = said ? kVerdictRight : 1;
    return out;
  }
  criterion(std::string("Совместность системы"_cp), true);
  const int expected = n - r;  // fundamental solutions
  const bool counted = b.rows == expected + 1;
  criterion(std::string("Число фундаментальных решений"_cp), counted);
  // A table for another number of unknowns has no particular solution of
  // this system, nor any fundamental one.
  const bool unknowns = b.columns == n;
  // The fundamental solutions as written, before the particular one is added.
  MatrixRecord fundamental = b;
  sortColumnsByLabel(b);
  const bool particular = unknowns && exactSolves(original, n, b, 1, false);
  criterion(std::string("Частное решение"_cp), particular);
  int firstWrong = 0;
  for (int i = 2; i <= expected + 1; ++i) {
    const bool solves = unknowns && i <= b.rows && exactSolves(original, n, b, i, true);
    criterion(std::string("Фундаментальное решение "_cp) + std::to_string(i - 1), solves);
    if (!solves && firstWrong == 0) firstWrong = i;
  }
  bool independent = true;
  if (b.rows > 1) {
    deleteRow(fundamental, 1);
    independent = exactRank(fundamental) == b.rows - 1;
  }
  if (expected > 0) criterion(std::string("Независимость фундаментальных решений"_cp), independent);
  if (!counted) {
    out.code = 2;
  } else if (!particular) {
    out.code = 3;
  } else if (firstWrong != 0) {
    out.code = firstWrong + 3;
  } else if (!independent) {
    out.code = 10;
  }
  return out;
}

int systemVerdict(const AnswerRecords& records) {
  return systemJudgement(records).code;
}

std::string systemMessage(int code) {
  switch (code) {
    case 1:
      return std::string("Вы допустили ошибку при определении совместности системы."_cp);
    case 2:
      return std::string("Вы  неверно  определили  число  фундаментальных  решений."_cp);
    case 3:
      return std::string("Вы неверно построили  частное решение  системы уравнений."_cp);
    case 10:
      return std::string("У Вас фундаментальная система линейно - зависима ????????"_cp);
    case kVerdictRight:
      return std::string("Вас можно поздравить с успешным решением системы линейных уравнений."_cp);
    default:
      if (code >= 5 && code <= 9) {
        return std::string("Неверно построено "_cp) + std::to_string(code - 4) +
               std::string(" -е фундаментальное  решение  системы."_cp);
      }
      return {};
  }
}

}  // namespace linalg
