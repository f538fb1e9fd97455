// The help viewer and the credits screen.
#include <gtest/gtest.h>

#include "common/cp866.h"
#include "linalg/testing/program_run.h"
#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"
#include "linalg/workbench/help.h"
#include "linalg/workbench/menu_texts.h"

namespace linalg {
namespace {

using testing::infoLine;
using testing::Workbench;

// The panel as the help viewer shows it.
struct HelpPage {
  std::vector<std::string> lines;
  bool up = false, down = false;
  uint8_t lastLineAttr = 0;
};

HelpPage pageAfter(Workbench& b) {
  HelpPage p;
  for (int line = 1; line <= 5; ++line)
    p.lines.push_back(infoLine(b.screen(), line));
  p.up = b.screen().at(79, 21).ch == 24;
  p.down = b.screen().at(79, 23).ch == 25;
  p.lastLineAttr = b.screen().at(2, 24).attr;
  return p;
}

TEST(HelpViewer, ArrowsPageThroughTheLines) {
  // The 45 help lines, the 24 lines of the answer forms and the further
  // keys, and the key line: the last page starts at line 66.
  struct Case {
    const char* keys;  // before the closing Esc
    int top;           // first help line shown
    bool up, down;
  } cases[] = {
      {"", 1, false, true},
      {"<Down>", 2, true, true},
      {"<Up>", 1, false, true},
      {"<Down*41>", 42, true, true},
      {"<Down*65>", 66, true, false},
      {"<Down*80>", 66, true, false},
      {"<Down*65><Up>", 65, true, true},
      {"PPH", 2, true, true},  // typed P and H act as Down and Up
      {"xyz<F1>", 1, false, true},
  };
  for (const Case& c : cases) {
    Workbench b;
    HelpPage seen;
    b.console().addKeys(std::string(c.keys) + "<Esc>");
    b.console().backend().setBeforeKeyHook([&](size_t) { seen = pageAfter(b); });
    helpViewer();
    const std::vector<std::string> help = helpViewerLines();
    ASSERT_EQ(help.size(), 70u);
    for (int line = 1; line <= 5; ++line) {
      std::string expected = orv::fromCp866(help[static_cast<size_t>(c.top + line - 2)]);
      while (!expected.empty() && expected.back() == ' ')
        expected.pop_back();
      const std::string& shown = seen.lines[static_cast<size_t>(line - 1)];
      EXPECT_EQ(shown.substr(0, expected.size()), expected) << c.keys << " line " << line;
    }
    EXPECT_EQ(seen.up, c.up) << c.keys;
    EXPECT_EQ(seen.down, c.down) << c.keys;
    EXPECT_EQ(seen.lastLineAttr, c.top == 66 ? 0x02 : 0x07) << c.keys;
    EXPECT_EQ(b.screen().at(78, 20).ch, 0xB3);
    EXPECT_EQ(b.screen().at(78, 20).attr, 0x03);
  }
}

TEST(HelpViewer, EnterAndEscReturn) {
  for (const char* key : {"<Enter>", "<Esc>"}) {
    Workbench b({}, std::string(key) + "x");
    helpViewer();
    EXPECT_EQ(b.console().backend().keysLeft(), 1u) << key;
  }
}

TEST(HelpViewer, TextsAreTheFortySixLines) {
  loadHelp();
  const auto& help = helpBuffer();
  EXPECT_EQ(orv::fromCp866(help[0]), "                        Доступ к матрицам в окнах.");
  EXPECT_EQ(help[7], " ");
  EXPECT_EQ(orv::fromCp866(help[45]),
            "[Esc - прервать] [C  - по ходу копировать] [Ret - продолжить] [? - сюда]");
  for (const std::string& line : help)
    EXPECT_LE(line.size(), 76u);
  // The page of the answer forms stands between the help lines and the key
  // line, each line clear of the bar at column 77.
  const std::vector<std::string> viewer = helpViewerLines();
  EXPECT_EQ(orv::fromCp866(viewer[45]), "                        Форма ответа в Чистовике.");
  EXPECT_EQ(viewer.back(), help.back());
  for (const std::string& line : viewer)
    EXPECT_LE(line.size(), 76u);
}

TEST(Credits, ShowsItsLinesUntilAKeyAndSwallowsIt) {
  // Nothing typed ahead: the screen cycles until the (headless) wait ends.
  {
    Workbench b;
    EXPECT_THROW(creditsScreen(), orv::ScriptEnded);
    EXPECT_NE(infoLine(b.screen(), 2).find("Velmora"), std::string::npos);
    EXPECT_NE(infoLine(b.screen(), 3).find("Software \"Orvandel\""), std::string::npos);
    EXPECT_EQ(b.screen().at(17, 22).ch, 'S');
  }
  // From the main menu: the key that ends the credits never reaches it.
  auto r = testing::runTask(testing::taskRecord("t", 1, 1), "ac<Wait>c");
  EXPECT_TRUE(r.scriptEnded);
  EXPECT_EQ(listLength(wb().fairFirst), 2);  // only the c after the wait copied
}

}  // namespace
}  // namespace linalg
