/*
 * Runs small formula templates over a number table and compares the cell texts, return values and
 * messages they leave. The fixture links the two tables and sets the anchor; a test then fills
 * number cells and formulas, calls RunStep and reads the cells back. Addresses in a formula count
 * from the anchor, which is a1: with the anchor at (3,2), b1 is cell (4,2) and a2 is (3,3).
 * Messages pile up in each table's list, so a test clears it between two faults.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace gridkit {
namespace {

using testing::cellMsg;
using testing::Numbers;
using testing::Oper;

// A number table linked to a default operation table, anchor at (3,2).
class GridRunStep : public ::testing::Test {
 protected:
  GridRunStep() {
    numbers.TableOperation = &op;
    numbers.setCurrentCell(3, 2);
  }
  // Writes template cells; the letters name columns, the digits rows.
  void algorithm(std::initializer_list<std::pair<const char*, const char*>> cells) {
    // One letter and one digit per address: "c2" gives column 3, row 2.
    for (const auto& [where, text] : cells)
      op.setCell(where[0] - 'a' + 1, where[1] - '0', text);
  }
  void numbersAt(int col, int row, std::initializer_list<const char*> texts) {
    for (const char* text : texts)
      numbers.setCell(col++, row, text);
  }
  Numbers numbers;
  Oper op;
};

TEST_F(GridRunStep, ReferenceAndConstantAroundTheAnchor) {
  numbersAt(3, 2, {"5", "9"});
  algorithm({{"a1", "b1+1"}});
  EXPECT_TRUE(numbers.RunStep());
  EXPECT_EQ(numbers.cell(3, 2), "10");
  EXPECT_TRUE(numbers.messages.empty());
}

// a1 becomes 4+1 = 5 before b1 doubles it to 10; working from the values at the start would give
// 8. The formulas are listed with b1 first, so the order of entry plays no part.
TEST_F(GridRunStep, LaterCellsReadWhatEarlierCellsWrote) {
  numbersAt(3, 2, {"4"});
  algorithm({{"b1", "a1*2"}, {"a1", "a1+1"}});  // row by row, left to right
  ASSERT_TRUE(numbers.RunStep());
  EXPECT_EQ(numbers.cell(3, 2), "5");
  EXPECT_EQ(numbers.cell(4, 2), "10");
}

// Column by column, a2 would run first and find b1, cell (4,2), still empty, which stops a run.
TEST_F(GridRunStep, RowsBeforeColumns) {
  numbersAt(3, 2, {"1"});
  algorithm({{"a2", "b1+1"}, {"b1", "a1+1"}});  // b1 (row 1) runs before a2 (row 2)
  ASSERT_TRUE(numbers.RunStep());
  EXPECT_EQ(numbers.cell(4, 2), "2");
  EXPECT_EQ(numbers.cell(3, 3), "3");
}

struct ArithmeticCase {
  const char* x;
  const char* formula;  // template a1 over the anchor; a2 lies below the anchor
  const char* result;
};

// Shown in test lists in place of the bytes of the case.
void PrintTo(const ArithmeticCase& c, std::ostream* os) {
  *os << c.x << ": " << c.formula;
}

class Arithmetic : public GridRunStep, public ::testing::WithParamInterface<ArithmeticCase> {};

TEST_P(Arithmetic, WritesTheDecimalResult) {
  const ArithmeticCase& c = GetParam();
  numbersAt(3, 2, {c.x});
  numbers.setCell(3, 3, "-1");
  algorithm({{"a1", c.formula}});
  EXPECT_TRUE(numbers.RunStep());
  EXPECT_EQ(numbers.cell(3, 2), c.result);
  EXPECT_TRUE(numbers.messages.empty());
}

// Division cuts towards zero (7 div -2 is -3) and a remainder takes the sign of the dividend (-7
// mod 2 is -1). The exponents 1, 0 and -3 leave the base as it is. Results wrap to 32 bits: 2^31
// turns into -2147483648, 2^32 into 0, and 3^2147483647 into -1431655765, since three times that
// is 1 modulo 2^32.
INSTANTIATE_TEST_SUITE_P(
    GridOperations, Arithmetic,
    ::testing::Values(
        ArithmeticCase{"7", "a1 div -2", "-3"}, ArithmeticCase{"-7", "a1 div 2", "-3"},
        ArithmeticCase{"-7", "a1 mod 2", "-1"}, ArithmeticCase{"7", "a1 mod -2", "1"},
        ArithmeticCase{"2", "a1^0", "2"}, ArithmeticCase{"2", "a1^1", "2"},
        ArithmeticCase{"2", "a1^-3", "2"}, ArithmeticCase{"2", "a1^3", "8"},
        ArithmeticCase{"2", "a1^31", "-2147483648"}, ArithmeticCase{"2", "a1^32", "0"},
        ArithmeticCase{"3", "a1^2147483647", "-1431655765"},
        ArithmeticCase{"2147483647", "a1+1", "-2147483648"},
        ArithmeticCase{"-2147483648", "a1-1", "2147483647"},
        ArithmeticCase{"65536", "a1*65536", "0"}, ArithmeticCase{"-2147483648", "a1 mod a2", "0"},
        ArithmeticCase{"5", "a1-a2", "6"},
        // Copies: a constant, or a cell's text unchanged.
        ArithmeticCase{"+7", "42", "42"}, ArithmeticCase{"x", "7", "7"},
        ArithmeticCase{"+7", "a1", "+7"}, ArithmeticCase{"9", "a2", "-1"}));

TEST_F(GridRunStep, DivisionByZeroNamesTheDivisorCell) {
  numbersAt(3, 2, {"8", "0"});
  algorithm({{"a1", "a1 div b1"}, {"a2", "1"}});
  EXPECT_FALSE(numbers.RunStep());
  EXPECT_EQ(numbers.messages, std::vector<std::string>{cellMsg(4, 2, msg::kTailDivisionByZero)});
  EXPECT_EQ(numbers.cell(3, 2), "8");
  EXPECT_EQ(numbers.cell(3, 3), "") << "the run stopped";
}

// A constant has no cell to name, so the message takes the last one read: (3,2) for a1. The
// formula 5 div 0 reads none and gets (0,0), so the position from the earlier run is not carried
// over.
TEST_F(GridRunStep, DivisionByConstantZeroNamesTheLastCellRead) {
  numbersAt(3, 2, {"8"});
  algorithm({{"a1", "a1 mod 0"}});
  EXPECT_FALSE(numbers.RunStep());
  EXPECT_EQ(numbers.messages, std::vector<std::string>{cellMsg(3, 2, msg::kTailDivisionByZero)});
  numbers.messages.clear();
  op.setCell(1, 1, "5 div 0");
  EXPECT_FALSE(numbers.RunStep());
  EXPECT_EQ(numbers.messages, std::vector<std::string>{cellMsg(0, 0, msg::kTailDivisionByZero)});
}

// b1 needs c1, cell (5,2), before the run reaches c1 and writes its 1 there. By then a1 has turned
// 8 into 7, and nothing is rolled back.
TEST_F(GridRunStep, EmptyReferencedCellStopsTheRun) {
  numbersAt(3, 2, {"8"});
  algorithm({{"a1", "7"}, {"b1", "a1 div c1"}, {"c1", "1"}});
  EXPECT_FALSE(numbers.RunStep());
  EXPECT_EQ(numbers.messages, std::vector<std::string>{cellMsg(5, 2, msg::kTailInvalidOperation)});
  EXPECT_EQ(numbers.cell(3, 2), "7") << "cells written before the fault keep their values";
  EXPECT_EQ(numbers.cell(5, 2), "");
}

TEST_F(GridRunStep, TextLeftOutsideTheVisibleTable) {
  numbersAt(3, 2, {"1", "2", "3"});
  numbers.setColCount(4);  // columns 1..3 visible, column 4 still in the loops
  algorithm({{"a1", "b1+1"}});
  EXPECT_TRUE(numbers.RunStep()) << "column colCount() itself may be read";
  EXPECT_EQ(numbers.cell(3, 2), "3");
  // c1 is cell (5,2), past the new count of 4; the 3 stored there before the table shrank is not
  // used.
  op.setCell(1, 1, "c1+1");
  EXPECT_FALSE(numbers.RunStep());
  EXPECT_EQ(numbers.messages, std::vector<std::string>{cellMsg(5, 2, msg::kTailOutside)});
}

// A failed run can change its input: abc is gone from (4,2), so a repeat would meet an empty cell
// instead.
TEST_F(GridRunStep, ReferencedTextThatIsNotANumber) {
  numbersAt(3, 2, {"1", "abc"});
  algorithm({{"a1", "b1+1"}});
  EXPECT_FALSE(numbers.RunStep());
  EXPECT_EQ(numbers.messages, std::vector<std::string>{cellMsg(4, 2, msg::kTailNumber)});
  EXPECT_EQ(numbers.cell(4, 2), "") << "the check empties the cell";
}

TEST_F(GridRunStep, ConstantsNeverReadTheNumberTable) {
  numbersAt(3, 2, {"junk", "junk"});
  algorithm({{"a1", "7"}, {"b1", "3*4"}, {"a2", "12 div 5"}});
  EXPECT_TRUE(numbers.RunStep());
  EXPECT_EQ(numbers.cell(3, 2), "7");
  EXPECT_EQ(numbers.cell(4, 2), "12");
  EXPECT_EQ(numbers.cell(3, 3), "2");
  EXPECT_TRUE(numbers.messages.empty());
}

// Both messages give the template position (2,2), not the number cell (4,3) that b2 would fill.
TEST_F(GridRunStep, RejectedTemplateCellShowsTwoMessages) {
  numbersAt(3, 2, {"1"});
  algorithm({{"b2", "5+zz"}});
  EXPECT_FALSE(numbers.RunStep());
  EXPECT_EQ(op.messages, std::vector<std::string>{cellMsg(2, 2, msg::kTailArguments)});
  EXPECT_EQ(numbers.messages, std::vector<std::string>{cellMsg(2, 2, msg::kTailArguments)});
  op.setCell(2, 2, "abc");
  numbers.messages.clear();
  EXPECT_FALSE(numbers.RunStep());
  EXPECT_EQ(numbers.messages, std::vector<std::string>{cellMsg(2, 2, msg::kTailExpression)});
}

// A true result does not prove that the whole template ran. -2147483648 div -1 would be
// 2147483648, one above the 32-bit maximum; the run ends at b1 without a message, b1 keeps its -1
// and c1 is not written.
TEST_F(GridRunStep, UnreportedFaultsEndTheRunAsSuccess) {
  numbersAt(3, 2, {"-2147483648", "-1"});
  // The quotient does not fit in 32 bits.
  algorithm({{"a1", "5"}, {"b1", "a2+0"}, {"c1", "1"}});
  numbers.setCell(3, 3, "-2147483648");
  op.setCell(2, 1, "a2 div -1");  // a "-1" operand is a reference: "-1" names a far-left cell
  EXPECT_TRUE(numbers.RunStep());
  EXPECT_EQ(numbers.cell(3, 2), "5");
  EXPECT_EQ(numbers.cell(4, 2), "-1");
  EXPECT_EQ(numbers.cell(5, 2), "") << "the run ended at b1";
  op.setCell(2, 1, "a2 div b1");
  EXPECT_TRUE(numbers.RunStep());
  EXPECT_EQ(numbers.cell(4, 2), "-1") << "-2147483648 div -1 ends the run";
  EXPECT_EQ(numbers.cell(5, 2), "");
  EXPECT_TRUE(numbers.messages.empty());
}

// c2 lands on (3+2, 2+1) = (5,3), beyond the 4 columns. A read there is refused, but the write
// goes through and the table does not grow.
TEST_F(GridRunStep, WritesOutsideTheVisibleTableAreStored) {
  numbers.setSize(4, 3);  // anchor moves onto (3,2)
  algorithm({{"c2", "9"}});
  EXPECT_TRUE(numbers.RunStep());
  EXPECT_EQ(numbers.cell(5, 3), "9");
  EXPECT_EQ(numbers.colCount(), 4);
  EXPECT_EQ(numbers.rowCount(), 3);
}

// Row 0 maps to 2+0-1 = 1, so a0 is cell (3,1) and the result is 6*2.
TEST_F(GridRunStep, RowZeroReferencesTheRowAboveTheAnchor) {
  numbers.setCell(3, 1, "6");
  algorithm({{"a1", "a0*2"}});
  EXPECT_TRUE(numbers.RunStep());
  EXPECT_EQ(numbers.cell(3, 2), "12");
}

// The event fires even when RunStep returns false, so a handler cannot take the call as proof of a
// calculation.
TEST(GridRunStepAlone, WithoutAnOperationTableNothingHappensButTheEvent) {
  Numbers numbers;
  int calls = 0;
  NumberTable* sender = nullptr;
  numbers.On_Color_RunStep = [&](NumberTable& t) {
    ++calls;
    sender = &t;
  };
  numbers.setCell(1, 1, "5");
  EXPECT_FALSE(numbers.RunStep());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(sender, &numbers);
  EXPECT_TRUE(numbers.messages.empty());
  EXPECT_EQ(numbers.cell(1, 1), "5");
}

}  // namespace
}  // namespace gridkit
