// The operation table: a small template of cell formulas (the algorithm).
//
// Cell language (blanks anywhere are ignored):
//   empty               the cell does nothing
//   number constant     one digit, or any text that is a 32-bit integer and
//                       holds no operator: 7, 42
//   reference           a lower-case letter and one digit: b2. The letter picks
//                       a template column by its title (a = column 1), the digit
//                       a template row by its title number
//   expression          left operand, operator, right operand: a1+b2, c3 div 2
// Operators, searched in this order: "-" "+" "*" "^" "div" "mod". When several
// occur, the last one of this list that occurs wins, wherever it stands, and
// the text is split at its first occurrence: a1-b2*c3 is (a1-b2) * c3.
//
// Titles: cell (0,0) "Алгоритм", row 0 "a", "b", "c", ... over columns
// 1 .. colCount(), column 0 "1", "2", ... beside rows 1 .. rowCount().
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "gridkit/core/cell_language.h"
#include "gridkit/core/grid_table.h"

namespace gridkit {

// How CheckOper split a cell.
struct OperSplit {
  std::string left;    // left operand, or the whole text without an operator
  std::string right;   // right operand; empty without an operator
  int op = kOpCopy;    // OperCode
  int checkFault = 0;  // 1 when the cell was rejected for its form
};

// Verdict of the cell language on one text (no message shown).
enum class OperVerdict {
  kOk,             // the cell may be used
  kNotExpression,  // message A: one character that is not a digit
  kOutOfRange,     // message B: the first two-character reference is out of range
  kBadOperand,     // message C: an operand neither a reference nor a number
};

// The cell language as a pure function: splits `text` and judges it for a
// table of colCount x rowCount (counts with the titles). Used by CheckOper.
OperVerdict classifyOper(std::string_view text, int32_t colCount, int32_t rowCount,
                         OperSplit& split);

class OperTable : public GridTable {
 public:
  // A new table of 12 x 6 (the counts include the title column and row), titles
  // written.
  explicit OperTable(int32_t cols = 12, int32_t rows = 6);

  // Checks cell (ACol, ARow) and splits it. True means the cell may be used
  // (an empty cell is true). On false the message (A, B or C, naming
  // [ACol,ARow]) has already been shown; checkFault is 1 for A and C.
  // Only the first two-character reference is tested against the range: the
  // letters a .. (min(colCount, 26) - 1 places after a) and the digits
  // 0 .. (min(rowCount, 9) - 1 places after 0).
  bool CheckOper(int32_t ACol, int32_t ARow, OperSplit& split);
  bool CheckOper(int32_t ACol, int32_t ARow, std::string& Left, std::string& Right, int& Op,
                 int& CheckFault);

  // Checks every cell of columns 1 .. colCount(), rows 1 .. rowCount() and
  // empties each one CheckOper rejects, each with its own message, column by
  // column, top to bottom. Runs by itself whenever the current cell moves.
  void CheckTableOper() { checkAll(); }

  const char* fileExtension() const override { return ".ope"; }

 protected:
  std::string cornerTitle() const override;
  std::string colTitle(int32_t col) const override;
  bool checkCell(int32_t col, int32_t row) override;
  void sizeChangedHook() override;

 private:
  int32_t checkedColLimit_ = 0;  // min(colCount, 26) at the last check
  int32_t checkedRowLimit_ = 0;  // min(rowCount, 9) at the last check
};

}  // namespace gridkit
