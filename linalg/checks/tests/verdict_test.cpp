// The verdict of every check for answers built to reach each of its codes,
// and the verdicts of arithmetic that left 32 bits.
#include <gtest/gtest.h>

#include "common/fraction.h"
#include "linalg/checks/answer_checks.h"
#include "linalg/checks/tests/verdict_cases.h"
#include "linalg/checks/verdict.h"
#include "linalg/testing/records.h"

namespace linalg {
namespace {

using testing::matrix;
using testing::VerdictCase;
using testing::verdictOf;
using testing::VerdictTable;

class EveryVerdict : public ::testing::TestWithParam<VerdictTable> {};

TEST_P(EveryVerdict, OfTheCheck) {
  for (const VerdictCase& c : GetParam().cases()) {
    EXPECT_EQ(verdictOf(GetParam().verdict, c.task, c.answer), c.code) << c.what;
    EXPECT_FALSE(orv::arithmeticWrapped()) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Checks, EveryVerdict, ::testing::ValuesIn(testing::kVerdictTables),
                         [](const auto& info) { return std::string(info.param.check); });

// The judgement through the table of checks gives the verdict's code, and
// a right answer meets every criterion, a wrong one not all of them.
TEST_P(EveryVerdict, JudgementAgreesWithTheVerdict) {
  const AnswerCheck* check = nullptr;
  for (const AnswerCheck& c : answerChecks())
    if (c.verdict == GetParam().verdict) check = &c;
  ASSERT_NE(check, nullptr);
  for (const VerdictCase& c : GetParam().cases()) {
    const Judgement j = judgeAnswer(*check, {c.task, std::span(&c.answer, 1)});
    EXPECT_EQ(j.code, c.code) << c.what;
    ASSERT_FALSE(j.criteria.empty()) << c.what;
    bool all = true;
    for (const Criterion& k : j.criteria)
      all = all && k.held;
    EXPECT_EQ(all, c.code == kVerdictRight) << c.what;
  }
}

// The criteria of each check by name (code page 866), for one task and
// answers that meet some of them.
TEST(Criteria, WhichHeld) {
  using namespace orv::literals;
  const MatrixRecord system = matrix("урав", "1 1 1 3; 2 2 2 6");  // x + y + z = 3
  const auto judged = [](JudgementFunction judge, const MatrixRecord& task,
                         const MatrixRecord& answer) {
    std::vector<std::pair<std::string, bool>> out;
    for (const Criterion& c : judge({task, std::span(&answer, 1)}).criteria)
      out.push_back({orv::fromCp866(c.name), c.held});
    return out;
  };
  using Held = std::vector<std::pair<std::string, bool>>;
  // Rows X1, X2, X3; columns: particular, then the fundamental solutions.
  EXPECT_EQ(judged(systemJudgement, system, matrix("", "3 -1 -1; 0 1 0; 0 0 1")),
            (Held{{"Совместность системы", true},
                  {"Число фундаментальных решений", true},
                  {"Частное решение", true},
                  {"Фундаментальное решение 1", true},
                  {"Фундаментальное решение 2", true},
                  {"Независимость фундаментальных решений", true}}));
  EXPECT_EQ(judged(systemJudgement, system, matrix("", "3 -1 1; 0 1 0; 0 0 1")),
            (Held{{"Совместность системы", true},
                  {"Число фундаментальных решений", true},
                  {"Частное решение", true},
                  {"Фундаментальное решение 1", true},
                  {"Фундаментальное решение 2", false},
                  {"Независимость фундаментальных решений", true}}));
  // One fundamental solution short: the one given is still judged.
  EXPECT_EQ(judged(systemJudgement, system, matrix("", "3 -1; 0 1; 0 0")),
            (Held{{"Совместность системы", true},
                  {"Число фундаментальных решений", false},
                  {"Частное решение", true},
                  {"Фундаментальное решение 1", true},
                  {"Фундаментальное решение 2", false},
                  {"Независимость фундаментальных решений", true}}));
  EXPECT_EQ(judged(systemJudgement, matrix("урав", "1 1 1; 1 1 2"), matrix("несовместна", "0")),
            (Held{{"Совместность системы", true}}));
  const MatrixRecord rank = matrix("ранг", "1 2; 2 4");
  EXPECT_EQ(judged(rankJudgement, rank, matrix("ранг = 2", "1 2; 2 4")),
            (Held{{"Эквивалентность матрицы", true}, {"Значение ранга", false}}));
  EXPECT_EQ(judged(rankJudgement, rank, matrix("ранг = 1", "1 0; 0 1")),
            (Held{{"Эквивалентность матрицы", false}, {"Значение ранга", true}}));
  EXPECT_EQ(judged(orthogonalJudgement, matrix("орто", "1 1 0; 1 0 0"), matrix("", "1 1 0; 1 0 0")),
            (Held{{"Эквивалентность системы", true},
                  {"Независимость векторов", true},
                  {"Ортогональность", false}}));
}

// Tasks and answers whose numbers leave 32 bits on the way. Every check
// judges them exactly; an answer that is only right in wrapped arithmetic
// (the value the 32-bit computation would give) is never judged right.
TEST(Checks, NumbersBeyond32BitsAreJudgedExactly) {
  const char* bigCells = "2147483647 2; 3 2147483647";
  const MatrixRecord big = matrix("ранг", bigCells);
  const MatrixRecord scaled = matrix("обра", "65536 0; 0 65536");
  struct Case {
    const char* what;
    VerdictFunction verdict;
    MatrixRecord task;
    MatrixRecord answer;
    int code;
  };
  const Case cases[] = {
      // The elimination leaves 32 bits, the rank does not.
      {"rank", rankVerdict, big, matrix("ранг = 2", bigCells), kVerdictRight},
      // 2147483647^2 - 6 = 4611686014132420603, -5 in 32 bits. The true value
      // does not fit an answer line (a syntax error), the wrapped one is wrong.
      {"determinant", determinantVerdict, big,
       matrix("определитель = 4611686014132420603", bigCells), 4},
      {"determinant, wrapped value", determinantVerdict, big, matrix("определитель = -5", bigCells),
       5},
      // (a)(a - 2) - (a - 1)^2 = -1 for a = 2147483647.
      {"determinant -1", determinantVerdict,
       matrix("опре", "2147483647 2147483646; 2147483646 2147483645"),
       matrix("определитель = -1", "2147483647 2147483646; 2147483646 2147483645"), kVerdictRight},
      // The task of determinant -1 above; each cell of the product adds two
      // products near 2^62.
      {"inverse of numbers beyond 32 bits", inverseVerdict,
       matrix("обра", "2147483647 2147483646; 2147483646 2147483645"),
       matrix("", "-2147483645 2147483646; 2147483646 -2147483647"), kVerdictRight},
      {"inverse", inverseVerdict, scaled, matrix("", "1/65536 0; 0 1/65536"), kVerdictRight},
      {"inverse, product beyond 32 bits", inverseVerdict, scaled, matrix("", "65536 0; 0 65536"),
       1},
      // 3 * -1431655765 = -4294967295, which wraps to 1.
      {"inverse, wrapped product", inverseVerdict, matrix("обра", "3"), matrix("", "-1431655765"),
       1},
      // 65536 x1 + 65536 x2 = 0 with the fundamental solution (-65536, 65536).
      {"system", systemVerdict, matrix("урав", "65536 65536 0"),
       matrix("Частн", "0 -65536; 0 65536"), kVerdictRight},
      // (65536, 65536) solves 65536 x1 + 65536 x2 = 0 only in wrapped arithmetic.
      {"system, wrapped particular solution", systemVerdict, matrix("урав", "65536 65536 0"),
       matrix("Частн", "65536 -1; 65536 1"), 3},
      // Sums of fractions whose denominators need more than 64 bits.
      {"orthogonal beyond 64 bits", orthogonalVerdict,
       matrix("орто", "1/2147483647 1/2147483629; 1/2147483629 -1/2147483647"),
       matrix("", "1/2147483647 1/2147483629; 1/2147483629 -1/2147483647"), kVerdictRight},
      {"not orthogonal beyond 64 bits", orthogonalVerdict,
       matrix("орто", "1/2147483647 1/2147483629; 1/2147483587 -1/2147483579"),
       matrix("", "1/2147483647 1/2147483629; 1/2147483587 -1/2147483579"), 3},
      // 65536 * 65536 wraps to 0, which would make these rows orthogonal.
      {"orthogonal, wrapped", orthogonalVerdict, matrix("орто", "65536 1; 65536 0"),
       matrix("", "65536 1; 65536 0"), 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(verdictOf(c.verdict, c.task, c.answer), c.code) << c.what;
  orv::clearArithmeticWrapped();
}

TEST(Checks, AWrapLeftByEarlierWorkPlaysNoPart) {
  orv::wrapMul(65536, 65536);
  ASSERT_TRUE(orv::arithmeticWrapped());
  const MatrixRecord task = matrix("ранг", "1 0; 0 1");
  EXPECT_EQ(verdictOf(rankVerdict, task, matrix("ранг = 2", "1 0; 0 1")), kVerdictRight);
  orv::clearArithmeticWrapped();
}

}  // namespace
}  // namespace linalg
