#include <gtest/gtest.h>

#include <algorithm>

#include "linalg/testing/program_run.h"
#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"

namespace linalg {
namespace {

using testing::imageOf;
using testing::infoLine;
using testing::runTask;
using testing::taskRecord;
using testing::titleOf;
using testing::windowLine;

MatrixRecord smallTask() {
  return taskRecord("Задача", 2, 2, {{1, 1, 1, 1}, {1, 2, 2, 1}, {2, 1, 3, 1}, {2, 2, 4, 1}});
}

TEST(MainLoop, PagingMovesTheCurrentMatrixOfTheActiveWindow) {
  struct Case {
    const char* keys;
    int draftCurrent, fairCurrent;
    const char* draftTitle;
    const char* fairTitle;
  } cases[] = {
      {"<PgUp><PgDn>", 1, 1, "Черновик[1][1..1][_,_][Всего-1]", "Чистовик[1][1..1][Всего-1]"},
      {"cc", 1, 3, "Черновик[1][1..1][_,_][Всего-1]", "Чистовик[3][1..3][Всего-3]"},
      {"cc<PgUp>", 1, 3, "Черновик[1][1..1][_,_][Всего-1]", "Чистовик[3][1..3][Всего-3]"},
      {"cc<Tab><PgUp>", 1, 2, "Черновик[1][1..1][_,_][Всего-1]", "Чистовик[2][1..3][Всего-3]"},
      {"cc<Tab><PgUp*5>", 1, 1, "Черновик[1][1..1][_,_][Всего-1]", "Чистовик[1][1..3][Всего-3]"},
      {"cc<Tab><PgUp*5><PgDn>", 1, 2, "Черновик[1][1..1][_,_][Всего-1]",
       "Чистовик[2][1..3][Всего-3]"},
      {"<Tab>cc<Tab><PgUp>", 2, 1, "Черновик[2][1..3][_,_][Всего-3]", "Чистовик[1][1..1][Всего-1]"},
      // Menu items: (1,2) previous and (1,3) next through F2 and F3.
      {"<Tab>cc<Tab><F2><F2><F3>", 2, 1, "Черновик[2][1..3][_,_][Всего-3]",
       "Чистовик[1][1..1][Всего-1]"},
  };
  for (const Case& c : cases) {
    auto r = runTask(smallTask(), c.keys);
    ASSERT_TRUE(r.scriptEnded) << c.keys << r.error;
    const WorkbenchState& s = wb();
    EXPECT_EQ(positionOf(s.draftFirst, s.draftCurrent), c.draftCurrent) << c.keys;
    EXPECT_EQ(positionOf(s.fairFirst, s.fairCurrent), c.fairCurrent) << c.keys;
    EXPECT_EQ(titleOf(r.screen, 1), c.draftTitle) << c.keys;
    EXPECT_EQ(titleOf(r.screen, 2), c.fairTitle) << c.keys;
  }
}

TEST(MainLoop, PagingScrollsLongListsWithTheLineAnimation) {
  const MatrixRecord six = taskRecord("m", 6, 1);
  // Five copies into the fair copy: the copies scroll the window; PgUp back
  // to the first brings the top back with it.
  auto r = runTask(six, "ccccc");
  ASSERT_TRUE(r.scriptEnded);
  EXPECT_EQ(titleOf(r.screen, 2), "Чистовик[6][5..6][Всего-6]");
  const size_t pauses25 =
      std::count(r.sounds.begin(), r.sounds.end(), orv::SoundEvent{orv::SoundEvent::Pause, 25});
  EXPECT_EQ(pauses25, 0u);  // copies at the end of the list open no gap
  auto back = runTask(six, "ccccc<Tab><PgUp*5>");
  EXPECT_EQ(titleOf(back.screen, 2), "Чистовик[1][1..2][Всего-6]");
  const size_t pauses30 = std::count(back.sounds.begin(), back.sounds.end(),
                                     orv::SoundEvent{orv::SoundEvent::Pause, 30});
  EXPECT_EQ(pauses30, 4u * 9u + 4u * 9u);  // four scrolls up by copies, four back
  auto gap = runTask(six, "cc<Tab><PgUp><Tab>c");
  const size_t gapPauses =
      std::count(gap.sounds.begin(), gap.sounds.end(), orv::SoundEvent{orv::SoundEvent::Pause, 25});
  EXPECT_EQ(gapPauses, 8u);  // rows of the current + 2 lines opened
  EXPECT_EQ(titleOf(gap.screen, 2), "Чистовик[3][2..3][Всего-4]");
}

TEST(MainLoop, MarksTitlesAndColours) {
  auto r = runTask(smallTask(), "<Tab>cc<Tab><Ins><PgUp><Ins>");
  ASSERT_TRUE(r.scriptEnded);
  const WorkbenchState& s = wb();
  EXPECT_EQ(positionOf(s.draftFirst, s.markedFirst), 3);
  EXPECT_EQ(positionOf(s.draftFirst, s.markedSecond), 2);
  EXPECT_EQ(titleOf(r.screen, 1), "Черновик[2][1..3][3,2][Всего-3]");
  // Blocks of 5 lines: the second (current, marked) cyan, the third white.
  EXPECT_EQ(r.attrAt(2, 1 + 7), 0x03);
  EXPECT_EQ(r.attrAt(2, 1 + 12), 0x0F);
  EXPECT_EQ(r.attrAt(2, 1 + 2), 0x07);
  // Ins again clears the current one's mark; menu item (1,4) does the same.
  auto again = runTask(smallTask(), "<Tab>cc<Tab><Ins><PgUp><Ins><F4>");
  EXPECT_EQ(titleOf(again.screen, 1), "Черновик[2][1..3][3,_][Всего-3]");
  EXPECT_EQ(again.attrAt(2, 1 + 7), 0x02);
}

TEST(MainLoop, CopyGoesFromTheActiveWindowAndUpdatesTheRoomLeft) {
  // Edit the draft, copy it into the fair copy, then copy the fair copy's
  // current matrix back into the draft.
  auto r = runTask(smallTask(), "<Home>9<Esc>c<Tab>c");
  ASSERT_TRUE(r.scriptEnded);
  const WorkbenchState& s = wb();
  ASSERT_EQ(listLength(s.draftFirst), 2);
  ASSERT_EQ(listLength(s.fairFirst), 2);
  EXPECT_EQ(s.fairFirst->num(1, 1), 1);  // the task stays as it was
  EXPECT_EQ(s.fairCurrent->num(1, 1), 91);
  EXPECT_EQ(s.draftCurrent->num(1, 1), 91);
  EXPECT_EQ(s.draftCurrent, s.draftFirst->next);
  EXPECT_EQ(s.activeWindow, 2);
  EXPECT_EQ(titleOf(r.screen, 3), " Клавиатура и Теория   [ Ресурс = 985] ");
  EXPECT_EQ(windowLine(r.screen, 2, 7), "91      2");
  // Home while the fair copy is active edits the draft.
  auto home = runTask(smallTask(), "<Tab><Home>7<Esc>");
  EXPECT_EQ(wb().draftFirst->num(1, 1), 71);
  EXPECT_EQ(wb().fairFirst->num(1, 1), 1);
}

TEST(MainLoop, SpentBudgetMakesCopyBeepAndChangeNothing) {
  orv::testing::RunOptions options;
  options.settings.recordBudget = 14;  // one record after the start-up's thirteen
  auto r = runTask(smallTask(), "cc", options);
  ASSERT_TRUE(r.scriptEnded);
  EXPECT_EQ(listLength(wb().fairFirst), 2);
  EXPECT_EQ(titleOf(r.screen, 3), " Клавиатура и Теория   [ Ресурс = 0] ");
  EXPECT_EQ(titleOf(r.screen, 2), "Чистовик[2][1..2][Всего-2]");
  const orv::SoundEvent beep{orv::SoundEvent::ToneOn, 70};
  EXPECT_EQ(std::count(r.sounds.begin(), r.sounds.end(), beep), 1);
  // A budget below the start-up's needs still starts.
  options.settings.recordBudget = 3;
  auto tiny = runTask(smallTask(), "c", options);
  EXPECT_TRUE(tiny.scriptEnded);
  EXPECT_EQ(listLength(wb().fairFirst), 1);
}

TEST(MainLoop, LettersAndFunctionKeysThatShareCodes) {
  struct Case {
    const char* keys;
    const char* infoLine1;  // what the panel shows afterwards
    int fairLength;
  } cases[] = {
      // F7 selects (2,2): the main loop ends and the print offer comes.
      {"<F7>", "", 1},
      // F9 opens the operations menu.
      {"<F9>", "F1  -сложить отмеченные матрицы", 1},
      // Typed C copies, typed c too; the main menu stays.
      {"C", "Tab      -хождение по окнам", 2},
      {"c", "Tab      -хождение по окнам", 2},
      // F10 opens the help pages.
      {"<F10>", "                        Доступ к матрицам в окнах.", 1},
      // Enter runs the selected item: (2,1) copy.
      {"<Right><Enter>", "Tab      -хождение по окнам", 2},
  };
  for (const Case& c : cases) {
    auto r = runTask(smallTask(), c.keys);
    ASSERT_TRUE(r.scriptEnded) << c.keys;
    EXPECT_EQ(infoLine(r.screen, 1).rfind(c.infoLine1, 0), 0u)
        << c.keys << ": " << infoLine(r.screen, 1);
    EXPECT_EQ(listLength(wb().fairFirst), c.fairLength) << c.keys;
  }
  auto offer = runTask(smallTask(), "<F7>");
  EXPECT_EQ(testing::panelPicture(offer.screen),
            testing::messagePanel(20, 3, "На принтер распечатывать ? ( Y / N )"));
  auto credits = runTask(smallTask(), "A");
  EXPECT_NE(infoLine(credits.screen, 3).find("Software \"Orvandel\""), std::string::npos)
      << infoLine(credits.screen, 3);
}

TEST(MainLoop, EndOfWorkNReturnsToWorkAndYSaves) {
  std::vector<std::string> prompts;
  orv::testing::RunOptions options;
  options.beforeKey = [&](orv::Console& c, size_t) {
    prompts.push_back(testing::panelPicture(c.screen()));
  };
  const MatrixRecord task = smallTask();
  // Leave, decline printing, N: back to work; copy; leave again, decline, Y.
  auto r = runTask(task, "<Esc>nnc<Esc>ny", options);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_EQ(r.exitCode, 0);
  ASSERT_EQ(prompts.size(), 8u);
  // The question, and under it the way out that writes nothing.
  const std::string quit = "\n\n" + std::string(19, ' ') + "Заканчиваем работу ? ( Y / N )\n" +
                           std::string(19, ' ') + "Q - выйти без записи ответа\n";
  EXPECT_EQ(prompts[3], quit);
  EXPECT_EQ(prompts[7], quit);
  const auto answer = r.file("Alo1");
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(*answer, testing::answerImageOf(task) + testing::answerImageOf(task));
  // The screen is cleared at the end.
  EXPECT_EQ(r.line(1), "");
  EXPECT_EQ(r.line(19), "");
}

TEST(MainLoop, QuitPromptIgnoresOtherKeys) {
  auto r = runTask(smallTask(), "<Esc>nx<Enter><F1>Y");
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(r.file("Alo1").has_value());
}

}  // namespace
}  // namespace linalg
