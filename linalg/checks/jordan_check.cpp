// The check of the Jordan form ("жорд"): the eigenvalues from the student's
// polynomial, the form built from the ranks of the powers of A - x*E as the
// Jordan-form expert builds it, and every row of it found among the answer's
// rows, all exactly.
#include <string>
#include <utility>
#include <vector>

#include "common/cp866.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"
#include "linalg/matrix/polynomial.h"

namespace linalg {

using namespace orv::literals;

namespace {

RationalMatrix product(const RationalMatrix& a, const RationalMatrix& b) {
  RationalMatrix out(a.size(), std::vector<mpq_class>(b.empty() ? 0 : b[0].size(), 0));
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < out[i].size(); ++j)
      for (size_t k = 0; k < b.size(); ++k)
        out[i][j] += a[i][k] * b[k][j];
  return out;
}

// The blocks (value, size) in root order and by increasing size.
RationalMatrix jordanForm(const MatrixRecord& task, const std::vector<mpq_class>& roots) {
  const size_t n = static_cast<size_t>(task.rows);
  RationalMatrix a(n, std::vector<mpq_class>(n));
  for (size_t r = 0; r < n; ++r)
    for (size_t c = 0; c < n; ++c)
      a[r][c] = exactValue(task.num(static_cast<int>(r + 1), static_cast<int>(c + 1)),
                           task.den(static_cast<int>(r + 1), static_cast<int>(c + 1)));
  std::vector<std::pair<mpq_class, size_t>> blocks;
  for (const mpq_class& x : roots) {
    RationalMatrix m1 = a;
    for (size_t i = 0; i < n; ++i)
      m1[i][i] -= x;
    std::vector<int> r{static_cast<int>(n)};
    RationalMatrix power = m1;
    r.push_back(rationalRank(power));
    if (r[1] == static_cast<int>(n)) continue;  // no block
    // Powers until two ranks agree; the blocks of size s need r[s + 1].
    while (r.size() < 3 || r[r.size() - 1] != r[r.size() - 2]) {
      power = product(power, m1);
      r.push_back(rationalRank(power));
    }
    for (size_t s = 1; s + 1 < r.size(); ++s) {
      const int count = r[s - 1] - 2 * r[s] + r[s + 1];
      for (int k = 0; k < count; ++k)
        blocks.push_back({x, s});
    }
  }
  size_t size = 0;
  for (const auto& b : blocks)
    size += b.second;
  RationalMatrix j(size, std::vector<mpq_class>(size, 0));
  size_t d = 0;
  for (const auto& [value, s] : blocks) {
    for (size_t i = 0; i < s; ++i) {
      j[d + i][d + i] = value;
      if (i + 1 < s) j[d + i][d + i + 1] = 1;
    }
    d += s;
  }
  return j;
}

}  // namespace

int jordanVerdict(const AnswerRecords& records) {
  const MatrixRecord& task = records.task;
  const MatrixRecord& answer = records.answer();
  std::vector<mpq_class> roots;
  if (const int search = polynomialSearch(records, roots); search != kVerdictRight)
    return kSearchFailed + search;
  const RationalMatrix j = jordanForm(workingCopy(task), roots);
  const MatrixRecord b = workingCopy(answer);
  if (static_cast<size_t>(b.rows) != j.size()) return 1;
  // Each row of the form somewhere among the answer's rows, in the form's
  // columns; the answer's rows may stand in any order.
  for (const auto& row : j) {
    bool found = false;
    for (int r = 1; r <= b.rows && !found; ++r) {
      found = true;
      for (size_t c = 0; c < row.size() && found; ++c)
        found = exactValue(b.num(r, static_cast<int>(c + 1)), b.den(r, static_cast<int>(c + 1))) ==
                row[c];
    }
    if (!found) return 2;
  }
  return kVerdictRight;
}

std::string jordanMessage(int code) {
  if (code >= kSearchFailed) return charpolyMessage(code - kSearchFailed);
  switch (code) {
    case kVerdictRight:
      return std::string("Поздравляю Вас  с успешным построением жордановой формы."_cp);
    case 1:
      return std::string("У Вас ошибка связана с размерностью ответа и это огорчает."_cp);
    default:
      return std::string("Вы просто неправильно построили результирующую матрица. Плохо."_cp);
  }
}

}  // namespace linalg
