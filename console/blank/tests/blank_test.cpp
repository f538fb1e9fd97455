/*
 * Runs blankMain in the test harness and checks what it leaves behind: a blank screen with the
 * cursor in the corner, exit code 0, no sound and the keys unread.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/blank/blank.h"
#include "platform/console.h"
#include "platform/testing/harness.h"

namespace {

// Fills the screen with something visible first, so that a missing clear shows.
int scribbleThenBlank(const orv::Settings& s) {
  auto& con = orv::con();
  con.setTextAttr(0x1E);
  // Each line stops one column short of the full width, so that no write reaches the last column,
  // where a text console may wrap or scroll.
  for (int y = 1; y <= orv::kScreenLines; ++y) {
    con.gotoXY(1, y);
    con.write(std::string(orv::kScreenColumns - 1, 'x'));
  }
  // Away from the corner, so that the position (1, 1) found afterwards must come from blankMain.
  con.gotoXY(40, 12);
  return blank::blankMain(s);
}

TEST(Blank, ClearsTheScreenAndEndsWithZeroWhateverTheArguments) {
  const std::vector<std::vector<std::string>> argumentSets = {
      {}, {"x"}, {"-a", "/b", "file.txt", "many words here"}};
  const std::string blankLine(orv::kScreenColumns, ' ');
  for (const auto& args : argumentSets) {
    const auto r = orv::testing::run(scribbleThenBlank, "", args);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.error.empty());
    EXPECT_FALSE(r.scriptEnded);  // it never waits for a key
    EXPECT_EQ(r.cursorX, 1);
    EXPECT_EQ(r.cursorY, 1);
    for (const std::string& line : r.text(1, 1, orv::kScreenColumns, orv::kScreenLines))
      EXPECT_EQ(line, blankLine);
  }
}

TEST(Blank, LeavesKeysUnreadAndMakesNoSound) {
  const auto r = orv::testing::run(blank::blankMain, "abc<Enter>");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.keysRead, 0u);
  EXPECT_TRUE(r.sounds.empty());
}

}  // namespace
