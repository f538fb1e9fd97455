// Applying the template table at a data cell: the language of a template
// cell and the order of the writes.
//
// A template cell's text, with every blank removed, is one of:
// - empty: the cell does nothing;
// - without operator: a reference "a1" .. "f6" copies that data cell, any
//   other text is read as a whole number (parseInt32) and 0 when it is not one;
// - with operators ("*", "mod", "div", "^", "-", "+"): split into a left and
//   a right operand, each a reference or a whole number, and computed.
// A reference "cd" (letter a .. f, digit 1 .. 6) names the data cell
// (anchor column + c - a, anchor row + d - 1), wrapped like the targets.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tabcalc/tables.h"

namespace tabcalc {

// How a text splits: the split point m is the sum of the 1-based positions
// of the first occurrences of the six operators (0 for an absent one), the
// operator length 1 when any of "*", "^", "-", "+" occurs and 3 otherwise.
// The left operand is the first m - 1 characters, the right one runs from
// m + length to the end. `ops` has bit i set when operator i of
// kOperatorOrder occurs.
struct Split {
  std::string_view left, right;
  unsigned ops = 0;
};
std::optional<Split> splitFormula(std::string_view s);

// The operators in the order they are applied, each overwriting the
// result: "+", "^", "*", "-", "div", "mod".
inline constexpr std::string_view kOperatorOrder[] = {"+", "^", "*", "-", "div", "mod"};

// The value a template text gives at anchor (dc, dr), or nullopt when it
// writes nothing: empty text, or an operand that is neither a reference nor
// a whole number. With several operators each one found overwrites the
// result in kOperatorOrder, so the last one counts; div and mod by 0 write
// nothing (then an earlier operator's result stands, if any). Arithmetic
// wraps in 32 bits; "^" is the power loop (x for an exponent up to 1). The
// text is taken as it is; applyTemplate removes the blanks first.
std::optional<int32_t> evaluateFormula(std::string_view s, const DataTable& data, int dc, int dr);

// The data cell a template cell (col, row) writes when the template is
// applied at (dc, dr).
CellPos templateTarget(int col, int row, int dc, int dr);

// Applies the template at (dc, dr): template rows 1 .. 6, within each the
// columns A .. F, each write landing at once, so later cells read what
// earlier ones wrote.
void applyTemplate(const TemplateTable& templates, DataTable& data, int dc, int dr);

}  // namespace tabcalc
