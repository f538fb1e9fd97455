// The check of a system of linear equations ("урав"). The answer is the
// solution table the system expert leaves: one row per unknown, labelled by
// unknownLabels, the particular solution in column 1 and the fundamental
// solutions after it; or, for an inconsistent system, a line that says so.
#include <string>
#include <utility>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/matrix_ops.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/matrix/silent_rank.h"

namespace linalg {

using namespace orv::literals;
using orv::Fraction;

namespace {

constexpr int kInconsistent = -1;
constexpr int kStuck = -2;
// Bound on the actions of an exact reduction (far above what 6x6 needs); it
// only stops a wrapped computation that cannot clear an entry.
constexpr int kMaxActions = 2000;

bool coefficientsZero(const MatrixRecord& s, int i) {
  for (int k = 1; k < s.columns; ++k)
    if (s.num(i, k) != 0) return false;
  return true;
}

bool rowZero(const MatrixRecord& s, int i) {
  return coefficientsZero(s, i) && s.num(i, s.columns) == 0;
}

// Divides both rows by the gcd of their numerators until neither has a
// common divisor left.
void reduceRows(MatrixRecord& s, int i, int k) {
  for (int pass = 0; pass < 4; ++pass) {
    const int32_t gi = divideRowByGcd(s, i, s.columns);
    const int32_t gk = divideRowByGcd(s, k, s.columns);
    if (gi == 1 && gk == 1) return;
  }
}

enum class Action { Again, Finished, Inconsistent, RankZero };

// One action of the reduction to diagonal form; the last column is the
// right-hand side and gives no pivot.
Action reductionAction(MatrixRecord& s) {
  if (s.rows <= 0) return Action::Finished;
  const int n = s.columns - 1;
  for (int i = 1; i <= s.rows; ++i)
    if (coefficientsZero(s, i) && s.num(i, s.columns) != 0) return Action::Inconsistent;
  for (int i = 1; i <= s.rows; ++i) {
    const bool noPivotHere = i > n || rowZero(s, i);
    if (!noPivotHere && s.num(i, i) == 0) {
      for (int k = i + 1; k <= s.rows; ++k) {
        if (s.num(k, i) == 0) continue;
        exchangeRows(s, i, k);
        return Action::Again;
      }
      for (int j = i + 1; j <= n; ++j) {
        if (s.num(i, j) == 0) continue;
        exchangeColumns(s, i, j);
        std::swap(s.unknownLabels[i - 1], s.unknownLabels[j - 1]);
        return Action::Again;
      }
    }
    if (noPivotHere || s.num(i, i) == 0) {
      // No pivot in the coefficients and (the test above) no right-hand side
      // either: a zero row, deleted unless it is the last row left.
      if (s.rows == 1) return Action::RankZero;
      deleteRow(s, i);
      return Action::Again;
    }
    for (int k = 1; k <= s.rows; ++k) {
      if (k == i || s.num(k, i) == 0) continue;
      reduceRows(s, i, k);
      const Fraction q =
          orv::divide(Fraction{orv::wrapNeg(s.num(k, i)), s.den(k, i)}, cellValue(s, i, i));
      addMultipleOfRow(s, i, k, q, 1);
      return Action::Again;
    }
  }
  return Action::Finished;
}

// Reduces the system in place; returns its rank, kInconsistent or kStuck.
int reduceSystem(MatrixRecord& s) {
  for (int actions = 0; actions < kMaxActions; ++actions) {
    switch (reductionAction(s)) {
      case Action::Again:
        break;
      case Action::Finished:
        return s.rows < 0 ? 0 : s.rows;
      case Action::Inconsistent:
        return kInconsistent;
      case Action::RankZero:
        return 0;
    }
  }
  return kStuck;
}

// Whether row `row` of b, plus row 1 when `addParticular`, satisfies every
// equation of the task over its n unknowns.
bool solves(const MatrixRecord& task, const MatrixRecord& b, int row, bool addParticular) {
  const int n = task.columns - 1;
  for (int i = 1; i <= task.rows; ++i) {
    Fraction sum{0, 1};
    for (int j = 1; j <= n; ++j) {
      Fraction x = cellValue(b, row, j);
      if (addParticular) x = orv::add(x, cellValue(b, 1, j));
      sum = orv::add(sum, orv::multiply(cellValue(task, i, j), x));
    }
    if (orv::subtract(sum, cellValue(task, i, n + 1)).num != 0) return false;
  }
  return true;
}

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

int systemCode(const MatrixRecord& task, const MatrixRecord& answer) {
  const MatrixRecord original = workingCopy(task);
  MatrixRecord b = workingCopy(answer);
  transpose(b);  // row 1 the particular solution, rows 2.. the fundamental ones
  MatrixRecord s = original;
  const int r = reduceSystem(s);
  if (r == kStuck) return kVerdictNotExact;
  if (r == kInconsistent) return holdsAny(answer.text(), {"несов"_cp}) ? kVerdictRight : 1;

  const int n = original.columns - 1;
  if (b.rows != n + 1 - r) return 2;
  // A table for another number of unknowns has no particular solution of
  // this system.
  if (b.columns != n) return 3;
  // The fundamental solutions as written, before the particular one is added.
  MatrixRecord fundamental = b;
  sortColumnsByLabel(b);
  if (!solves(original, b, 1, false)) return 3;
  for (int i = 2; i <= b.rows; ++i)
    if (!solves(original, b, i, true)) return i + 3;
  if (b.rows > 1) {
    deleteRow(fundamental, 1);
    bool exact = true;
    if (silentRank(fundamental, &exact) != b.rows - 1) return exact ? 10 : kVerdictNotExact;
  }
  return kVerdictRight;
}

}  // namespace

int systemVerdict(const MatrixRecord& task, const MatrixRecord& answer) {
  return exactVerdict(systemCode, task, answer);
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
