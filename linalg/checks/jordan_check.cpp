// The check of the Jordan form ("жорд"): the eigenvalues from the student's
// polynomial, the blocks counted from the ranks of the powers of A - x*E as
// the Jordan-form expert counts them, and the answer read as a whole matrix
// whose blocks are those, in any order along the diagonal, all exactly.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/cp866.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"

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

// The blocks of an answer matrix read as a Jordan form, the ones above the
// diagonal: a block runs on while the cell right of its diagonal entry is
// 1 and the next diagonal entry is the same. `shaped` is false when any
// other cell is not 0 (then the matrix is no Jordan form, whatever its
// blocks).
struct AnswerBlocks {
  std::vector<JordanBlock> blocks;
  bool shaped = true;
};

AnswerBlocks answerBlocks(const MatrixRecord& b, int n) {
  AnswerBlocks out;
  auto value = [&b](int r, int c) { return exactValue(b.num(r, c), b.den(r, c)); };
  for (int r = 1; r <= n; ++r) {
    for (int c = 1; c <= n; ++c) {
      if (c == r || (c == r + 1 && value(r, c) == 1)) continue;
      if (value(r, c) != 0) out.shaped = false;
    }
    const exact::BigRational diagonal = value(r, r);
    const bool continues = r > 1 && value(r - 1, r) == 1 && value(r - 1, r - 1) == diagonal;
    if (r > 1 && value(r - 1, r) == 1 && !continues) out.shaped = false;
    if (continues) {
      ++out.blocks.back().size;
    } else {
      out.blocks.push_back({diagonal, 1});
    }
  }
  return out;
}

// The sizes of the blocks of `value`, in increasing order.
std::vector<size_t> sizesOf(const std::vector<JordanBlock>& blocks,
                            const exact::BigRational& value) {
  std::vector<size_t> sizes;
  for (const JordanBlock& b : blocks)
    if (b.value == value) sizes.push_back(b.size);
  std::sort(sizes.begin(), sizes.end());
  return sizes;
}

}  // namespace

// The form is unique up to the order of its blocks along the diagonal: the
// answer, as a whole matrix, must be a Jordan form with the same blocks,
// in any order.
Judgement jordanJudgement(const AnswerRecords& records) {
  const MatrixRecord task = workingCopy(records.task);
  const MatrixRecord b = workingCopy(records.answer());
  std::vector<exact::BigRational> values;
  const int search = spectralSearch(records, values);
  const std::vector<JordanBlock> expected = jordanBlocks(task, values);
  size_t n = 0;
  for (const JordanBlock& block : expected)
    n += block.size;
  const bool sized = static_cast<size_t>(b.rows) == n && static_cast<size_t>(b.columns) == n;
  const AnswerBlocks given = answerBlocks(b, std::min<int>(b.rows, b.columns));

  Judgement out;
  out.criteria.push_back({std::string("Характеристический многочлен"_cp), search == kVerdictRight});
  out.criteria.push_back({std::string("Размерность ответа"_cp), sized});
  bool allBlocks = sized && given.shaped;
  for (const exact::BigRational& value : values) {
    const bool same = given.shaped && sizesOf(given.blocks, value) == sizesOf(expected, value);
    out.criteria.push_back({criterionFor("Клетки для "_cp, value), same});
    allBlocks = allBlocks && same;
  }
  if (search != kVerdictRight) {
    out.code = kSearchFailed + search;
  } else if (!sized) {
    out.code = 1;
  } else {
    out.code = allBlocks ? kVerdictRight : 2;
  }
  return out;
}

int jordanVerdict(const AnswerRecords& records) {
  return jordanJudgement(records).code;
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
