// The task file as the program loads it, and the answer file it writes at
// the end of work.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "linalg/testing/program_run.h"
#include "linalg/testing/records.h"
#include "linalg/testing/workbench_fixture.h"

namespace linalg {
namespace {

using testing::imageOf;
using testing::runTask;
using testing::taskRecord;
using testing::windowLine;

TEST(TaskFile, OnlyTheFirstRecordIsLoadedIntoBothLists) {
  const MatrixRecord first = taskRecord("первая", 2, 2, {{1, 1, 3, 1}, {2, 2, 0, 0}});
  const MatrixRecord second = taskRecord("вторая", 3, 3);
  auto r = runTask(imageOf(first) + imageOf(second) + imageOf(second), "");
  EXPECT_TRUE(r.scriptEnded);
  const WorkbenchState& s = wb();
  EXPECT_EQ(listLength(s.draftFirst), 1);
  EXPECT_EQ(listLength(s.fairFirst), 1);
  EXPECT_EQ(toImage(*s.draftFirst), toImage(first));
  EXPECT_EQ(toImage(*s.fairFirst), toImage(first));
  EXPECT_EQ(s.draftCurrent, s.draftFirst);
  EXPECT_EQ(s.fairTop, s.fairFirst);
  EXPECT_EQ(s.markedFirst, nullptr);
  // A zero denominator reads as an integer.
  EXPECT_EQ(windowLine(r.screen, 1, 3), "0       0");
}

// Only the record that is used is read: a task file far larger than memory
// (sparse, a terabyte) loads at once.
TEST(TaskFile, AHugeFileIsReadNoFurtherThanItsFirstRecord) {
  const MatrixRecord first = taskRecord("первая", 2, 2, {{1, 1, 3, 1}});
  orv::testing::RunOptions options;
  options.prepare = [](const std::string& dir) {
    std::filesystem::resize_file(dir + "/Zadanie1", std::uintmax_t{1} << 40);
  };
  auto r = runTask(first, "", options);
  EXPECT_TRUE(r.scriptEnded);
  EXPECT_EQ(toImage(*wb().fairFirst), toImage(first));
}

TEST(TaskFile, ShorterThanOneRecordIsAnInputOutputError) {
  for (size_t size : {size_t{0}, size_t{1}, size_t{452}}) {
    auto r = runTask(imageOf(blankRecord(0)).substr(0, size), "<Esc>");
    EXPECT_NE(r.exitCode, 0) << size;
    EXPECT_NE(r.error.find("Zadanie1"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("(" + std::to_string(size) + " of 453 bytes)"), std::string::npos)
        << r.error;
  }
}

TEST(TaskFile, OutOfRangeFieldsAreRepairedOnLoad) {
  struct Case {
    const char* what;
    void (*spoil)(MatrixRecord&);
  } cases[] = {
      {"rows 0", [](MatrixRecord& m) { m.rows = 0; }},
      {"rows 9", [](MatrixRecord& m) { m.rows = 9; }},
      {"columns -3", [](MatrixRecord& m) { m.columns = -3; }},
      {"columns 300", [](MatrixRecord& m) { m.columns = 300; }},
      {"width 0", [](MatrixRecord& m) { m.cellWidth = 0; }},
      {"width -8", [](MatrixRecord& m) { m.cellWidth = -8; }},
      {"width 200", [](MatrixRecord& m) { m.cellWidth = 200; }},
      {"text length 200", [](MatrixRecord& m) { m.textLength = 200; }},
      {"cursor 50,-4", [](MatrixRecord& m) { m.cursorRow = 50, m.cursorColumn = -4; }},
      {"scroll", [](MatrixRecord& m) { m.leftColumn = 9, m.topRow = -1, m.textScroll = 99; }},
      {"text cursor", [](MatrixRecord& m) { m.textCursor = 500; }},
      {"marks", [](MatrixRecord& m) { m.markedRow1 = 40, m.markedColumn2 = 7; }},
      {"solution view wide",
       [](MatrixRecord& m) {
         m.setText(orv::toCp866("Фунд"));
         m.cellWidth = 30;
       }},
  };
  for (const Case& c : cases) {
    MatrixRecord m = taskRecord("задача", 6, 6, {{6, 6, 42, 1}});
    c.spoil(m);
    // Edit inside, walk every way and through the text line, copy, page.
    auto r = runTask(imageOf(m),
                     "<Home><Right*40><Down*8><Up*9>x<Down><Left*40><Esc>c<Tab>c<PgUp><PgDn>");
    EXPECT_TRUE(r.scriptEnded) << c.what << ": " << r.error;
    const MatrixRecord& d = *wb().draftFirst;
    EXPECT_GE(d.rows, 1) << c.what;
    EXPECT_LE(d.rows, 6) << c.what;
    EXPECT_GE(d.columns, 1) << c.what;
    EXPECT_LE(d.columns, 6) << c.what;
    EXPECT_GE(d.cellWidth, 1) << c.what;
    EXPECT_LE(d.textLength, 78) << c.what;
    // Cells outside the matrix keep their bytes.
    EXPECT_EQ(d.num(6, 6), 42) << c.what;
  }
}

TEST(AnswerFile, HoldsEveryFairCopyRecordInListOrder) {
  const MatrixRecord task = taskRecord("Задача", 2, 2, {{1, 1, 1, 1}, {2, 2, 1, 1}});
  // Four copies into the fair copy, the draft's first cell edited before each
  // (typing inserts in front of the old text: 2 before 1 gives 21).
  auto r = runTask(task,
                   "<Home><Del>2<Esc>c<Home><Del>3<Esc>c<Home><Del>4<Esc>c<Home><Del>5<Esc>c"
                   "<Esc>ny");
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_EQ(r.exitCode, 0);
  const auto bytes = r.file("Alo1");
  ASSERT_TRUE(bytes.has_value());
  ASSERT_EQ(bytes->size(), 5u * 453u);
  EXPECT_EQ(bytes->substr(0, 453), testing::answerImageOf(task));
  for (int k = 1; k <= 4; ++k) {
    const MatrixRecord m = fromImage(reinterpret_cast<const uint8_t*>(bytes->data()) + 453 * k);
    EXPECT_EQ(m.num(1, 1), (k + 1) * 10 + 1) << k;
    EXPECT_EQ(m.num(2, 2), 1) << k;
    EXPECT_EQ(m.text(), task.text());
  }
}

TEST(AnswerFile, FailedWriteSaysSoAndOffersToGoBack) {
  const MatrixRecord task = taskRecord("задача", 1, 1);
  orv::testing::RunOptions options;
  options.prepare = [](const std::string& dir) {
    std::filesystem::create_directory(std::filesystem::path(dir) / "Alo1");
  };
  std::string message;
  options.beforeKey = [&](orv::Console& c, size_t index) {
    if (index == 4) message = testing::infoLine(c.screen(), 2) + testing::infoLine(c.screen(), 3);
  };
  // Esc, decline printing, Y: the write fails; N goes back to work; then Y
  // twice ends the program without the answer.
  auto r = runTask(task, "<Esc>nyn<Esc>nyy", options);
  EXPECT_NE(message.find("Ответ НЕ записан"), std::string::npos) << message;
  EXPECT_EQ(r.keysLeft, 0u);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_NE(r.exitCode, 0);
  EXPECT_NE(r.error.find("Alo1"), std::string::npos) << r.error;
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(r.dir) / "Alo1"));
}

// The previous answer is kept as Alo<c>~ before the new one replaces it; when
// the backup cannot be written the answer is not replaced either.
TEST(AnswerFile, ReplacingKeepsThePreviousAnswerAsTheBackup) {
  const MatrixRecord task = taskRecord("задача", 1, 1);
  const std::string previous = testing::answerImageOf(task, 2) + testing::answerImageOf(task, 2);
  orv::testing::RunOptions options;
  options.prepare = [&](const std::string& dir) { orv::testing::writeFile(dir, "Alo1", previous); };
  // N: start afresh; leave, decline printing, Y.
  auto r = runTask(task, "n<Esc>ny", options);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(r.file("Alo1"), testing::answerImageOf(task));
  EXPECT_EQ(r.file("Alo1~"), previous);

  options.prepare = [&](const std::string& dir) {
    orv::testing::writeFile(dir, "Alo1", previous);
    std::filesystem::create_directory(std::filesystem::path(dir) / "Alo1~");
  };
  // The write fails and says so; N goes back to work, and Q, Y leave.
  auto blocked = runTask(task, "n<Esc>nyn<Esc>nqy", options);
  EXPECT_EQ(blocked.exitCode, 0) << blocked.error;
  EXPECT_EQ(blocked.keysLeft, 0u);
  EXPECT_EQ(blocked.file("Alo1"), previous);
}

// Going on from a saved answer: its records become the fair copy, its
// expert runs are carried on, and an answer to another task is not offered.
TEST(AnswerFile, GoingOnFromTheSavedAnswer) {
  const MatrixRecord task = taskRecord("задача", 1, 1, {{1, 1, 5, 1}});
  MatrixRecord answer = task;
  answer.num(1, 1) = 7;
  orv::testing::RunOptions options;
  options.prepare = [&](const std::string& dir) {
    orv::testing::writeFile(dir, "Alo1",
                            testing::answerImageOf(task, 4) + testing::answerImageOf(answer, 4));
  };
  auto r = runTask(task, "y<Esc>ny", options);
  EXPECT_EQ(r.exitCode, 0) << r.error;
  EXPECT_EQ(r.file("Alo1"), testing::answerImageOf(task, 4) + testing::answerImageOf(answer, 4));
  EXPECT_EQ(listLength(wb().draftFirst), 1);  // the draft starts from the task

  // A changed first record is an answer to another task: no offer, so the
  // keys go to the main menu (y does nothing there, c copies).
  MatrixRecord other = task;
  other.num(1, 1) = 6;
  options.prepare = [&](const std::string& dir) {
    orv::testing::writeFile(dir, "Alo1", testing::answerImageOf(other));
  };
  auto fresh = runTask(task, "yc", options);
  EXPECT_TRUE(fresh.scriptEnded);
  EXPECT_EQ(listLength(wb().fairFirst), 2);
  EXPECT_EQ(wb().fairFirst->num(1, 1), 5);
}

}  // namespace
}  // namespace linalg
