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

int systemVerdict(const AnswerRecords& records) {
  const MatrixRecord& task = records.task;
  const MatrixRecord& answer = records.answer();
  const MatrixRecord original = workingCopy(task);
  MatrixRecord b = workingCopy(answer);
  transpose(b);  // row 1 the particular solution, rows 2.. the fundamental ones
  const int n = original.columns - 1;
  // The elimination to diagonal form ends either with a row whose
  // coefficients are 0 and whose right-hand side is not, or with the rank of
  // the coefficients: the first exactly when the right-hand sides raise the
  // rank.
  const int r = exactRank(original, n);
  if (exactRank(original) > r) return holdsAny(answer.text(), {"несов"_cp}) ? kVerdictRight : 1;

  if (b.rows != n + 1 - r) return 2;
  // A table for another number of unknowns has no particular solution of
  // this system.
  if (b.columns != n) return 3;
  // The fundamental solutions as written, before the particular one is added.
  MatrixRecord fundamental = b;
  sortColumnsByLabel(b);
  if (!exactSolves(original, n, b, 1, false)) return 3;
  for (int i = 2; i <= b.rows; ++i)
    if (!exactSolves(original, n, b, i, true)) return i + 3;
  if (b.rows > 1) {
    deleteRow(fundamental, 1);
    if (exactRank(fundamental) != b.rows - 1) return 10;
  }
  return kVerdictRight;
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
