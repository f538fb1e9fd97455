// The real program in tmux at 80x25: a whole session from the task prompt to
// the answer file.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "linalg/testing/program_run.h"
#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"
#include "platform/testing/tmux.h"

namespace linalg {
namespace {

namespace fs = std::filesystem;

using orv::testing::shellQuote;
using orv::testing::Tmux;

// Drives the built program through a real terminal. Each batch of keys is sent only after waitFor
// has seen text that the previous step puts on the screen, so keys do not run ahead of the
// program; ASSERT stops at the first screen that fails to appear and prints it.
TEST(EndToEnd, TaskCopyEditAndAnswerInTmux) {
#ifndef LINALG_BINARY
  GTEST_SKIP() << "the program is not built";
#else
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
  orv::testing::TempDir dir;
  // Each cell is row, column, numerator, denominator: {2, 2, 3, 4} puts 3/4 at (2,2).
  const MatrixRecord task =
      testing::taskRecord("Задача", 2, 2, {{1, 1, 1, 1}, {1, 2, 2, 1}, {2, 2, 3, 4}});
  orv::testing::writeFile(dir.path(), "Zadanie5", testing::imageOf(task));

  Tmux tmux(dir.path(), "linalg");
  // The semicolon before echo records the exit code even when the program fails. The sleep keeps
  // the pane, and so its screen, alive after the program has ended.
  const std::string command = "cd " + shellQuote(dir.path()) + " && " + shellQuote(LINALG_BINARY) +
                              " --fast; echo \"exit=$?\" > status; sleep 30";
  ASSERT_EQ(tmux.run("new-session -d -s e2e -x 80 -y 25 " + shellQuote(command)), 0);
  ASSERT_TRUE(tmux.waitFor("Номер Вашего задания =")) << tmux.screen();
  tmux.keys("5");
  ASSERT_TRUE(tmux.waitFor("Черновик[1][1..1][_,_][Всего-1]")) << tmux.screen();
  // Copy the task into the fair copy.
  tmux.keys("c");
  ASSERT_TRUE(tmux.waitFor("Чистовик[2][1..2][Всего-2]")) << tmux.screen();
  // Inside the draft matrix: 7 in front of the 1, then the text line.
  tmux.keys("Home");
  ASSERT_TRUE(tmux.waitFor("F1  -отметить строку")) << tmux.screen();
  tmux.keys("7 Enter Up");
  // -l makes tmux send the text as typed characters instead of looking up key names, and the inner
  // quotes keep the trailing space through the shell.
  tmux.keys("-l 'Ответ: '");
  tmux.keys("Down Escape");
  ASSERT_TRUE(tmux.waitFor("Ответ: Задача")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("Tab      -хождение по окнам")) << tmux.screen();
  // The first copy was made before the edit, so the fair copy now holds the task, an unedited copy
  // and the edited one, in that order.
  tmux.keys("c");
  ASSERT_TRUE(tmux.waitFor("Чистовик[3][1..3][Всего-3]")) << tmux.screen();
  // Leave: decline printing, confirm the end.
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitFor("На принтер распечатывать ? ( Y / N )")) << tmux.screen();
  tmux.keys("n");
  ASSERT_TRUE(tmux.waitFor("Заканчиваем работу ? ( Y / N )")) << tmux.screen();
  tmux.keys("y");
  EXPECT_EQ(orv::testing::waitForLines(dir.path() + "/status"), "exit=0\n");

  const auto answer = orv::testing::readFile(dir.path(), "Alo5");
  ASSERT_TRUE(answer.has_value());
  // The size must hold before the slices below are read: the records start at bytes 0, 453 and
  // 906.
  ASSERT_EQ(answer->size(), 3u * 453u);
  EXPECT_EQ(answer->substr(0, 453), testing::answerImageOf(task));
  EXPECT_EQ(answer->substr(453, 453), testing::answerImageOf(task));
  const MatrixRecord edited = fromImage(reinterpret_cast<const uint8_t*>(answer->data()) + 906);
  EXPECT_EQ(orv::fromCp866(edited.text()), "Ответ: Задача");
  // The 7 typed in front of the 1 gives 71, while the untouched 3/4 comes through as it was.
  EXPECT_EQ(edited.num(1, 1), 71);
  EXPECT_EQ(edited.num(2, 2), 3);
  EXPECT_EQ(edited.den(2, 2), 4);
#endif
}

// --screen-out naming the task file or the answer file leaves both as the
// run left them: the screen is not written, and the run says so.
TEST(EndToEnd, ScreenOutNeverReplacesTheTaskOrTheAnswer) {
#ifndef LINALG_BINARY
  GTEST_SKIP() << "the program is not built";
#else
  const MatrixRecord task = testing::taskRecord("Задача", 2, 2, {{1, 1, 1, 1}, {1, 2, 2, 1}});
  for (const char* target : {"Zadanie1", "Alo1"}) {
    // A fresh directory for each target, so an Alo1 from the first pass cannot satisfy the second.
    orv::testing::TempDir dir;
    orv::testing::writeFile(dir.path(), "Zadanie1", testing::imageOf(task));
    // The keys pick task 1, copy it, leave, decline printing and confirm the end. Single quotes
    // keep the shell from taking <Esc> as redirections.
    const std::string command =
        "cd " + shellQuote(dir.path()) + " && " + shellQuote(LINALG_BINARY) +
        " --fast --keys '1c<Esc>ny' --screen-out " + target + " 2>err; echo $? > status";
    // This is the status of the closing echo; the program's own exit code is read from the status
    // file.
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(orv::testing::readFile(dir.path(), "status"), "1\n") << target;
    EXPECT_EQ(orv::testing::readFile(dir.path(), "Zadanie1"), testing::imageOf(task)) << target;
    const auto answer = orv::testing::readFile(dir.path(), "Alo1");
    ASSERT_TRUE(answer.has_value()) << target;
    // Two whole records, the task and its copy, show that the answer was saved and kept.
    EXPECT_EQ(answer->size(), 2u * 453u) << target;
    EXPECT_NE(orv::testing::readFile(dir.path(), "err")->find("will not write the screen over"),
              std::string::npos);
  }
#endif
}

}  // namespace
}  // namespace linalg
