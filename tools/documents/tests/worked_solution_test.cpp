// The worked solutions: the run without a screen reports every wait the
// student meets, and the answer it leaves passes the workbench's check.
#include "tools/documents/worked_solution.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/experts/tests/expert_fixture.h"
#include "tools/documents/matrix_view.h"
#include "tools/documents/tests/samples.h"

namespace tools::documents {
namespace {

using linalg::testing::F;
using linalg::testing::matrixOf;
using testing::sampleTask;

std::vector<std::string> stepComments(const WorkedSolution& s) {
  std::vector<std::string> comments;
  for (const WorkedStep& step : s.steps)
    if (step.kind == WorkedStep::Kind::Step) comments.push_back(step.comment);
  return comments;
}

linalg::MatrixRecord taskOf(const linalg::testing::Cells& cells, std::string_view statement) {
  return matrixOf(cells, orv::toCp866(statement));
}

// The same expert on the same task, run on the workbench a student sees
// with Enter at every wait: as many waits, and at each the same text line.
TEST(WorkedSolution, EveryWaitOfTheStudentsRunIsAStep) {
  for (int k = 1; k <= 8; ++k) {
    SCOPED_TRACE("Zadanie" + std::to_string(k));
    const linalg::MatrixRecord task = sampleTask(k);
    std::string why;
    const auto solution = solveTask(task, &why);
    ASSERT_TRUE(solution) << why;
    EXPECT_EQ(solution->end, RunEnd::Finished);

    linalg::testing::ExpertBench bench;
    bench.setDraft({task});
    bench.setFair({task});
    std::vector<std::string> linesAtKeys;
    bench.console().backend().setBeforeKeyHook([&linesAtKeys](std::size_t) {
      linesAtKeys.push_back(linalg::testing::textOf(*linalg::wb().draftCurrent));
    });
    ASSERT_TRUE(bench.run(linalg::expertOf(solution->expert), "<Enter*5000>"));
    ASSERT_EQ(solution->steps.size(), linesAtKeys.size());
    for (std::size_t i = 0; i < linesAtKeys.size(); ++i) {
      if (solution->steps[i].kind != WorkedStep::Kind::Step) continue;
      std::string shown = linesAtKeys[i];
      while (!shown.empty() && shown.back() == ' ')
        shown.pop_back();
      EXPECT_EQ(solution->steps[i].comment, shown) << "wait " << i;
    }
  }
}

// What each sample's solution comes to, against the values its source
// states (worked out by hand, not by the experts).
TEST(WorkedSolution, TheAnswerOfEachKindPassesItsCheck) {
  struct Case {
    int sample;
    std::string keyword;
    std::string lastComment;  // the text line of the answer, as far as it is known
  };
  const Case cases[] = {
      {1, "ранг", "Ранг исходной матрицы = 2."},
      {2, "опре", "=8"},
      {3, "обра", "Эта матрица обратная исходной. Всего хорошего!"},
      {4, "урав", "Неиз.  Частное"},
      {5, "орто", "Ортогонализация системы векторов закончена."},
      {6, "хара", "F(x)="},
      {7, "жорд", ""},
      {8, "собс", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    std::string why;
    const auto solution = solveTask(sampleTask(c.sample), &why);
    ASSERT_TRUE(solution) << why;
    EXPECT_EQ(solution->keyword, c.keyword);
    EXPECT_TRUE(solution->grade.right())
        << (solution->grade.checks.empty() ? std::string("no check")
                                           : solution->grade.checks[0].message);
    const std::string answerLine = orv::fromCp866(solution->fairCopy.back().text());
    EXPECT_NE(answerLine.find(c.lastComment), std::string::npos) << answerLine;
    // The fair copy starts with the task as set.
    EXPECT_TRUE(sameTask(sampleTask(c.sample), solution->fairCopy.front()));
  }
  // The inverse of sample 3 as its source gives it.
  std::string why;
  const auto inverse = solveTask(sampleTask(3), &why);
  ASSERT_TRUE(inverse);
  const MatrixView answer = viewOf(inverse->fairCopy.back());
  const std::vector<Rational> expected = {{1, 1},  {-2, 1}, {1, 1}, {0, 1}, {1, 1},
                                          {-1, 1}, {-1, 1}, {1, 1}, {1, 1}};
  EXPECT_EQ(answer.cells, expected);
}

// The steps carry the rows at work and a system's unknowns.
TEST(WorkedSolution, StepsShowMarksAndUnknowns) {
  std::string why;
  const auto det = solveTask(sampleTask(2), &why);
  ASSERT_TRUE(det);
  bool sawPair = false;
  for (const WorkedStep& s : det->steps)
    if (!sawPair && s.comment.starts_with("Отметим строку 2 домножив ее на 1.")) {
      ASSERT_EQ(s.matrices.size(), 1u);
      EXPECT_EQ(s.matrices[0].markedRows, (std::vector<int>{1, 2}));
      sawPair = true;
    }
  EXPECT_TRUE(sawPair);

  // x2 and x1 change places when the first column holds no pivot.
  const auto system = solveTask(
      taskOf({{F(0), F(1), F(2)}, {F(0), F(1), F(3)}}, "Решите систему уравнений."), &why);
  ASSERT_TRUE(system) << why;
  bool sawExchange = false;
  for (const WorkedStep& s : system->steps)
    if (s.kind == WorkedStep::Kind::Step && s.comment.starts_with("Переставили местами столбцы")) {
      EXPECT_EQ(s.matrices[0].unknowns, (std::vector<int>{2, 1}));
      EXPECT_EQ(s.matrices[0].barBefore, 3);
      sawExchange = true;
    }
  EXPECT_TRUE(sawExchange);
}

// Where the expert stops, the solution stops there and says why.
TEST(WorkedSolution, StopsWhereTheExpertStops) {
  struct Case {
    const char* name;
    linalg::MatrixRecord task;
    RunEnd end;
    std::string lastText;  // of the last step: its comment, or its first line
  };
  const Case cases[] = {
      // A singular matrix: the expert says so at every pass, for ever.
      {"singular", taskOf({{F(1), F(2)}, {F(2), F(4)}}, "Постройте обратную матрицу."),
       RunEnd::Repeats, "Обратной матрицы несуществует, поскольку встретилась нулевая строка 2."},
      {"too large",
       taskOf({{F(2147483647), F(3)}, {F(5), F(2147483647)}}, "Вычислите определитель."),
       RunEnd::TooLarge, "Числа слишком велики для точного счета. Эксперт остановлен."},
      {"refusal", taskOf({{F(1), F(2)}}, "Вычислите определитель."), RunEnd::Finished,
       "Стыдно не знать, что определитель матрицы ищется только тогда, когда"},
      {"no rational roots", taskOf({{F(0), F(-2)}, {F(1), F(0)}}, "Найдите собственные векторы."),
       RunEnd::Finished, "Построение собственных векторов закончено. Всего доброго!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string why;
    const auto solution = solveTask(c.task, &why);
    ASSERT_TRUE(solution) << why;
    EXPECT_EQ(solution->end, c.end);
    ASSERT_FALSE(solution->steps.empty());
    const WorkedStep& last = solution->steps.back();
    const std::string text = last.kind == WorkedStep::Kind::Step ? last.comment : last.lines[0];
    EXPECT_NE(text.find(c.lastText), std::string::npos) << text;
  }
}

TEST(WorkedSolution, AStatementWithoutAKindHasNoSolution) {
  std::string why;
  EXPECT_FALSE(solveTask(taskOf({{F(1)}}, "Просто матрица."), &why));
  EXPECT_NE(why.find("names no kind of task"), std::string::npos);
  // "Ортогонализировать" starts no check: the keywords are case-sensitive.
  EXPECT_FALSE(solveTask(taskOf({{F(1)}}, "Ортогонализировать"), &why));
}

// The solution leaves the workbench of the process as it found it: no
// console, no observer, so that a second solution is the same as the first.
TEST(WorkedSolution, RunsAgainAlike) {
  std::string why;
  const auto a = solveTask(sampleTask(6), &why);
  const auto b = solveTask(sampleTask(6), &why);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(stepComments(*a), stepComments(*b));
  EXPECT_EQ(orv::currentConsole(), nullptr);
}

}  // namespace
}  // namespace tools::documents
