// Generated tasks in the real workbench: the student opens the task file,
// runs the expert of its kind to its end, copies the result into the fair
// copy and ends the work; the answer file it saves is right.
#include <gtest/gtest.h>

#include <string>

#include "linalg/testing/program_run.h"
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

}  // namespace
}  // namespace tools::generate
