// The real program where there is no screen: in a script, from cron, with its
// output in a file. It has nothing to clear there and ends with success.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdlib>
#include <string>

#include "platform/testing/harness.h"

namespace {

TEST(BlankBinary, WithoutATerminalItEndsWithZeroAndWritesNothing) {
  orv::testing::TempDir dir;
  const std::string out = dir.path() + "/out";
  // setsid: no controlling terminal either.
  for (const std::string args : {"", " x /y -- --z"}) {
    const std::string command = "setsid " BLANK_BINARY + args + " < /dev/null > " + out + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
    EXPECT_EQ(orv::testing::readFile(dir.path(), "out"), "") << command;
  }
  // --help, -h and --version are still answered, among other arguments too,
  // and an unknown option is refused with the usage line.
  const struct {
    const char* args;
    int exitCode;
    const char* answer;
  } kAnswered[] = {
      {" --help", 0, "Usage: blank"},
      {" x -h", 0, "Usage: blank"},
      {" x --version --bogus", 0, "blank (Orvandel) "},
      {" x --bogus", 2, "blank: unknown option '--bogus'\nUsage: blank"},
      {" -q", 2, "blank: unknown option '-q'\nUsage: blank"},
  };
  for (const auto& c : kAnswered) {
    const std::string command =
        "setsid " BLANK_BINARY + std::string(c.args) + " < /dev/null > " + out + " 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << command;
    EXPECT_EQ(orv::testing::readFile(dir.path(), "out")->rfind(c.answer, 0), 0u) << command;
  }
}

// A scripted run takes its options as every program does; the arguments
// that are no options are still ignored.
TEST(BlankBinary, ScriptedRunWritesTheClearedScreen) {
  orv::testing::TempDir dir;
  const std::string screen = dir.path() + "/screen";
  const std::string command = "setsid " BLANK_BINARY " y --keys abc x --screen-out " + screen +
                              " < /dev/null > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 0) << command;
  EXPECT_EQ(orv::testing::readFile(dir.path(), "screen"), std::string(25, '\n'));
}

}  // namespace
