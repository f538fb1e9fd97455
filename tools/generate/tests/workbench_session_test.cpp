// Generated tasks in the real workbench: the student opens the task file,
// runs the expert of its kind to its end, copies the result into the fair
// copy and ends the work; the answer file it saves is right. The test looks
// at the answer file only, not at the verdict on the screen.
#include <gtest/gtest.h>

#include <string>

#include "common/cp866.h"
#include "linalg/testing/program_run.h"
#include "linalg/testing/workbench_fixture.h"
#include "linalg/workbench/state.h"
#include "tools/answer_grading.h"
#include "tools/generate/class_tasks.h"

namespace tools::generate {
namespace {

TEST(WorkbenchSession, TheExpertsResultOfAGeneratedTaskIsRight) {
  struct Case {
    const char* kind;
    const char* expertKey;
  };
  for (const Case c :
       {Case{"rank", "<F1>"}, Case{"inverse", "<F2>"}, Case{"determinant", "<F3>"},
        Case{"system", "<F4>"}, Case{"system-free", "<F4>"}, Case{"system-inconsistent", "<F4>"},
        Case{"orthogonal", "<F5>"}, Case{"charpoly", "<F7>"}}) {
    SCOPED_TRACE(c.kind);
    std::string why;
    const TaskKind& kind = *findTaskKind(c.kind);
    const auto tasks = generateClassTasks({&kind, kind.defaultShape, 3, 21, 99}, &why);
    ASSERT_TRUE(tasks) << why;
    for (const GeneratedTask& t : *tasks) {
      const std::string keys =
          "<F8>" + std::string(c.expertKey) + "<Enter>" + std::string(600, 'x') + "C<Esc><Esc>nxxy";
      const auto run = linalg::testing::runTask(t.task, keys);
      EXPECT_EQ(run.exitCode, 0);
      const std::string answer = run.dir + "/Alo1";
      const AnswerGrade grade = gradeAnswerFile(t.task, answer);
      EXPECT_TRUE(grade.right()) << grade.error
                                 << (grade.checks.empty() ? "" : grade.checks[0].message);
    }
  }
}

// The Jordan form and the eigenvectors: the polynomial of the expert's inner
// run copied with C at its last wait, the result at the end. The inner runs'
// pagers take Enter, which in the menu would start the expert again, so a
// first run finds at which keys the polynomial and the closing message stand.
TEST(WorkbenchSession, TheSpectralExpertsResultOfAGeneratedTaskIsRight) {
  struct Case {
    const char* kind;
    const char* expertKey;
    const char* closing;  // from column 10 of panel line 3
  };
  for (const Case c :
       {Case{"jordan", "<F6>", "   Построение жордановой формы закончено. Всего доброго!"},
        Case{"jordan-blocks", "<F6>", "   Построение жордановой формы закончено. Всего доброго!"},
        Case{"eigenvectors", "<F9>",
             "Построение собственных векторов закончено. Всего доброго!"}}) {
    SCOPED_TRACE(c.kind);
    std::string why;
    const TaskKind& kind = *findTaskKind(c.kind);
    const auto tasks = generateClassTasks({&kind, kind.defaultShape, 2, 21, 99}, &why);
    ASSERT_TRUE(tasks) << why;
    const std::string closing = std::string(9, ' ') + c.closing;
    const std::string start = "<F8>" + std::string(c.expertKey);
    for (const GeneratedTask& t : *tasks) {
      std::size_t keys = 0, polynomialKey = 0, closingKey = 0;
      orv::testing::RunOptions options;
      options.beforeKey = [&](orv::Console& con, std::size_t) {
        ++keys;
        const linalg::MatrixRecord* m = linalg::wb().draftCurrent;
        if (polynomialKey == 0 && m != nullptr && m->text().starts_with("F(x)="))
          polynomialKey = keys;
        if (closingKey == 0 && linalg::testing::infoLine(con.screen(), 3) == closing)
          closingKey = keys;
      };
      linalg::testing::runTask(t.task, start + std::string(6000, '\r'), options);
      ASSERT_GT(polynomialKey, 3u);
      ASSERT_GT(closingKey, polynomialKey);
      std::string enters(closingKey - 3, '\r');
      enters[polynomialKey - 4] = 'C';
      const auto run = linalg::testing::runTask(t.task, start + enters + "C<Esc><Esc>nxxy");
      EXPECT_EQ(run.exitCode, 0);
      const AnswerGrade grade = gradeAnswerFile(t.task, run.dir + "/Alo1");
      EXPECT_TRUE(grade.right()) << grade.error
                                 << (grade.checks.empty() ? "" : grade.checks[0].message);
    }
  }
}

}  // namespace
}  // namespace tools::generate
