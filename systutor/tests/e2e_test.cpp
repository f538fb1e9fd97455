// The real program in tmux at 80x25: a student's session from the greeting
// through a computer step and a printout to the farewell, and the options
// main() reads itself.
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/testing/harness.h"
#include "platform/testing/tmux.h"

namespace systutor {
namespace {

namespace fs = std::filesystem;

using orv::testing::capture;
using orv::testing::shellQuote;
using orv::testing::Tmux;

TEST(EndToEnd, AStudentSessionInTmux) {
#ifndef SYSTUTOR_BINARY
  GTEST_SKIP() << "the program is not built";
#else
  // A machine without tmux skips the test instead of failing it.
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
  orv::testing::TempDir dir;
  Tmux tmux(dir.path(), "systutor");
  // Everything runs inside the temporary directory, so settings, printout and status file land
  // there. The fixed seed gives the same system each time. The exit code goes to a file because
  // the shell runs inside tmux, and the sleep keeps the pane open after the program ends so that
  // its last screen can still be read.
  const std::string command =
      "cd " + shellQuote(dir.path()) + " && XDG_CONFIG_HOME=. " + shellQuote(SYSTUTOR_BINARY) +
      " --fast --seed 5 --printer out.txt; echo \"exit=$?\" > status; sleep 30";
  ASSERT_EQ(tmux.run("new-session -d -s e2e -x 80 -y 25 " + shellQuote(command)), 0);
  ASSERT_TRUE(tmux.waitFor("Желаю успехов в работе!")) << tmux.screen();
  tmux.keys("Enter");
  // Keys go out only after the text of the awaited prompt has appeared; sent earlier, they could
  // reach the prompt before it.
  ASSERT_TRUE(tmux.waitFor("Ваша фамилия?")) << tmux.screen();
  // With -l tmux takes the argument as literal characters and does not look it up as a key name.
  tmux.keys("-l petrov");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitFor("(Yez/No)?")) << tmux.screen();
  tmux.keys("y 2 2");
  ASSERT_TRUE(tmux.waitFor("Начальная система(step0/pos0)")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("F5  -шаг компьютера")) << tmux.screen();
  tmux.keys("F5");
  ASSERT_TRUE(tmux.waitFor("Пожалуйста!(step1/pos1)")) << tmux.screen();
  tmux.keys("M-p");
  // Waits at most 100 * 50 ms = 5 s for the printout to appear. Its contents are read only after
  // the program has ended, when nothing is still being written.
  for (int i = 0; i < 100 && !fs::exists(fs::path(dir.path()) / "out.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  tmux.keys("Escape");
  ASSERT_TRUE(tmux.waitFor("Всего хорошего !!! До следующих встреч.")) << tmux.screen();
  tmux.keys("Enter");
  EXPECT_EQ(orv::testing::waitForLines(dir.path() + "/status"), "exit=0\n");
  const auto printout = orv::testing::readFile(dir.path(), "out.txt");
  ASSERT_TRUE(printout.has_value());
  // The surname was typed in lower case and is printed in capitals. Eight bytes are its six
  // letters plus CR and LF.
  EXPECT_EQ(printout->substr(0, 8), "PETROV\r\n");
  EXPECT_NE(printout->find("Пожалуйста!(step1/pos1)"), std::string::npos);
#endif
}

TEST(EndToEnd, HelpAndTheTeacherCodeHash) {
#ifndef SYSTUTOR_BINARY
  GTEST_SKIP() << "the program is not built";
#else
  const std::string bin = shellQuote(SYSTUTOR_BINARY);
  const std::string help = capture(bin + " --help");
  EXPECT_NE(help.find("--seed N"), std::string::npos);
  EXPECT_EQ(help.find("QUOLBEN"), std::string::npos);
  // Standard error is dropped, so the captured text is the settings line alone, without prompts or
  // warnings.
  const std::string line = capture("echo quolben | " + bin + " --hash-teacher-code 2>/dev/null");
  EXPECT_TRUE(line.starts_with("teacher-code-hash = $argon2id$")) << line;
  EXPECT_EQ(line.find("QUOLBEN"), std::string::npos);
  // A clear code in the settings file is refused with a warning.
  orv::testing::TempDir dir;
  fs::create_directories(fs::path(dir.path()) / "orvandel");
  orv::testing::writeFile(dir.path(), "orvandel/systutor.conf", "teacher-code = abc\n");
  // The order of the redirections matters: standard error is first joined to the captured output,
  // and only then is standard output discarded. The other way round both would be lost.
  const std::string warning = capture("echo x | XDG_CONFIG_HOME=" + shellQuote(dir.path()) + " " +
                                      bin + " --hash-teacher-code 2>&1 >/dev/null");
  EXPECT_NE(warning.find("teacher-code-hash"), std::string::npos) << warning;
#endif
}

// The code is never on the command line, where every user sees it; what is
// typed to be hashed must be a code.
TEST(EndToEnd, NoCodeOnTheCommandLineAndNoEmptyOrEndlessCodeHashed) {
#ifndef SYSTUTOR_BINARY
  GTEST_SKIP() << "the program is not built";
#else
  const std::string bin = shellQuote(SYSTUTOR_BINARY);
  struct Case {
    std::string command;
    const char* output;  // on stderr, with the exit code after it
  };
  // The third command reads a source that has no end and no newline, so it finishes only because
  // the program limits the length of a line. Each command prints its exit code last, so one
  // captured text holds both message and code.
  const Case cases[] = {
      {bin + " --set teacher-code=abc 2>&1; echo \"exit=$?\"",
       "--set teacher-code is not taken; the teacher code is never given on the command line"},
      {"echo | " + bin + " --hash-teacher-code 2>&1; echo \"exit=$?\"",
       "an empty teacher code cannot be set\nexit=1"},
      {bin + " --hash-teacher-code </dev/zero 2>&1; echo \"exit=$?\"",
       "the line is too long\nexit=1"},
  };
  for (const Case& c : cases) {
    const std::string out = capture(c.command);
    EXPECT_NE(out.find(c.output), std::string::npos) << c.command << "\n" << out;
    // A refusal must not repeat the code it was given, nor print a hash line that could be pasted
    // into the settings.
    EXPECT_EQ(out.find("abc"), std::string::npos) << out;
    EXPECT_EQ(out.find("teacher-code-hash = "), std::string::npos) << out;
  }
  // The first case compares the message only, so its exit code is checked here.
  EXPECT_NE(capture(cases[0].command).find("exit=2"), std::string::npos);
#endif
}

}  // namespace
}  // namespace systutor
