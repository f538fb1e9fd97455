// The table calculator's template language: a template table and the data
// around an anchor, applied there, against the rules of a template cell
// written out anew (the split point, the operands, the operators in their
// order, 32-bit wrapping, a zero divisor writing nothing); and one longer
// text through splitFormula and evaluateFormula alone.
//
// Input: the anchor column and row, a byte for each of the 36 data cells the
// template reaches (0x80: a 32-bit value follows, else the byte as a signed
// number), then the template texts, one a line, cell A1, B1, ... F1, A2, ...;
// the last line is also evaluated whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "tabcalc/template_apply.h"

namespace fuzz {

namespace {

using tabcalc::CellPos;
using tabcalc::DataTable;

CellPos wrapped(int col, int row) {
  if (col > tabcalc::kDataColumns) {
    col -= tabcalc::kDataColumns;
    row += 1;
  }
  if (row > tabcalc::kDataRows) row -= tabcalc::kDataRows;
  return {col, row};
}

// An optionally signed decimal number in 32 bits, nothing else.
std::optional<int32_t> wholeNumber(std::string_view s) {
  size_t i = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
  if (i == s.size()) return std::nullopt;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
    v = v * 10 + (s[i] - '0');
    if (v > (int64_t{1} << 31)) return std::nullopt;
  }
  if (s[0] == '-') v = -v;
  if (v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

bool isReference(std::string_view s) {
  return s.size() == 2 && s[0] >= 'a' && s[0] <= 'f' && s[1] >= '1' && s[1] <= '6';
}

std::optional<int32_t> operand(std::string_view s, const DataTable& data, int dc, int dr) {
  if (isReference(s)) return data.at(wrapped(dc + (s[0] - 'a'), dr + (s[1] - '1')));
  return wholeNumber(s);
}

int32_t wrap(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// X^Y modulo 2^32 by squaring; X itself for Y up to 1.
int32_t power(int32_t x, int32_t y) {
  if (y <= 1) return x;
  uint32_t result = 1;
  uint32_t base = static_cast<uint32_t>(x);
  for (auto e = static_cast<uint32_t>(y); e != 0; e >>= 1) {
    if ((e & 1) != 0) result *= base;
    base *= base;
  }
  return static_cast<int32_t>(result);
}

struct ModelSplit {
  std::string_view left, right;
  bool found[6] = {};  // "+", "^", "*", "-", "div", "mod"
};

std::optional<ModelSplit> modelSplit(std::string_view s) {
  static constexpr std::string_view kOps[] = {"+", "^", "*", "-", "div", "mod"};
  ModelSplit split;
  size_t m = 0;
  bool any = false;
  bool shortOperator = false;
  for (int i = 0; i < 6; ++i) {
    const size_t at = s.find(kOps[i]);
    if (at == std::string_view::npos) continue;
    split.found[i] = any = true;
    m += at + 1;  // positions count from 1
    if (i < 4) shortOperator = true;
  }
  if (!any) return std::nullopt;
  const size_t length = shortOperator ? 1 : 3;
  split.left = s.substr(0, m - 1 < s.size() ? m - 1 : s.size());
  const size_t from = m + length - 1;
  split.right = from < s.size() ? s.substr(from) : std::string_view{};
  return split;
}

std::optional<int32_t> modelValue(std::string_view s, const DataTable& data, int dc, int dr) {
  if (s.empty()) return std::nullopt;
  const std::optional<ModelSplit> split = modelSplit(s);
  if (!split) {
    if (isReference(s)) return operand(s, data, dc, dr);
    return wholeNumber(s).value_or(0);
  }
  const std::optional<int32_t> x = operand(split->left, data, dc, dr);
  const std::optional<int32_t> y = operand(split->right, data, dc, dr);
  if (!x || !y) return std::nullopt;
  const int64_t a = *x;
  const int64_t b = *y;
  std::optional<int32_t> result;
  if (split->found[0]) result = wrap(a + b);
  if (split->found[1]) result = power(*x, *y);
  if (split->found[2]) result = wrap(a * b);
  if (split->found[3]) result = wrap(a - b);
  if (split->found[4] && b != 0) result = wrap(a / b);
  if (split->found[5] && b != 0) result = wrap(a % b);
  return result;
}

std::string withoutBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

void modelApply(const tabcalc::TemplateTable& templates, DataTable& data, int dc, int dr) {
  for (int row = 1; row <= tabcalc::kTemplateRows; ++row)
    for (int col = 1; col <= tabcalc::kTemplateColumns; ++col) {
      const std::string s = withoutBlanks(templates.at(col, row));
      if (const std::optional<int32_t> v = modelValue(s, data, dc, dr))
        data.at(wrapped(dc + col - 1, dr + row - 1)) = *v;
    }
}

}  // namespace

int template_language(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const int dc = 1 + in.u8() % tabcalc::kDataColumns;
  const int dr = 1 + in.u8() % tabcalc::kDataRows;
  DataTable table;
  for (int c = 1; c <= tabcalc::kDataColumns; ++c)
    for (int r = 1; r <= tabcalc::kDataRows; ++r)
      table.at(c, r) = c * 100 + r;
  for (int c = 0; c < tabcalc::kTemplateColumns; ++c)
    for (int r = 0; r < tabcalc::kTemplateRows; ++r) {
      const uint8_t b = in.u8();
      table.at(wrapped(dc + c, dr + r)) = b == 0x80 ? in.i32() : static_cast<int8_t>(b);
    }

  const std::string_view texts = in.rest();
  std::vector<std::string_view> lines;
  for (size_t pos = 0; pos <= texts.size();) {
    const size_t end = std::min(texts.find('\n', pos), texts.size());
    lines.push_back(texts.substr(pos, end - pos));
    pos = end + 1;
  }
  tabcalc::TemplateTable templates;
  for (size_t k = 0; k < lines.size() && k < 36; ++k)
    templates.set(static_cast<int>(k % 6) + 1, static_cast<int>(k / 6) + 1, lines[k]);

  // One text whole, of any length.
  const std::string_view last = lines.back();
  const std::optional<tabcalc::Split> split = tabcalc::splitFormula(last);
  const std::optional<ModelSplit> expectedSplit = modelSplit(last);
  fuzzRequire(split.has_value() == expectedSplit.has_value(),
              "a text splits when it holds an operator", std::string(last));
  if (split) {
    fuzzRequire(split->left == expectedSplit->left && split->right == expectedSplit->right,
                "the operands are the texts either side of the split point", std::string(last));
    for (unsigned i = 0; i < 6; ++i)
      fuzzRequire(((split->ops >> i) & 1) == (expectedSplit->found[i] ? 1u : 0u),
                  "the operators found are those the text holds", std::string(last));
  }
  fuzzRequire(tabcalc::evaluateFormula(last, table, dc, dr) == modelValue(last, table, dc, dr),
              "a template text gives the value of the rules", std::string(last));

  DataTable applied = table;
  tabcalc::applyTemplate(templates, applied, dc, dr);
  DataTable expected = table;
  modelApply(templates, expected, dc, dr);
  fuzzRequire(applied == expected, "the template writes what the rules give, cell after cell");
  return 0;
}

}  // namespace fuzz
