#include "gridkit/core/oper_table.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace gridkit {
namespace {

using testing::cellMsg;
using testing::Oper;

struct OperCase {
  const char* text;
  int cols;
  int rows;
  bool ok;
  int op;
  const char* left;
  const char* right;
  int fault;
  const char* tail;  // message tail, nullptr when none
};

// Shown in test lists in place of the bytes of the case.
void PrintTo(const OperCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in " << c.cols << 'x' << c.rows;
}

class CheckOperCases : public ::testing::TestWithParam<OperCase> {};

TEST_P(CheckOperCases, SplitsAndJudges) {
  const OperCase& c = GetParam();
  Oper t(c.cols, c.rows);
  t.setCell(4, 3, c.text);
  OperSplit split;
  EXPECT_EQ(t.CheckOper(4, 3, split), c.ok);
  EXPECT_EQ(split.op, c.op);
  EXPECT_EQ(split.left, c.left);
  EXPECT_EQ(split.right, c.right);
  EXPECT_EQ(split.checkFault, c.fault);
  if (c.tail)
    EXPECT_EQ(t.messages, std::vector<std::string>{cellMsg(4, 3, c.tail)});
  else
    EXPECT_TRUE(t.messages.empty());
}

constexpr const char* A = msg::kTailExpression;
constexpr const char* B = msg::kTailArguments;
constexpr const char* C = msg::kTailExpressionOrNumber;

INSTANTIATE_TEST_SUITE_P(GridLanguage, CheckOperCases,
                         ::testing::Values(
                             // text, cols, rows, ok, op, left, right, fault, message
                             OperCase{"", 12, 6, true, 0, "", "", 0, nullptr},
                             OperCase{"   ", 12, 6, true, 0, "", "", 0, nullptr},
                             OperCase{"a1 + b2", 12, 6, true, 2, "a1", "b2", 0, nullptr},
                             OperCase{"7", 12, 6, true, 0, "7", "", 0, nullptr},
                             OperCase{"42", 12, 6, true, 0, "42", "", 0, nullptr},
                             OperCase{"b3", 12, 6, true, 0, "b3", "", 0, nullptr},
                             OperCase{"x", 12, 6, false, 0, "", "", 1, A},
                             OperCase{"-", 12, 6, false, 1, "", "", 1, A},
                             OperCase{"abc", 12, 6, false, 0, "abc", "", 1, C},
                             OperCase{"a1b2", 12, 6, false, 0, "a1b2", "", 1, C},
                             OperCase{"2147483648", 12, 6, false, 0, "2147483648", "", 1, C},
                             // The minus is an operator; the empty left operand is not a number.
                             OperCase{"-5", 12, 6, false, 1, "", "5", 1, C},
                             // The later operator of the list wins, split at its first place.
                             OperCase{"a1-b2*c3", 12, 6, true, 3, "a1-b2", "c3", 0, nullptr},
                             OperCase{"a1-b2*m3", 12, 6, false, 3, "a1-b2", "m3", 0, B},
                             OperCase{"a1+-5", 12, 6, true, 2, "a1", "-5", 0, nullptr},
                             OperCase{"c3 div 2", 12, 6, true, 5, "c3", "2", 0, nullptr},
                             OperCase{"a2 mod b1", 12, 6, true, 6, "a2", "b1", 0, nullptr},
                             OperCase{"2^a1", 12, 6, true, 4, "2", "a1", 0, nullptr},
                             // Only the first two-character reference is tested.
                             OperCase{"a1+zz", 12, 6, true, 2, "a1", "zz", 0, nullptr},
                             OperCase{"5+zz", 12, 6, false, 2, "5", "zz", 0, B},
                             OperCase{"a1+", 12, 6, true, 2, "a1", "", 0, nullptr},
                             OperCase{"5+", 12, 6, false, 2, "5", "", 1, C},
                             // -11111 is the failure mark of the operand test.
                             OperCase{"5^-11111", 12, 6, false, 4, "5", "-11111", 1, C},
                             OperCase{"5^-11112", 12, 6, true, 4, "5", "-11112", 0, nullptr},
                             // Range of the default 12 x 6 template: letters a..l, digits 0..5.
                             OperCase{"l5", 12, 6, true, 0, "l5", "", 0, nullptr},
                             OperCase{"a0", 12, 6, true, 0, "a0", "", 0, nullptr},
                             OperCase{"m1", 12, 6, false, 0, "m1", "", 0, B},
                             OperCase{"a6", 12, 6, false, 0, "a6", "", 0, B},
                             OperCase{"A1", 12, 6, false, 0, "A1", "", 0, B},
                             // Ten rows or more: digits 0..8; 26 columns or more: letters a..z.
                             OperCase{"a8", 12, 10, true, 0, "a8", "", 0, nullptr},
                             OperCase{"a9", 12, 10, false, 0, "a9", "", 0, B},
                             OperCase{"z1", 30, 6, true, 0, "z1", "", 0, nullptr},
                             OperCase{"{1", 30, 6, false, 0, "{1", "", 0, B},
                             // Characters are counted in the file code page: "я1" is two of them.
                             OperCase{"я1", 12, 6, false, 0, "я1", "", 0, B}));

TEST(GridOperTable, SixArgumentFormGivesTheSameSplit) {
  Oper t;
  t.setCell(1, 1, "b2 div 3");
  std::string left, right;
  int op = -1, fault = -1;
  EXPECT_TRUE(t.CheckOper(1, 1, left, right, op, fault));
  EXPECT_EQ(left, "b2");
  EXPECT_EQ(right, "3");
  EXPECT_EQ(op, kOpDiv);
  EXPECT_EQ(fault, 0);
}

TEST(GridOperTable, TitlesFollowTheSize) {
  Oper t;
  EXPECT_EQ(t.cell(0, 0), "Алгоритм");
  EXPECT_EQ(t.cell(1, 0), "a");
  EXPECT_EQ(t.cell(12, 0), "l");  // the column just right of the last visible one
  EXPECT_EQ(t.cell(13, 0), "");
  EXPECT_EQ(t.cell(0, 1), "1");
  EXPECT_EQ(t.cell(0, 6), "6");
  t.setSize(14, 7);
  EXPECT_EQ(t.cell(14, 0), "n");
  EXPECT_EQ(t.cell(0, 7), "7");
  t.setCell(0, 0, "");  // an emptied corner means a new table: titles again
  EXPECT_EQ(t.cell(0, 0), "Алгоритм");
}

TEST(GridOperTable, NeverFewerThanOneTemplateColumnAndRow) {
  Oper t;
  t.setSize(1, 0);
  EXPECT_EQ(t.colCount(), 2);
  EXPECT_EQ(t.rowCount(), 2);
  t.setSize(kMaxCount + 5, 3);
  EXPECT_EQ(t.colCount(), kMaxCount);
}

TEST(GridOperTable, MovingTheCurrentCellChecksAndEmptiesBadCells) {
  Oper t;
  t.setCell(2, 1, "5+zz");
  t.setCell(1, 2, "x");
  t.setCell(1, 1, "a1+b1");
  t.setCell(12, 6, "abc");  // just outside the visible template: still checked
  t.setCell(13, 1, "abc");  // beyond the loops: kept
  EXPECT_TRUE(t.messages.empty()) << "writing a cell does not check it";
  t.setCurrentCell(1, 1);  // no change, no check
  EXPECT_TRUE(t.messages.empty());
  t.setCurrentCell(2, 1);
  EXPECT_EQ(t.messages, (std::vector<std::string>{cellMsg(1, 2, msg::kTailExpression),
                                                  cellMsg(2, 1, msg::kTailArguments),
                                                  cellMsg(12, 6, msg::kTailExpressionOrNumber)}));
  EXPECT_EQ(t.cell(1, 1), "a1+b1");
  EXPECT_EQ(t.cell(2, 1), "");
  EXPECT_EQ(t.cell(1, 2), "");
  EXPECT_EQ(t.cell(12, 6), "");
  EXPECT_EQ(t.cell(13, 1), "abc");
  t.messages.clear();
  t.setCurrentCell(3, 3);
  EXPECT_TRUE(t.messages.empty());
}

TEST(GridOperTable, ASmallerTemplateRejectsReferencesThatLeftTheRange) {
  Oper t;
  t.setCell(1, 1, "f1+1");
  t.setCurrentCell(2, 2);
  EXPECT_TRUE(t.messages.empty());
  t.setColCount(5);  // letters a..e only
  t.setCurrentCell(1, 1);
  EXPECT_EQ(t.messages, std::vector<std::string>{cellMsg(1, 1, msg::kTailArguments)});
  EXPECT_EQ(t.cell(1, 1), "");
}

TEST(GridOperTable, CheckTableOperReportsEveryBadCell) {
  Oper t;
  t.setCell(3, 2, "q");
  t.setCell(3, 4, "q");
  t.CheckTableOper();
  EXPECT_EQ(t.messages.size(), 2u);
  EXPECT_TRUE(t.cells().size() == 1 + 12 + 6) << "only the titles are left";
}

}  // namespace
}  // namespace gridkit
