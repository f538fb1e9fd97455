// Applying the template: a table of templates, anchor cells and the writes
// they must make; every other data cell must stay as it was.
#include "tabcalc/template_apply.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tabcalc {
namespace {

struct Value {
  int col, row;
  int32_t value;
};
struct Formula {
  int col, row;  // template cell, A = 1
  std::string text;
};

struct ApplyCase {
  const char* name;
  std::vector<Formula> templates;
  std::vector<Value> data;  // the data table before (the rest 0)
  CellPos anchor;
  std::vector<Value> writes;  // what changes
};

class ApplyTemplate : public ::testing::TestWithParam<ApplyCase> {};

TEST_P(ApplyTemplate, WritesExactlyTheExpectedCells) {
  const ApplyCase& c = GetParam();
  TemplateTable t;
  for (const Formula& f : c.templates)
    t.set(f.col, f.row, f.text);
  DataTable data;
  for (const Value& v : c.data)
    data.at(v.col, v.row) = v.value;
  DataTable expected = data;
  for (const Value& v : c.writes)
    expected.at(v.col, v.row) = v.value;

  applyTemplate(t, data, c.anchor.col, c.anchor.row);

  for (int col = 1; col <= kDataColumns; ++col)
    for (int row = 1; row <= kDataRows; ++row)
      EXPECT_EQ(data.at(col, row), expected.at(col, row)) << "cell (" << col << "," << row << ")";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyTemplate,
    ::testing::Values(
        ApplyCase{"ReferencePlusOne", {{1, 1, "a1+1"}}, {{5, 5, 7}}, {5, 5}, {{5, 5, 8}}},
        ApplyCase{
            "CopyFromTheRight", {{1, 1, "b1"}}, {{5, 5, 7}, {6, 5, 42}}, {5, 5}, {{5, 5, 42}}},
        ApplyCase{"BlanksRemoved", {{1, 1, " a1 + 1 "}}, {{5, 5, 7}}, {5, 5}, {{5, 5, 8}}},
        // Columns D .. F of a template at column 38 land in columns 1 .. 3 of
        // the next row; its references wrap the same way.
        ApplyCase{"WrapPastColumn40",
                  {{4, 1, "4"}, {5, 1, "5"}, {6, 1, "a1*2"}, {1, 2, "f1"}},
                  {{38, 3, 21}},
                  {38, 3},
                  {{1, 4, 4}, {2, 4, 5}, {3, 4, 42}, {38, 4, 42}}},
        ApplyCase{"WrapPastRow40",
                  {{1, 2, "9"}, {1, 1, "a2"}},
                  {{40, 1, 3}},
                  {40, 40},
                  {{40, 40, 3}, {40, 1, 9}}},
        ApplyCase{"WrapPastTheLastCell", {{2, 1, "b1+1"}}, {{1, 1, 5}}, {40, 40}, {{1, 1, 6}}},
        ApplyCase{"MinusFiveWritesNothing", {{1, 1, "-5"}}, {{1, 1, 3}}, {1, 1}, {}},
        ApplyCase{"PlusFiveWritesNothing", {{1, 1, "+5"}}, {{1, 1, 3}}, {1, 1}, {}},
        ApplyCase{"Five", {{1, 1, "5"}}, {{1, 1, 3}}, {1, 1}, {{1, 1, 5}}},
        ApplyCase{"TextGivesZero", {{1, 1, "xyz"}}, {{1, 1, 3}}, {1, 1}, {{1, 1, 0}}},
        ApplyCase{"UpperCaseIsNoReference", {{1, 1, "A1"}}, {{1, 1, 3}}, {1, 1}, {{1, 1, 0}}},
        ApplyCase{
            "TooLongANumberGivesZero", {{1, 1, "99999999999"}}, {{1, 1, 3}}, {1, 1}, {{1, 1, 0}}},
        ApplyCase{"EmptyWritesNothing", {{1, 1, "   "}}, {{1, 1, 3}}, {1, 1}, {}},
        ApplyCase{"PowerZero", {{1, 1, "2^0"}}, {}, {1, 1}, {{1, 1, 2}}},
        ApplyCase{"PowerOne", {{1, 1, "2^1"}}, {}, {1, 1}, {{1, 1, 2}}},
        ApplyCase{"PowerFive", {{1, 1, "2^5"}}, {}, {1, 1}, {{1, 1, 32}}},
        ApplyCase{"PowerNegative", {{1, 1, "3^a2"}}, {{1, 2, -4}}, {1, 1}, {{1, 1, 3}}},
        ApplyCase{"PowerWraps",
                  {{1, 1, "2^31"}, {2, 1, "2^32"}},
                  {},
                  {1, 1},
                  {{1, 1, INT32_MIN}, {2, 1, 0}}},
        ApplyCase{"DivByZeroKeepsTheTarget", {{1, 1, "7div0"}}, {{1, 1, 3}}, {1, 1}, {}},
        ApplyCase{"ModByZeroKeepsTheTarget", {{1, 1, "7 mod 0"}}, {{1, 1, 3}}, {1, 1}, {}},
        ApplyCase{"DivTruncates",
                  {{1, 1, "a2divb2"}, {2, 1, "c2divd2"}},
                  {{1, 2, -7}, {2, 2, 2}, {3, 2, 7}, {4, 2, -2}},
                  {1, 1},
                  {{1, 1, -3}, {2, 1, -3}}},
        ApplyCase{"ModHasTheSignOfX",
                  {{1, 1, "a2modb2"}, {2, 1, "c2modd2"}},
                  {{1, 2, -7}, {2, 2, 2}, {3, 2, 7}, {4, 2, -2}},
                  {1, 1},
                  {{1, 1, -1}, {2, 1, 1}}},
        // A "-" in a formula is an operator too, so a negative literal
        // beside another operator makes it a formula of two operators.
        ApplyCase{
            "NegativeLiteralInAFormulaWritesNothing", {{1, 1, "7div-2"}}, {{1, 1, 3}}, {1, 1}, {}},
        // The quotient and remainder of -2147483648 by -1 wrap instead of trapping.
        ApplyCase{"MinDivMinusOne",
                  {{1, 1, "a2divb2"}, {2, 1, "a2modb2"}},
                  {{1, 2, INT32_MIN}, {2, 2, -1}},
                  {1, 1},
                  {{1, 1, INT32_MIN}, {2, 1, 0}}},
        ApplyCase{"ProductAndSumWrap",
                  {{1, 1, "65536*65536"}, {2, 1, "2147483647+1"}, {3, 1, "a2-1"}},
                  {{1, 2, INT32_MIN}},
                  {1, 1},
                  {{1, 1, 0}, {2, 1, INT32_MIN}, {3, 1, INT32_MAX}}},
        ApplyCase{"Subtraction", {{1, 1, "a2-b2"}}, {{1, 2, 10}, {2, 2, 4}}, {1, 1}, {{1, 1, 6}}},
        // Several operators: the split point is the sum of their positions,
        // so the left operand holds an operator and is not readable.
        ApplyCase{"SeveralOperatorsWriteNothing",
                  {{1, 1, "1+2*3"}, {2, 1, "a1mod2div1"}},
                  {{1, 1, 3}, {2, 1, 4}},
                  {1, 1},
                  {}},
        ApplyCase{"UnreadableOperand",
                  {{1, 1, "x+1"}, {2, 1, "1+"}, {3, 1, "g1+1"}},
                  {{1, 1, 3}, {2, 1, 4}, {3, 1, 5}},
                  {1, 1},
                  {}},
        // A reference reaches any cell of the 6 x 6 block, not only the
        // template's own operands: f6 is five columns right, five rows down.
        ApplyCase{"ReferenceOutsideTheOperands",
                  {{1, 1, "f6"}, {2, 1, "f6*2"}},
                  {{15, 15, 11}},
                  {10, 10},
                  {{10, 10, 11}, {11, 10, 22}}},
        ApplyCase{"ReferenceWrapsOutsideTheTable",
                  {{1, 1, "f6"}},
                  {{3, 5, 77}},
                  {38, 39},
                  {{38, 39, 77}}},
        // Writes land at once: B1 reads what A1 has just written.
        ApplyCase{"WritesLandAtOnce",
                  {{1, 1, "5"}, {2, 1, "a1+1"}, {1, 2, "b1*2"}},
                  {},
                  {1, 1},
                  {{1, 1, 5}, {2, 1, 6}, {1, 2, 12}}},
        // Rows first: A2 is applied after F1.
        ApplyCase{
            "RowByRow", {{6, 1, "a2"}, {1, 2, "7"}}, {{1, 2, 1}}, {1, 1}, {{6, 1, 1}, {1, 2, 7}}}),
    [](const ::testing::TestParamInfo<ApplyCase>& info) { return std::string(info.param.name); });

// The power loop of the cell language, computed independently.
int32_t powerLoop(int32_t x, int32_t y) {
  uint32_t p = static_cast<uint32_t>(x);
  for (int32_t k = 2; k <= y; ++k)
    p *= static_cast<uint32_t>(x);
  return static_cast<int32_t>(p);
}

TEST(ApplyTemplatePower, LargeExponentsGiveTheLoopsValue) {
  for (const auto& [x, y] : std::vector<std::pair<int32_t, int32_t>>{
           {3, 1000003}, {-7, 999999}, {2, 33}, {-1, 1234567}, {12345, 65537}, {INT32_MIN, 3}}) {
    DataTable data;
    data.at(1, 2) = x;
    data.at(2, 2) = y;
    const std::optional<int32_t> v = evaluateFormula("a2^b2", data, 1, 1);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*v, powerLoop(x, y)) << x << "^" << y;
  }
  // The largest exponent costs no more than a few dozen steps.
  DataTable data;
  EXPECT_EQ(evaluateFormula("3^2147483647", data, 1, 1), -1431655765);
}

TEST(SplitFormula, SplitPointAndOperatorLength) {
  struct Case {
    std::string_view text, left, right;
  };
  for (const Case& c : std::vector<Case>{{"a1+b1", "a1", "b1"},
                                         {"a1mod12", "a1", "12"},
                                         {"12div3", "12", "3"},
                                         {"-5", "", "5"},
                                         {"7^", "7", ""},
                                         {"1+2*3", "1+2*3", ""},
                                         {"1+2mod3", "1+2mo", "3"}}) {
    const std::optional<Split> s = splitFormula(c.text);
    ASSERT_TRUE(s.has_value()) << c.text;
    EXPECT_EQ(s->left, c.left) << c.text;
    EXPECT_EQ(s->right, c.right) << c.text;
  }
  EXPECT_FALSE(splitFormula("a1").has_value());
}

}  // namespace
}  // namespace tabcalc
