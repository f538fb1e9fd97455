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
  for (const std::string args : {"", " x --bogus"}) {
    const std::string command = "setsid " BLANK_BINARY + args + " < /dev/null > " + out + " 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << command;
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
    EXPECT_EQ(orv::testing::readFile(dir.path(), "out"), "") << command;
  }
  // --help and --version are still answered, among other arguments too.
  const struct {
    const char* args;
    const char* answer;
  } kAnswered[] = {
      {" --help", "Usage: blank"},
      {" x --version --bogus", "blank (Orvandel) "},
  };
  for (const auto& c : kAnswered) {
    const std::string command =
        "setsid " BLANK_BINARY + std::string(c.args) + " < /dev/null > " + out;
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << command;
    EXPECT_EQ(orv::testing::readFile(dir.path(), "out")->rfind(c.answer, 0), 0u) << command;
  }
}

// A scripted run takes its options as every program does; the rest is
// still ignored.
TEST(BlankBinary, ScriptedRunWritesTheClearedScreen) {
  orv::testing::TempDir dir;
  const std::string screen = dir.path() + "/screen";
  const std::string command = "setsid " BLANK_BINARY " --bogus --keys abc x --screen-out " +
                              screen + " < /dev/null > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status)) << command;
  EXPECT_EQ(WEXITSTATUS(status), 0) << command;
  EXPECT_EQ(orv::testing::readFile(dir.path(), "screen"), std::string(25, '\n'));
}

}  // namespace
