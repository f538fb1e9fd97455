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

// One block of the form: the eigenvalue and the size.
struct JordanBlock {
  exact::BigRational value;
  size_t size;
};

// The blocks in root order and by increasing size.
std::vector<JordanBlock> jordanBlocks(const MatrixRecord& task,
                                      const std::vector<exact::BigRational>& roots) {
  std::vector<JordanBlock> blocks;
  for (const exact::BigRational& x : roots) {
    // The ranks r of the powers of A - xE; the blocks of size s number
    // r[s - 1] - 2 r[s] + r[s + 1].
    const std::vector<int> r = exactPowerRanks(task, x);
    for (size_t s = 1; s + 1 < r.size(); ++s) {
      const int count = r[s - 1] - 2 * r[s] + r[s + 1];
      for (int k = 0; k < count; ++k)
        blocks.push_back({x, s});
    }
  }
  return blocks;
}

// The Jordan form of `blocks`, read cell by cell (0-based): a block's value
// on the diagonal, 1 right of it inside a block, else 0.
struct JordanForm {
  std::vector<JordanBlock> blocks;
  size_t size = 0;
  // The block of each row and the row's place in it.
  std::vector<std::pair<size_t, size_t>> rowPlace;

  explicit JordanForm(std::vector<JordanBlock> b) : blocks(std::move(b)) {
    for (size_t k = 0; k < blocks.size(); ++k)
      for (size_t i = 0; i < blocks[k].size; ++i)
        rowPlace.push_back({k, i});
    size = rowPlace.size();
  }
  // Whether num/den is the cell in row `row`, column `column`.
  bool cellIs(size_t row, size_t column, int32_t num, int32_t den) const {
    const auto [k, i] = rowPlace[row];
    if (column == row) return exactEquals(num, den, blocks[k].value);
    const bool one = column == row + 1 && i + 1 < blocks[k].size;
    return num == (one ? exact::denominatorAsRead(den) : 0);
  }
};

}  // namespace

int jordanVerdict(const AnswerRecords& records) {
  const MatrixRecord& task = records.task;
  const MatrixRecord& answer = records.answer();
  std::vector<exact::BigRational> roots;
  if (const int search = polynomialSearch(records, roots); search != kVerdictRight)
    return kSearchFailed + search;
  const JordanForm j(jordanBlocks(workingCopy(task), roots));
  const MatrixRecord b = workingCopy(answer);
  if (static_cast<size_t>(b.rows) != j.size) return 1;
  // Each row of the form somewhere among the answer's rows, in the form's
  // columns; the answer's rows may stand in any order.
  for (size_t row = 0; row < j.size; ++row) {
    bool found = false;
    for (int r = 1; r <= b.rows && !found; ++r) {
      found = true;
      for (size_t c = 0; c < j.size && found; ++c)
        found =
            j.cellIs(row, c, b.num(r, static_cast<int>(c + 1)), b.den(r, static_cast<int>(c + 1)));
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
