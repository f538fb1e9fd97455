// The record store: copies linked into a list, the record budget, and the
// two matrix marks.
#include <gtest/gtest.h>

#include <vector>

#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "platform/records.h"

namespace linalg {
namespace {

// Gives each test a draft list of four records, the last three copied from the first.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The budget is one shared object and a test below sets it to 0, so it must be refilled before
    // newRecord and the copies draw on it.
    orv::RecordBudget::instance().reset(100);
    resetWorkbench();
    WorkbenchState& s = wb();
    s.draftFirst = s.draftCurrent = s.draftTop = newRecord();
    for (int i = 0; i < 3; ++i) {
      MatrixRecord* last = s.draftFirst;
      while (last->next)
        last = last->next;
      insertCopyAfter(last, *s.draftFirst);
    }
  }
  // Positions count from 1, as in positionOf. The end of the list is not checked, so the position
  // must not exceed its length.
  MatrixRecord* at(int position) {
    MatrixRecord* m = wb().draftFirst;
    while (--position > 0)
      m = m->next;
    return m;
  }
};

TEST_F(StoreTest, InsertCopyLinksAfterCurrentAndCopiesEverything) {
  MatrixRecord* second = at(2);
  MatrixRecord* third = at(3);
  MatrixRecord source = blankRecord(1);
  source.setText("copy");
  source.markedRow1 = 2;
  source.cursorColumn = 3;
  source.rowMultipliers[0] = {5, 7};
  MatrixRecord* copy = insertCopyAfter(second, source);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(second->next, copy);
  EXPECT_EQ(copy->prev, second);
  EXPECT_EQ(copy->next, third);
  EXPECT_EQ(third->prev, copy);
  // The copy is linked into the list and the source is not, so equal images also show that the
  // links are no part of the image.
  EXPECT_EQ(toImage(*copy), toImage(source));
  EXPECT_EQ(listLength(wb().draftFirst), 5);
  EXPECT_EQ(positionOf(wb().draftFirst, copy), 3);
  EXPECT_EQ(positionOf(wb().draftFirst, nullptr), 0);
}

TEST_F(StoreTest, CopyAtTheEndOfTheList) {
  MatrixRecord* last = at(4);
  MatrixRecord* copy = insertCopyAfter(last, *last);
  EXPECT_EQ(last->next, copy);
  EXPECT_EQ(copy->next, nullptr);
}

// The budget runs out with four records already in the list. A refused copy must leave the last
// record's link alone, so the list still ends there.
TEST_F(StoreTest, SpentBudgetGivesNoRecordAndChangesNothing) {
  orv::RecordBudget::instance().reset(0);
  MatrixRecord* last = at(4);
  EXPECT_EQ(insertCopyAfter(last, *last), nullptr);
  EXPECT_EQ(last->next, nullptr);
  EXPECT_EQ(listLength(wb().draftFirst), 4);
  EXPECT_EQ(newRecord(), nullptr);
  EXPECT_EQ(roomLeft(), 0);
}

// The steps share one state, so each row builds on the one before; 0 stands for an empty slot.
// Clearing the first mark does not move the second one up: step 4 leaves 0,2 and step 5 fills the
// first slot again, giving 3,2.
TEST_F(StoreTest, ToggleMarkOrder) {
  // Each step: the current matrix, then the marks expected after Ins.
  struct Step {
    int current, first, second;
  } steps[] = {
      {1, 1, 0},  // first free mark
      {2, 1, 2},  // second free mark
      {3, 1, 2},  // both taken: nothing changes
      {1, 0, 2},  // clears the first mark
      {3, 3, 2},  // the first mark is free again
      {2, 3, 0},  // clears the second mark
  };
  WorkbenchState& s = wb();
  for (const Step& step : steps) {
    s.draftCurrent = at(step.current);
    toggleMatrixMark();
    EXPECT_EQ(positionOf(s.draftFirst, s.markedFirst), step.first) << "Ins on " << step.current;
    EXPECT_EQ(positionOf(s.draftFirst, s.markedSecond), step.second) << "Ins on " << step.current;
  }
}

// A lone mark must stay in its slot; with marks on 2 and 4 the exchange gives 4 and 2.
TEST_F(StoreTest, ExchangeMarksOnlyWhenBothAreSet) {
  WorkbenchState& s = wb();
  s.markedFirst = at(2);
  exchangeMarks();
  EXPECT_EQ(s.markedFirst, at(2));
  EXPECT_EQ(s.markedSecond, nullptr);
  s.markedSecond = at(4);
  exchangeMarks();
  EXPECT_EQ(s.markedFirst, at(4));
  EXPECT_EQ(s.markedSecond, at(2));
  EXPECT_TRUE(isMarked(at(2)));
  EXPECT_FALSE(isMarked(at(1)));
}

}  // namespace
}  // namespace linalg
