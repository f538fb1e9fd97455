// The readable task source of mktask.
#include <gtest/gtest.h>

#include "tools/task_source.h"

namespace tools {
namespace {

TEST(TaskSource, ReadsStatementAndRows) {
  std::string error;
  const auto m =
      parseTaskSource("Найдите ранг матрицы.\n# comment\n\n1 -2/4  3\r\n0 1/3 $10\n", &error);
  ASSERT_TRUE(m.has_value()) << error;
  EXPECT_EQ(m->textLength, 21);
  EXPECT_EQ(static_cast<uint8_t>(m->textLine[0]), 0x8D);  // "Н" in code page 866
  EXPECT_EQ(m->rows, 2);
  EXPECT_EQ(m->columns, 3);
  EXPECT_EQ(m->num(1, 2), -1);
  EXPECT_EQ(m->den(1, 2), 2);
  EXPECT_EQ(m->num(2, 3), 16);
  EXPECT_EQ(m->num(3, 1), 0);  // outside the matrix: a blank record's cells
  EXPECT_EQ(m->den(3, 1), 1);
  EXPECT_EQ(taskSourceText(*m), "Найдите ранг матрицы.\n1 -1/2 3\n0 1/3 16\n");
}

// Whole parts of eleven characters, and a byte order mark before the
// statement.
TEST(TaskSource, ReadsLongPartsWholeAndSkipsAByteOrderMark) {
  std::string error;
  const auto m = parseTaskSource("\xEF\xBB\xBFРанг\n-2147483648 -2000000000/-4000000000\n", &error);
  ASSERT_FALSE(m.has_value());  // -4000000000 does not fit
  const auto ok =
      parseTaskSource("\xEF\xBB\xBFРанг\n-2147483648 -1000000000/-2000000000\n", &error);
  ASSERT_TRUE(ok.has_value()) << error;
  EXPECT_EQ(ok->textLength, 4);
  EXPECT_EQ(static_cast<uint8_t>(ok->textLine[0]), 0x90);  // "Р" in code page 866
  EXPECT_EQ(ok->num(1, 1), INT32_MIN);
  EXPECT_EQ(ok->den(1, 1), 1);
  EXPECT_EQ(ok->num(1, 2), 1);
  EXPECT_EQ(ok->den(1, 2), 2);
}

TEST(TaskSource, RefusesBrokenSources) {
  struct Case {
    const char* source;
    const char* error;
  };
  const Case cases[] = {
      {"", "line 1: the statement is missing"},
      {"Текст\n", "line 1: the matrix has no rows"},
      {"Текст ☃\n1\n", "line 1: the statement has a character that code page 866 lacks"},
      {"Текст\n1 x\n", "line 2: \"x\" is not a number or fraction"},
      {"Текст\n1 1/0\n", "line 2: \"1/0\" is not a number or fraction"},
      // Parts that do not fit in 32 bits are refused, not cut short.
      {"Текст\n12345678901\n", "line 2: \"12345678901\" is not a number or fraction"},
      {"Текст\n1/-2147483648\n", "line 2: \"1/-2147483648\" is not a number or fraction"},
      {"Текст\n1/2/3\n", "line 2: \"1/2/3\" is not a number or fraction"},
      {"Текст\n1 2\n3\n", "line 3: the rows have different lengths"},
      {"Текст\n1 2 3 4 5 6 7\n", "line 2: more than 6 cells in a row"},
      {"Текст\n1\n1\n1\n1\n1\n1\n1\n", "line 8: more than 6 rows"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseTaskSource(c.source, &error).has_value()) << c.source;
    EXPECT_EQ(error, c.error);
  }
  std::string error;
  EXPECT_FALSE(parseTaskSource(std::string("Te\0xt\n1\n", 9), &error).has_value());
  EXPECT_EQ(error, "line 1: the statement has a NUL character");
  EXPECT_FALSE(parseTaskSource(std::string(79, 'x') + "\n1\n", &error).has_value());
  EXPECT_EQ(error, "line 1: the statement is longer than 78 characters");
  EXPECT_TRUE(parseTaskSource(std::string(78, 'x') + "\n1\n", &error).has_value());
}

// A stored cell shows as the value it holds, whatever its pair: the sign
// and size stay true where the canonical form leaves 32 bits.
TEST(TaskSource, ShowsEveryStoredCellAsItsTrueValue) {
  const struct {
    int32_t num, den;
    const char* text;
  } cases[] = {
      {2147483647, -2147483647 - 1, "-2147483647/2147483648"},
      {-2147483647 - 1, -1, "2147483648"},
      {-2147483647 - 1, 1, "-2147483648"},
      {1, -2147483647 - 1, "-1/2147483648"},
      {4, -6, "-2/3"},
      {5, 0, "5"},
      {0, -7, "0"},
  };
  for (const auto& c : cases) {
    linalg::MatrixRecord m = linalg::blankRecord(0);
    m.setText("t");
    m.rows = m.columns = 1;
    m.num(1, 1) = c.num;
    m.den(1, 1) = c.den;
    EXPECT_EQ(taskSourceText(m), std::string("t\n") + c.text + "\n") << c.num << "/" << c.den;
  }
}

}  // namespace
}  // namespace tools
