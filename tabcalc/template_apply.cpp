/*
 * Computes what the template cells write into the data table when the template is laid on an
 * anchor cell. applyTemplate strips the blanks from a copy of each text and hands it to
 * evaluateFormula, which splits it, reads both operands and runs the operations found. References
 * and targets both go through wrapPosition, so they wrap alike. An empty optional means that
 * nothing is written, and the data cell keeps its value.
 */
#include "tabcalc/template_apply.h"

#include <algorithm>
#include <string>

#include "common/wrap32.h"

namespace tabcalc {

namespace {

namespace w = orv::wrap32;

bool isReference(std::string_view s) {
  return s.size() == 2 && s[0] >= 'a' && s[0] <= 'f' && s[1] >= '1' && s[1] <= '6';
}

CellPos referencedCell(std::string_view ref, int dc, int dr) {
  return wrapPosition(dc + (ref[0] - 'a'), dr + (ref[1] - '1'));
}

// A reference's value or a whole number; nullopt for anything else.
std::optional<int32_t> readOperand(std::string_view s, const DataTable& data, int dc, int dr) {
  if (isReference(s)) return data.at(referencedCell(s, dc, dr));
  int32_t value = 0;
  if (parseInt32(s, value)) return value;
  return std::nullopt;
}

// One operator's result, or nullopt when it writes nothing (a zero divisor).
using Operation = std::optional<int32_t> (*)(int32_t x, int32_t y);

// In the order of kOperatorOrder.
constexpr Operation kOperations[] = {
    [](int32_t x, int32_t y) -> std::optional<int32_t> { return w::wrapAdd(x, y); },
    [](int32_t x, int32_t y) -> std::optional<int32_t> { return w::wrapPower(x, y); },
    [](int32_t x, int32_t y) -> std::optional<int32_t> { return w::wrapMul(x, y); },
    [](int32_t x, int32_t y) -> std::optional<int32_t> { return w::wrapSub(x, y); },
    [](int32_t x, int32_t y) -> std::optional<int32_t> {
      if (y == 0) return std::nullopt;
      return w::wrapDiv(x, y);
    },
    [](int32_t x, int32_t y) -> std::optional<int32_t> {
      if (y == 0) return std::nullopt;
      return w::wrapMod(x, y);
    },
};
// The index ties a function to its operator and to its bit in `ops`. Only the counts are checked
// here, so a change of order has to be made in both arrays.
static_assert(std::size(kOperations) == std::size(kOperatorOrder));

}  // namespace

std::optional<Split> splitFormula(std::string_view s) {
  Split split;
  std::size_t m = 0;
  bool singleCharacter = false;
  for (std::size_t i = 0; i < std::size(kOperatorOrder); ++i) {
    const std::size_t at = s.find(kOperatorOrder[i]);
    if (at == std::string_view::npos) continue;
    split.ops |= 1u << i;
    m += at + 1;
    if (kOperatorOrder[i].size() == 1) singleCharacter = true;
  }
  if (split.ops == 0) return std::nullopt;
  // In "a1+1" m is 3, so the left operand is "a1" and the right one starts at index 3. In "a1mod3"
  // m is 3 too, but the right one starts at index 5.
  const std::size_t length = singleCharacter ? 1 : 3;
  split.left = s.substr(0, std::min(m - 1, s.size()));
  const std::size_t rightStart = m - 1 + length;  // 0-based start of position m + length
  // substr throws for a start past the end, which a sum of positions can reach: "1+2*3" has m = 6,
  // so the start is 6 in a text of 5.
  split.right = rightStart < s.size() ? s.substr(rightStart) : std::string_view{};
  return split;
}

std::optional<int32_t> evaluateFormula(std::string_view s, const DataTable& data, int dc, int dr) {
  if (s.empty()) return std::nullopt;
  const std::optional<Split> split = splitFormula(s);
  if (!split) {
    if (isReference(s)) return data.at(referencedCell(s, dc, dr));
    int32_t value = 0;
    // Without an operator "abc" gives 0, whereas in "abc+1" the bad operand leaves the cell
    // unwritten.
    return parseInt32(s, value) ? value : 0;
  }
  const std::optional<int32_t> x = readOperand(split->left, data, dc, dr);
  const std::optional<int32_t> y = readOperand(split->right, data, dc, dr);
  if (!x || !y) return std::nullopt;
  std::optional<int32_t> result;
  for (std::size_t i = 0; i < std::size(kOperations); ++i) {
    if ((split->ops & (1u << i)) == 0) continue;
    if (const std::optional<int32_t> v = kOperations[i](*x, *y)) result = v;
  }
  return result;
}

CellPos templateTarget(int col, int row, int dc, int dr) {
  // Both pairs are 1-based, hence the - 1: F1 applied at (38, 5) gives column 43, which wraps to
  // (3, 6).
  return wrapPosition(dc + col - 1, dr + row - 1);
}

void applyTemplate(const TemplateTable& templates, DataTable& data, int dc, int dr) {
  // The order shows in the results: over zeros, with "a1+1" in A1 and "a1" in B1, B1 already reads
  // the 1.
  for (int row = 1; row <= kTemplateRows; ++row) {
    for (int col = 1; col <= kTemplateColumns; ++col) {
      std::string s = templates.at(col, row);
      s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
      if (const std::optional<int32_t> v = evaluateFormula(s, data, dc, dr))
        data.at(templateTarget(col, row, dc, dr)) = *v;
    }
  }
}

}  // namespace tabcalc
