// The runner of a program's main() on a key script: the headless console in
// place of the terminal, the screen files, a bad script.
#include "platform/run_program.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/testing/harness.h"

namespace {

using orv::Settings;
using orv::testing::InTempDir;
using orv::testing::readFile;

// Draws in colour, writes a file, and ends with `code` after two keys.
int demoMain(const Settings&) {
  auto& c = orv::con();
  c.setTextAttr(0x1E);  // yellow on blue
  c.clrScr();
  c.gotoXY(3, 2);
  c.write(orv::utf8ToCp866("Жук ") + "\x12");
  c.setTextAttr(0x07);
  c.gotoXY(1, 25);
  const auto k = c.readKey();
  c.write(std::string(1, static_cast<char>(k)));
  orv::replaceFile("written", "kept");
  c.readKey();
  c.window(1, 1, 80, 25);
  c.setTextAttr(0x4F);
  c.gotoXY(1, 1);
  c.write("end");
  return 3;
}

int run(std::vector<std::string> args) {
  std::vector<char*> argv;
  static char program[] = "demo";
  argv.push_back(program);
  for (std::string& a : args)
    argv.push_back(a.data());
  argv.push_back(nullptr);
  return orv::runProgram(static_cast<int>(argv.size()) - 1, argv.data(), "demo", "Usage: demo\n",
                         demoMain);
}

// The screen the headless harness sees for the same script, as a file.
std::string harnessScreen(std::string_view script) {
  const auto r = orv::testing::run(demoMain, script);
  return orv::testing::screenPicture(r.screen, 1, 1, 80, 25) + "\n";
}

TEST(ScriptedRun, EndsWhenTheScriptIsSpentWithTheHarnessScreen) {
  InTempDir here;
  EXPECT_EQ(run({"--keys", "x", "--screen-out", "screen.txt", "--screen-out-ansi", "screen.ans"}),
            0);
  const auto text = readFile(here.path(), "screen.txt");
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, harnessScreen("x"));
  // Blue to the last column (the blank lines too), the glyph of code 18,
  // and the typed key in grey on black at the start of the last line.
  const std::string blueLine = "\x1b[0;93;44m" + std::string(80, ' ') + "\x1b[0m\n";
  std::string ansi = blueLine + "\x1b[0;93;44m  Жук ↕" + std::string(73, ' ') + "\x1b[0m\n";
  for (int y = 3; y <= 24; ++y)
    ansi += blueLine;
  ansi += "\x1b[0;37;40mx\x1b[0;93;44m" + std::string(79, ' ') + "\x1b[0m\n";
  EXPECT_EQ(readFile(here.path(), "screen.ans"), ansi);
  // Files the program wrote before the script ran out stay.
  EXPECT_EQ(readFile(here.path(), "written"), "kept");
}

TEST(ScriptedRun, EndsWithTheProgramAndItsExitCode) {
  InTempDir here;
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run({"--keys", "ab", "--screen-out", "-"}), 3);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, harnessScreen("ab"));
  EXPECT_TRUE(out.starts_with("end"));
}

TEST(ScriptedRun, BadScriptIsRefusedBeforeTheProgramStarts) {
  InTempDir here;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--keys", "x<F13>", "--screen-out", "screen.txt"}), 2);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.starts_with("demo: --keys: key script: unknown key <F13> at character 2\n"))
      << err;
  EXPECT_FALSE(readFile(here.path(), "written").has_value());
  EXPECT_FALSE(readFile(here.path(), "screen.txt").has_value());
}

TEST(ScriptedRun, ScreenThatCannotBeWrittenFailsTheRun) {
  InTempDir here;
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--keys", "x", "--screen-out", "no/such/folder/screen.txt"}), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(err.starts_with("demo: cannot write the screen to no/such/folder/screen.txt")) << err;
}

// The last screen never replaces a file the run read or wrote; any other
// file, one that was there before included, it may.
TEST(ScriptedRun, ScreenNeverReplacesAFileTheRunUsed) {
  InTempDir here;
  orv::testing::writeFile(here.path(), "old-screen.txt", "a screen of an earlier run");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run({"--keys", "x", "--screen-out", "written"}), 1);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err,
            "demo: will not write the screen over written: the program has read or "
            "written it\n");
  EXPECT_EQ(readFile(here.path(), "written"), "kept");
  EXPECT_EQ(run({"--keys", "x", "--screen-out", "old-screen.txt"}), 0);
  EXPECT_EQ(readFile(here.path(), "old-screen.txt"), harnessScreen("x"));
}

// The command line is answered before the program starts: -h and --help
// show only the options the program takes, its own and the common ones it
// asked for; an option it does not take, short or long, is refused with the
// usage line and 2; the value of an option is never taken for one.
TEST(CommandLineOfAProgram, HelpAndRefusalsBeforeTheProgramStarts) {
  InTempDir here;
  orv::ProgramStart start;
  start.options = {{"--seed", "N", "the seed"}};
  start.commonOptions = orv::kRecordsOption;
  const auto runWith = [&start](std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("demo")};
    for (std::string& a : args)
      argv.push_back(a.data());
    argv.push_back(nullptr);
    return orv::runProgram(static_cast<int>(argv.size()) - 1, argv.data(), "demo",
                           "Usage: demo [OPTION]...\n", demoMain, start);
  };
  for (const char* help : {"-h", "--help"}) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(runWith({"--seed", "3", help}), 0) << help;
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(out.starts_with("Usage: demo [OPTION]...\n")) << out;
    for (const char* listed : {"--seed N", "--records N", "--fast", "--keys SCRIPT"})
      EXPECT_NE(out.find(listed), std::string::npos) << listed;
    for (const char* notTaken : {"--printer", "--set"})
      EXPECT_EQ(out.find(notTaken), std::string::npos) << notTaken;
  }
  const struct {
    std::vector<std::string> args;
    const char* refusal;
  } kRefused[] = {
      {{"-x"}, "demo: unknown option '-x'\n"},
      {{"--records", "5", "--printer", "lp"}, "demo: unknown option '--printer'\n"},
      {{"--seed=1", "--bogus"}, "demo: unknown option '--bogus'\n"},
  };
  for (const auto& c : kRefused) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(runWith(c.args), 2) << c.refusal;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              std::string(c.refusal) + "Usage: demo [OPTION]...\n" +
                  "Try 'demo --help' for more information.\n");
  }
  // "--keys -h" runs on the two keys "-" and "h": the program ran to its end.
  EXPECT_EQ(runWith({"--keys", "-h"}), 3);
  EXPECT_EQ(readFile(here.path(), "written"), "kept");
}

}  // namespace
