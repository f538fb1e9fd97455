/*
 * Splits the text of a template cell into operands and operator and judges whether the cell may be
 * used. classifyOper works on the text and the counts alone, without messages; CheckOper applies
 * it to a stored cell and turns a bad verdict into one message, and checkCell then empties the
 * cell. The range test depends on the table's size, so sizeChangedHook remembers the limits and
 * calls forgetChecks when they change.
 */
#include "gridkit/core/oper_table.h"

#include <algorithm>

#include "gridkit/core/cp1251.h"

namespace gridkit {
namespace {

struct OperatorText {
  const char* text;
  int code;
};
// The order matters: classifyOper lets the last entry found win, so moving an entry changes how
// texts with several operators are split.
constexpr OperatorText kOperators[] = {
    {"-", kOpMinus}, {"+", kOpPlus},  {"*", kOpTimes},
    {"^", kOpPower}, {"div", kOpDiv}, {"mod", kOpMod},
};

bool isOperandNumber(const std::string& operand) {
  int32_t value = 0;
  return parseInt32(operand, value) && value != kOperNotANumber;
}

}  // namespace

OperVerdict classifyOper(std::string_view text, int32_t colCount, int32_t rowCount,
                         OperSplit& split) {
  split = OperSplit{};
  // The language counts characters of the table's single-byte code page.
  std::string s = utf8ToCp1251(text);
  // Blanks inside operands go too, so "1 2" reads as 12, and a cell of blanks alone passes as
  // empty.
  s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
  if (s.empty()) return OperVerdict::kOk;

  std::size_t pos = std::string::npos;
  std::size_t width = 0;
  // Each hit overwrites the one before. In "-5+3" the "-" is found at 0, then the "+" at 2
  // replaces it, leaving "-5" and "3".
  for (const OperatorText& op : kOperators) {
    const std::size_t at = s.find(op.text);
    if (at == std::string::npos) continue;
    split.op = op.code;
    pos = at;
    width = std::char_traits<char>::length(op.text);
  }

  // The operands stay in the single-byte form during the tests, so that size() counts characters.
  // Each return after the split goes through here to hand them back as UTF-8.
  auto finish = [&](OperVerdict verdict) {
    split.left = cp1251ToUtf8(split.left);
    split.right = cp1251ToUtf8(split.right);
    return verdict;
  };

  // A single character is settled before the split, so a lone "+" is refused here although
  // split.op is already set.
  if (s.size() == 1) {
    if (s[0] >= '0' && s[0] <= '9') {
      split.left = s;
      return finish(OperVerdict::kOk);
    }
    split.checkFault = 1;
    return finish(OperVerdict::kNotExpression);
  }

  if (pos != std::string::npos) {
    split.left = s.substr(0, pos);
    split.right = s.substr(pos + width);
  } else {
    split.left = s;
    int32_t value = 0;
    if (parseInt32(s, value)) return finish(OperVerdict::kOk);
  }

  // With counts of 12 and 6 the last letter is 'l' and the last digit '5'; the caps of 26 and 9
  // stop them at 'z' and '8'.
  const int lastLetter = 'a' + std::min(colCount, 26) - 1;
  const int lastDigit = '0' + std::min(rowCount, 9) - 1;
  // Reads two bytes without a check, so callers test for a size of 2 first.
  auto inRange = [&](const std::string& operand) {
    const int letter = static_cast<unsigned char>(operand[0]);
    const int digit = static_cast<unsigned char>(operand[1]);
    return letter >= 'a' && letter <= lastLetter && digit >= '0' && digit <= lastDigit;
  };

  const bool leftNumber = isOperandNumber(split.left);
  const bool rightNumber = isOperandNumber(split.right);
  // The number test keeps two-digit constants such as 42 from being taken for references. A
  // verdict on the left operand ends the check before the right one is looked at.
  if (split.left.size() == 2 && !leftNumber)
    return finish(inRange(split.left) ? OperVerdict::kOk : OperVerdict::kOutOfRange);
  if (split.right.size() == 2 && !rightNumber)
    return finish(inRange(split.right) ? OperVerdict::kOk : OperVerdict::kOutOfRange);
  if (split.left.size() != 2 && !leftNumber) {
    split.checkFault = 1;
    return finish(OperVerdict::kBadOperand);
  }
  if (pos != std::string::npos && split.right.size() != 2 && !rightNumber) {
    split.checkFault = 1;
    return finish(OperVerdict::kBadOperand);
  }
  return finish(OperVerdict::kOk);
}

OperTable::OperTable(int32_t cols, int32_t rows) : GridTable(cols, rows) {
  // The base constructor cannot reach this override, so the limits are recorded here, before
  // housekeep.
  sizeChangedHook();
  housekeep();
}

std::string OperTable::cornerTitle() const {
  return "Алгоритм";
}

// Past 'z' the titles run on through the code page: column 27 gives code 123, and column 160 wraps
// round to 0.
std::string OperTable::colTitle(int32_t col) const {
  // The letter of code 97 + (col - 1), taken as a byte of the code page.
  const auto code = static_cast<unsigned char>((96 + static_cast<uint32_t>(col)) & 0xFFu);
  return cp1251ToUtf8(std::string(1, static_cast<char>(code)));
}

bool OperTable::CheckOper(int32_t ACol, int32_t ARow, OperSplit& split) {
  const OperVerdict verdict = classifyOper(cell(ACol, ARow), colCount(), rowCount(), split);
  switch (verdict) {
    case OperVerdict::kOk:
      return true;
    case OperVerdict::kNotExpression:
      showMessage(msg::cellMessage(ACol, ARow, msg::kTailExpression));
      break;
    case OperVerdict::kOutOfRange:
      showMessage(msg::cellMessage(ACol, ARow, msg::kTailArguments));
      break;
    case OperVerdict::kBadOperand:
      showMessage(msg::cellMessage(ACol, ARow, msg::kTailExpressionOrNumber));
      break;
  }
  return false;
}

bool OperTable::CheckOper(int32_t ACol, int32_t ARow, std::string& Left, std::string& Right,
                          int& Op, int& CheckFault) {
  OperSplit split;
  const bool ok = CheckOper(ACol, ARow, split);
  // The outputs are filled on a false result too.
  Left = std::move(split.left);
  Right = std::move(split.right);
  Op = split.op;
  CheckFault = split.checkFault;
  return ok;
}

bool OperTable::checkCell(int32_t col, int32_t row) {
  OperSplit split;
  if (CheckOper(col, row, split)) return true;
  writeCell(col, row, std::string());
  return false;
}

void OperTable::sizeChangedHook() {
  // Whether a reference is in range depends on the counts, up to 26 and 9.
  const int32_t colLimit = std::min(colCount(), 26);
  const int32_t rowLimit = std::min(rowCount(), 9);
  // Going from 30 to 40 columns keeps the limit at 26, so earlier verdicts still hold.
  if (colLimit == checkedColLimit_ && rowLimit == checkedRowLimit_) return;
  checkedColLimit_ = colLimit;
  checkedRowLimit_ = rowLimit;
  forgetChecks();
}

}  // namespace gridkit
