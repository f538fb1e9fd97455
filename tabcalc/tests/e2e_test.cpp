// The real program in tmux at 80x25: type a template, apply it, record and
// replay a macro, save both tables, end with Ctrl-C, start again and load
// them.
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
#include "tabcalc/table_files.h"
#include "tabcalc/tables.h"

namespace tabcalc {
namespace {

namespace fs = std::filesystem;

using orv::testing::shellQuote;
using orv::testing::Tmux;

// Polls up to 100 times, 50 ms apart, so for about five seconds. It sees only that the name
// exists; the contents are compared after the program has ended.
bool waitForFile(const fs::path& p) {
  for (int i = 0; i < 100; ++i) {
    if (fs::exists(p)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

TEST(EndToEnd, TemplateMacroFilesAndBackInTmux) {
#ifndef TABCALC_BINARY
  GTEST_SKIP() << "the program is not built";
#else
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "no tmux";
  orv::testing::TempDir dir;
  const fs::path d = dir.path();
  Tmux tmux(dir.path(), "tabcalc");
  const std::string program = shellQuote(TABCALC_BINARY) + " --fast";
  // The stty dumps around the first run show whether the terminal settings are restored, each exit
  // code goes to its own file, and the final sleep keeps the session open while the screen is
  // still being read.
  const std::string command = "cd " + shellQuote(dir.path()) + " && stty -g > before; " + program +
                              "; echo \"exit=$?\" > status1; stty -g > after; " + program +
                              "; echo \"exit=$?\" > status2; sleep 30";
  ASSERT_EQ(tmux.run("new-session -d -s e2e -x 80 -y 25 " + shellQuote(command)), 0);
  ASSERT_TRUE(tmux.waitFor("F8,F9-записать, считать шаблон с диска")) << tmux.screen();

  // The template a1+1 in A1, then the data: 7 in (1,1), applied.
  tmux.type("a1+1");
  tmux.keys("F2");
  ASSERT_TRUE(tmux.waitFor("F4-исполнить шаблон")) << tmux.screen();
  tmux.type("7");
  // DC is tmux's name for Delete: the 7 goes in before the old 0, which Delete then removes. F4
  // computes 7+1.
  tmux.keys("DC F4");
  ASSERT_TRUE(tmux.waitFor("║8         0")) << tmux.screen();
  // A macro of Right, F4, recorded at (1,1) and replayed at (2,2).
  tmux.keys("F5 Right Right F4 F6 Down");
  // The first Right only passes the text "8", the second steps to (2,1), where F4 makes 0+1. Down
  // then leaves the cursor on (2,2).
  ASSERT_TRUE(tmux.waitFor("║8         1")) << tmux.screen();
  tmux.keys("F7");
  // From (2,2) the macro steps to (3,2) and writes 0+1 there.
  ASSERT_TRUE(tmux.waitFor("║0         0         1")) << tmux.screen();
  // Both tables saved.
  tmux.keys("F8");
  ASSERT_TRUE(tmux.waitFor("Введите  имя   файла   данных   для    записи-")) << tmux.screen();
  tmux.type("dat");
  tmux.keys("Enter");
  ASSERT_TRUE(waitForFile(d / "dat"));
  tmux.keys("F3 F8");
  ASSERT_TRUE(tmux.waitFor("Введите имя файла таблицы шаблонов для записи-")) << tmux.screen();
  tmux.type("tpl");
  tmux.keys("Enter");
  ASSERT_TRUE(waitForFile(d / "tpl"));
  tmux.keys("C-c");
  // The shell writes the exit code only after the program has ended, so both saved files are
  // complete when they are read below.
  EXPECT_EQ(orv::testing::waitForLines(dir.path() + "/status1"), "exit=0\n");
  EXPECT_EQ(orv::testing::waitForLines(dir.path() + "/before"),
            orv::testing::waitForLines(dir.path() + "/after"));

  DataTable data;
  data.at(1, 1) = 8;
  data.at(2, 1) = 1;
  data.at(3, 2) = 1;
  EXPECT_EQ(orv::testing::readFile(dir.path(), "dat"), encodeDataFile(data));
  const auto tpl = orv::testing::readFile(dir.path(), "tpl");
  ASSERT_TRUE(tpl.has_value());
  ASSERT_EQ(tpl->size(), kTemplateFileBytes);
  // The literal is split after the length byte because the hex escape would otherwise swallow "a1"
  // as further digits.
  EXPECT_EQ(tpl->substr(0, 5), std::string("\x04"
                                           "a1+1"));
  // An entry takes 13 bytes, so this checks the other 35; the bytes behind the text in the first
  // one are not compared.
  EXPECT_EQ(tpl->substr(13), std::string(kTemplateFileBytes - 13, '\0'));

  // Started again: both tables loaded back.
  ASSERT_TRUE(tmux.waitFor("F8,F9-записать, считать шаблон с диска")) << tmux.screen();
  tmux.keys("F9");
  ASSERT_TRUE(tmux.waitFor("Введите имя файла для чтения =")) << tmux.screen();
  tmux.type("tpl");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitFor("║a1+1        |")) << tmux.screen();
  tmux.keys("F2 F9");
  ASSERT_TRUE(tmux.waitFor("Введите имя файла для чтения =")) << tmux.screen();
  tmux.type("dat");
  tmux.keys("Enter");
  ASSERT_TRUE(tmux.waitFor("║8         1")) << tmux.screen();
  ASSERT_TRUE(tmux.waitFor("║0         0         1")) << tmux.screen();
  tmux.keys("C-c");
  EXPECT_EQ(orv::testing::waitForLines(dir.path() + "/status2"), "exit=0\n");
#endif
}

}  // namespace
}  // namespace tabcalc
