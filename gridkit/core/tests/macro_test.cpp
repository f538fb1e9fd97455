/*
 * Checks recording and replaying of macros on a number table linked to an operation table. While
 * recording is on, each change of the current cell is stored as an offset and each successful run
 * as a run step; positions are not stored, so a macro can be replayed from another cell. A replay
 * makes the moves and runs in order, grows the table where a move needs it and stops at the first
 * step that fails.
 */
#include <gtest/gtest.h>

#include "test_support.h"

namespace gridkit {
namespace {

using testing::Numbers;
using testing::Oper;

// The algorithm adds 1 to the anchor.
class GridMacro : public ::testing::Test {
 protected:
  GridMacro() {
    numbers.TableOperation = &op;
    op.setCell(1, 1, "a1+1");
  }
  static MacroStep move(int dc, int dr) { return {MacroStep::kMove, dc, dr}; }
  static MacroStep run() { return {MacroStep::kRun, 0, 0}; }
  Numbers numbers;
  Oper op;
};

TEST_F(GridMacro, RecordsMovesAndRunsAndReplaysThemFromAnotherCell) {
  numbers.setCurrentCell(2, 2);
  numbers.StartMacro();
  EXPECT_TRUE(numbers.isRecording());
  // The target gets a value before the run, since a run on an empty cell fails and would not be
  // recorded.
  numbers.setCell(3, 2, "0");
  numbers.setCurrentCell(3, 2);
  EXPECT_TRUE(numbers.RunStep());
  numbers.setCell(3, 3, "0");
  numbers.setCurrentCell(3, 3);
  EXPECT_TRUE(numbers.RunStep());
  numbers.FinishMacro();
  EXPECT_FALSE(numbers.isRecording());
  EXPECT_EQ(numbers.macroSteps(), (std::vector<MacroStep>{move(1, 0), run(), move(0, 1), run()}));

  // From (5,4) the offsets (1,0) and (0,1) lead to (6,4) and then (6,5), so these are the two
  // cells the runs change.
  numbers.setCell(6, 4, "10");
  numbers.setCell(6, 5, "20");
  numbers.setCurrentCell(5, 4);
  EXPECT_TRUE(numbers.RunMacro());
  EXPECT_EQ(numbers.cell(6, 4), "11");
  EXPECT_EQ(numbers.cell(6, 5), "21");
  EXPECT_EQ(numbers.col(), 6);
  EXPECT_EQ(numbers.row(), 5);
  EXPECT_EQ(numbers.macroSteps().size(), 4u) << "a replay records nothing";
  numbers.messages.clear();
  EXPECT_FALSE(numbers.RunMacro()) << "the macro stays; this time its run finds (7,5) empty";
  EXPECT_EQ(numbers.col(), 7);
  EXPECT_EQ(numbers.messages.size(), 1u);
}

// The recorded offset is (1,1). From (11,7) it leads to (12,8), which can be current only in a
// table of 13 x 9, and the new column and row get their titles.
TEST_F(GridMacro, ReplayGrowsTheTableToTheRightAndDownwards) {
  numbers.setCurrentCell(1, 1);
  numbers.StartMacro();
  numbers.setCurrentCell(2, 2);
  numbers.FinishMacro();
  numbers.setCurrentCell(11, 7);  // the last visible cell of 12 x 8
  EXPECT_TRUE(numbers.RunMacro());
  EXPECT_EQ(numbers.colCount(), 13);
  EXPECT_EQ(numbers.rowCount(), 9);
  EXPECT_EQ(numbers.col(), 12);
  EXPECT_EQ(numbers.row(), 8);
  EXPECT_EQ(numbers.cell(13, 0), "13");
  EXPECT_EQ(numbers.cell(0, 9), "9");
}

TEST_F(GridMacro, AMoveLeftThenARun) {
  numbers.setCurrentCell(5, 5);
  numbers.StartMacro();
  numbers.setCell(4, 5, "1");
  numbers.setCurrentCell(4, 5);
  numbers.RunStep();
  numbers.FinishMacro();
  EXPECT_EQ(numbers.macroSteps(), (std::vector<MacroStep>{move(-1, 0), run()}));
  // The recorded offset is -1, so a replay from (8,3) runs on (7,3) and turns 41 into 42.
  numbers.setCell(7, 3, "41");
  numbers.setCurrentCell(8, 3);
  EXPECT_TRUE(numbers.RunMacro());
  EXPECT_EQ(numbers.cell(7, 3), "42");
}

TEST_F(GridMacro, FailedRunsAreNotRecordedAndStopTheReplay) {
  numbers.setCurrentCell(2, 2);
  numbers.StartMacro();
  EXPECT_FALSE(numbers.RunStep());  // (2,2) is empty
  EXPECT_TRUE(numbers.macroSteps().empty());
  // With a value in place the run succeeds, and the macro becomes one run followed by a move of
  // (1,0).
  numbers.setCell(2, 2, "1");
  numbers.RunStep();
  numbers.setCurrentCell(3, 2);
  numbers.FinishMacro();
  numbers.messages.clear();
  numbers.setCurrentCell(5, 5);  // empty: the replay's run fails
  EXPECT_FALSE(numbers.RunMacro());
  EXPECT_EQ(numbers.col(), 5) << "the move after the failed run was not made";
  EXPECT_EQ(numbers.messages.size(), 1u);
}

TEST_F(GridMacro, RunMacroWhileRecordingEndsTheRecordingAndReplays) {
  numbers.setCurrentCell(1, 1);
  numbers.StartMacro();
  numbers.setCurrentCell(1, 2);
  // Recording has already moved to (1,2), so replaying the offset (0,1) ends in row 3. The
  // replayed move is not added to the macro.
  EXPECT_TRUE(numbers.RunMacro());
  EXPECT_FALSE(numbers.isRecording());
  EXPECT_EQ(numbers.row(), 3);
  EXPECT_EQ(numbers.macroSteps(), std::vector<MacroStep>{move(0, 1)});
}

TEST_F(GridMacro, StartDropsTheOldMacroAndDestroyLeavesNone) {
  numbers.StartMacro();
  numbers.setCurrentCell(2, 1);
  numbers.StartMacro();
  EXPECT_TRUE(numbers.macroSteps().empty());
  numbers.setCurrentCell(3, 1);
  // Ends the recording and drops its steps as well, so the later RunMacro has nothing to replay,
  // returns false and leaves the current cell alone.
  numbers.DestroyFlagMacro();
  EXPECT_FALSE(numbers.isRecording());
  EXPECT_FALSE(numbers.hasMacro());
  numbers.setCurrentCell(4, 1);
  EXPECT_FALSE(numbers.RunMacro());
  EXPECT_EQ(numbers.col(), 4);
}

TEST_F(GridMacro, ShrinkingUnderTheCurrentCellRecordsAMove) {
  numbers.setCurrentCell(10, 1);
  numbers.StartMacro();
  // Six columns leave column 5 as the last possible one, so the current cell goes from 10 to 5 and
  // the recording takes this as a move of -5.
  numbers.setColCount(6);
  EXPECT_EQ(numbers.macroSteps(), std::vector<MacroStep>{move(-5, 0)});
}

TEST_F(GridMacro, ReplayStopsAtTheFirstColumnAndAtTheSizeBound) {
  numbers.setCurrentCell(6, 1);
  numbers.StartMacro();
  numbers.setCurrentCell(1, 1);
  numbers.FinishMacro();
  numbers.setCurrentCell(2, 1);
  // The offset is -5, and 2 - 5 = -3 is cut to column 1. The replay still counts as successful.
  EXPECT_TRUE(numbers.RunMacro());
  EXPECT_EQ(numbers.col(), 1) << "a move before column 1 stops at it";

  numbers.StartMacro();
  numbers.setCurrentCell(2, 1);
  numbers.FinishMacro();
  numbers.setColCount(kMaxCount);
  numbers.setCurrentCell(kMaxCount - 1, 1);
  // One more step to the right would need kMaxCount + 1 columns. Unlike the left edge, this limit
  // makes the replay fail with size and position unchanged.
  EXPECT_FALSE(numbers.RunMacro());
  EXPECT_EQ(numbers.colCount(), kMaxCount);
  EXPECT_EQ(numbers.col(), kMaxCount - 1);
}

TEST_F(GridMacro, ReplayedMovesCheckTheTable) {
  numbers.StartMacro();
  numbers.setCurrentCell(2, 1);
  numbers.FinishMacro();
  numbers.setCell(5, 5, "oops");
  // A replayed move checks cells just as a manual one does. The bad cell is emptied and reported,
  // yet the replay itself succeeds.
  EXPECT_TRUE(numbers.RunMacro());
  EXPECT_EQ(numbers.cell(5, 5), "");
  EXPECT_EQ(numbers.messages.size(), 1u);
}

}  // namespace
}  // namespace gridkit
