// The silent upper triangular elimination behind the answer checks.
#include "linalg/matrix/silent_rank.h"

#include <algorithm>
#include <utility>

#include "common/fraction.h"
#include "linalg/matrix/row_ops.h"

namespace linalg {

namespace {

using orv::Fraction;

constexpr int kActionDone = 100;
constexpr int kNothingLeft = 1000;
// An exact elimination of a 6x6 matrix needs well under a hundred actions;
// the bound only stops a wrapped computation that cannot clear an entry.
constexpr int kMaxActions = 2000;

bool rowIsZero(const MatrixRecord& m, int i) {
  for (int k = 1; k <= m.columns; ++k)
    if (m.num(i, k) != 0) return false;
  return true;
}

void changeFactorSign(MatrixRecord& m) {
  m.factor.num = orv::wrapNeg(m.factor.num);
}

// One action of the elimination towards upper triangular form. Returns the
// number of a row without a pivot (1..6), kActionDone after one exchange or
// one elimination, or kNothingLeft.
int eliminationAction(MatrixRecord& m) {
  if (m.rows <= 0) return kNothingLeft;
  const int n = m.columns;
  for (int i = 1; i <= m.rows; ++i) {
    if (rowIsZero(m, i)) return i;
    // Rows above hold their pivots in columns 1..i-1, so a row below the
    // last column is zero unless the arithmetic wrapped; it has no pivot.
    if (i > n) return i;
    if (m.num(i, i) == 0) {
      for (int k = i + 1; k <= m.rows; ++k) {
        if (m.num(k, i) == 0) continue;
        exchangeRows(m, i, k);
        changeFactorSign(m);
        return kActionDone;
      }
      for (int j = i + 1; j <= n; ++j) {
        if (m.num(i, j) == 0) continue;
        exchangeColumns(m, i, j);
        std::swap(m.unknownLabels[i - 1], m.unknownLabels[j - 1]);
        changeFactorSign(m);
        return kActionDone;
      }
      return i;
    }
    for (int k = i + 1; k <= m.rows; ++k) {
      if (m.num(k, i) == 0) continue;
      const Fraction q =
          orv::divide(Fraction{orv::wrapNeg(m.num(k, i)), m.den(k, i)}, cellValue(m, i, i));
      addMultipleOfRow(m, i, k, q, 1);
      return kActionDone;
    }
  }
  return kNothingLeft;
}

}  // namespace

int silentRank(MatrixRecord& m, bool* complete) {
  m.rows = std::clamp<int16_t>(m.rows, 0, kMaxSize);
  m.columns = std::clamp<int16_t>(m.columns, 0, kMaxSize);
  if (complete != nullptr) *complete = true;
  m.factor = {1, 1};
  int rank = -1;
  for (int actions = 0; rank < 0; ++actions) {
    if (actions == kMaxActions) {
      if (complete != nullptr) *complete = false;
      rank = m.rows;
      break;
    }
    const int r = eliminationAction(m);
    if (r == kNothingLeft) {
      rank = m.rows;
    } else if (r >= 1 && r <= kMaxSize) {
      m.factor = {0, 1};
      if (r == 1 && m.rows == 1) {
        rank = 0;
      } else {
        deleteRow(m, r);
      }
    }
  }
  Fraction f = toFraction(m.factor);
  for (int i = 1; i <= std::min<int>(m.rows, m.columns); ++i)
    f = orv::multiply(cellValue(m, i, i), f);
  m.factor = toPair(f);
  return std::max(rank, 0);
}

}  // namespace linalg
