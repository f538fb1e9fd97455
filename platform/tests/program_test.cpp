/*
 * Checks what surrounds a program's main function: runOnConsole, which installs a console and
 * settings for the length of one call and turns each way of leaving into a RunResult, and the test
 * harness, which also gives the program a folder of its own. The bodies are lambdas that reach
 * their surroundings through orv::con() and orv::settings(), as a program would. After the call
 * the tests check that the surroundings are put back.
 */
#include "platform/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/headless.h"
#include "platform/records.h"
#include "platform/testing/harness.h"

namespace {

namespace fs = std::filesystem;
using orv::Settings;
using orv::testing::readFile;
using orv::testing::writeFile;

TEST(RunOnConsole, TurnsEachWayOutIntoAnExitCode) {
  struct Case {
    const char* name;
    orv::ProgramMain body;
    int exitCode;
    std::string error;
    bool scriptEnded;
  };
  // Code 0 in an I/O error becomes 1, since 0 would pass for success. A spent script is no error:
  // it gives exit code 0 with scriptEnded set.
  const std::vector<Case> cases = {
      {"return", [](const Settings&) { return 4; }, 4, "", false},
      {"halt", [](const Settings&) -> int { orv::halt(3); }, 3, "", false},
      {"io error", [](const Settings&) -> int { orv::ioError("cannot read Zadanie3", 100); }, 100,
       "cannot read Zadanie3", false},
      {"io error without a code still fails",
       [](const Settings&) -> int { orv::ioError("broken", 0); }, 1, "broken", false},
      {"script ran out",
       [](const Settings&) -> int {
         orv::con().readKey();
         // The script holds the single key x, so this second read throws and the 9 is not
         // returned.
         orv::con().readKey();
         return 9;
       },
       0, "", true},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    orv::Console console(std::make_unique<orv::HeadlessBackend>("x"));
    const orv::RunResult r = orv::runOnConsole(console, Settings{}, tc.body);
    EXPECT_EQ(r.exitCode, tc.exitCode);
    EXPECT_EQ(r.error, tc.error);
    EXPECT_EQ(r.scriptEnded, tc.scriptEnded);
    EXPECT_EQ(orv::currentConsole(), nullptr);  // put back
  }
}

TEST(RunOnConsole, ProgramSeesItsConsoleSettingsAndRecordBudget) {
  Settings s;
  // Two takes succeed, the third is refused, and the count stays at 0 instead of going below it.
  s.recordBudget = 2;
  s.values["teacherCode"] = "77";
  orv::Console console(std::make_unique<orv::HeadlessBackend>(""));
  const orv::RunResult r = orv::runOnConsole(console, s, [&](const Settings& given) {
    EXPECT_EQ(&orv::con(), &console);
    // Comparing addresses shows that settings() is the very object handed to the body, not an
    // equal copy.
    EXPECT_EQ(&orv::settings(), &given);
    EXPECT_EQ(orv::settingValue("teacherCode"), "77");
    auto& budget = orv::RecordBudget::instance();
    EXPECT_EQ(budget.left(), 2);
    EXPECT_TRUE(budget.take());
    EXPECT_TRUE(budget.take());
    EXPECT_FALSE(budget.take());
    EXPECT_EQ(budget.left(), 0);
    return 0;
  });
  EXPECT_EQ(r.exitCode, 0);
  // With the run over its values are out of reach, so the fallback comes back.
  EXPECT_EQ(orv::settingValue("teacherCode", "none"), "none");
}

TEST(Harness, RunsInAFreshFolderAndReportsScreenFilesAndSounds) {
  const fs::path before = fs::current_path();
  std::string seenDir;
  std::vector<std::string> screens;
  orv::testing::RunOptions options;
  // Runs before the program does, so the body can count on finding the file input.
  options.prepare = [](const std::string& dir) { writeFile(dir, "input", "in"); };
  options.beforeKey = [&](orv::Console& c, std::size_t) {
    // Taken before each read, the unanswered second one included, which is why two pictures are
    // expected.
    screens.push_back(orv::testing::screenPicture(c.screen(), 1, 1, 10, 1));
  };
  const auto r = orv::testing::run(
      [&](const Settings& s) {
        seenDir = fs::current_path().string();
        auto& con = orv::con();
        con.write(s.args.at(0));
        con.readKey();
        con.write(orv::utf8ToCp866("Ж"));
        // Joins the prepared "in" with "put", so that the content of out proves both the
        // preparation and the write.
        orv::replaceFile("out", *orv::readWholeFile("input") + "put");
        con.tone(70, 25);
        con.readKey();
        return 5;
      },
      "a", {"arg"}, options);
  EXPECT_EQ(fs::current_path(), before);
  EXPECT_EQ(fs::path(seenDir), fs::path(r.dir));
  EXPECT_EQ(r.exitCode, 0);  // the second key never came
  EXPECT_TRUE(r.scriptEnded);
  EXPECT_EQ(r.line(1), "argЖ");
  // Ж is a single byte in code page 866 and fills one cell: four cells are written, so the cursor
  // stands in column 5.
  EXPECT_EQ(r.cursorX, 5);
  EXPECT_EQ(r.file("out"), "input");
  EXPECT_EQ(r.sounds.size(), 3u);
  EXPECT_EQ(screens, (std::vector<std::string>{"arg", "argЖ"}));
  const std::string dir = r.dir;
  {
    const auto copy = r;  // the folder lives as long as any copy
    EXPECT_TRUE(fs::exists(dir));
  }
}

// A picture keeps every line of its region, blank ones at the top and
// bottom included, so that it tells where on the screen its text stands.
TEST(Harness, ScreenPictureKeepsEveryLineOfTheRegion) {
  // While it lives, this object is also what orv::con() refers to, so text written there appears
  // on its screen.
  orv::testing::HeadlessConsole h;
  orv::con().gotoXY(3, 2);
  orv::con().write("ab  ");
  // The numbers are left, top, right and bottom. Lines are joined by line breaks with none after
  // the last, and trailing blanks are dropped: rows "", "  ab" and "" give two breaks.
  EXPECT_EQ(orv::testing::screenPicture(h.screen(), 1, 1, 10, 3), "\n  ab\n");
  EXPECT_EQ(orv::testing::screenPicture(h.screen(), 1, 3, 10, 4), "\n");
  // The region starts at the text itself, so the two columns to its left leave no indent.
  EXPECT_EQ(orv::testing::screenPicture(h.screen(), 3, 2, 4, 2), "ab");
}

}  // namespace
