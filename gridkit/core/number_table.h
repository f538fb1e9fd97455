// The number table: a grid of whole numbers on which the algorithm of a linked
// operation table runs, and the macros.
//
// A cell holds a number when its text is an optionally signed decimal integer
// in the 32-bit range other than -1111111; an empty cell is allowed anywhere.
// Titles: cell (0,0) "Данные", row 0 "1", "2", ... over columns 1 .. colCount(),
// column 0 "1", "2", ... beside rows 1 .. rowCount().
//
// Running the algorithm (RunStep): the operation table is laid over the number
// table with its cell (a,1) on the current cell (the anchor). Template cell
// (i,j) writes number cell (col()+i-1, row()+j-1); a reference with letter code
// L and digit code D reads number cell (col()+L-97, row()+D-49). Template
// cells run row by row, left to right, and each write lands at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gridkit/core/cell_language.h"
#include "gridkit/core/grid_table.h"
#include "gridkit/core/oper_table.h"

namespace gridkit {

// One step of a macro: a move of the current cell or one run of the algorithm.
struct MacroStep {
  enum Kind { kMove, kRun };
  Kind kind = kRun;
  int32_t dCol = 0;  // move only: change of the current column
  int32_t dRow = 0;  // move only: change of the current row
  friend bool operator==(const MacroStep&, const MacroStep&) = default;
};

class NumberTable : public GridTable {
 public:
  // A new table of 12 x 8 (the counts include the title column and row),
  // titles written, no macro.
  explicit NumberTable(int32_t cols = 12, int32_t rows = 8);

  // ---- Properties ----
  // Called first thing in every RunStep, with this table.
  std::function<void(NumberTable& sender)> On_Color_RunStep;
  // The marked cell (framed by the widget); both start at 0. Only stored.
  int32_t insertCellCol = 0;
  int32_t insertCellRow = 0;
  // Draw the operation table over the number table. The widget repaints after
  // SetPreview.
  bool FlagPreview() const { return flagPreview_; }
  void SetPreview(bool value) { flagPreview_ = value; }
  // The linked operation table; not owned. Reset it before that table goes.
  OperTable* TableOperation = nullptr;

  // The overlay: when FlagPreview is set and an operation table is linked,
  // template cell (i,j), i = 1 .. op colCount(), j = 1 .. op rowCount(), is
  // drawn over number cell (col()+i-1, row()+j): column a over the current
  // column, row 1 over the row below the current cell. Gives the template cell
  // drawn over number cell (numCol, numRow), or false when none is.
  bool overlayCell(int32_t numCol, int32_t numRow, int32_t& opCol, int32_t& opRow) const;

  // ---- Checks ----
  // True when cell (ACol, ARow) is empty or holds a number; otherwise shows
  // "Ошибка!!!\nВ ячейке [ACol,ARow] должно быть число!", empties the cell and
  // gives false.
  bool CheckChislo(int32_t ACol, int32_t ARow);
  // CheckChislo on every cell of columns 1 .. colCount(), rows 1 .. rowCount(),
  // column by column, top to bottom, without stopping at the first fault. Runs
  // by itself whenever the current cell moves.
  void CheckTable() { checkAll(); }
  // Whether a text holds a number (the test of CheckChislo, no message).
  static bool isNumber(std::string_view text, int32_t* value = nullptr);

  // ---- The algorithm ----
  // Applies the algorithm of TableOperation once around the current cell.
  // False: no operation table is linked (nothing else happens, no message), or
  // the run stopped on a reported fault (its messages shown; cells written
  // before it keep their new values). True: the run went to the end, or stopped
  // without a message on a reference to a negative column or row or on a
  // quotient that does not fit in 32 bits (-2147483648 div -1). Only a run that
  // goes to the end is recorded in a macro being recorded.
  bool RunStep();

  // ---- Macros ----
  // Starts recording a new macro (an earlier one is dropped).
  void StartMacro();
  // Stops recording and keeps the macro.
  void FinishMacro() { recording_ = false; }
  // Ends a recording under way, then replays the macro from the current cell:
  // a move step moves the current cell by (dCol, dRow), adding columns to the
  // right and rows below as needed (a move before column 1 or row 1 stops at
  // it); a run step runs the algorithm and a false result stops the replay.
  // A move that would need more than kMaxCount columns or rows stops the
  // replay. Returns false when the replay stopped early or there is no macro.
  bool RunMacro();
  // Stops recording and drops the macro: afterwards there is no macro.
  void DestroyFlagMacro();

  bool isRecording() const { return recording_; }
  bool hasMacro() const { return macro_.has_value(); }
  // The recorded steps (empty when there is no macro).
  const std::vector<MacroStep>& macroSteps() const;

  const char* fileExtension() const override { return ".num"; }

 protected:
  std::string cornerTitle() const override;
  std::string colTitle(int32_t col) const override;
  bool checkCell(int32_t col, int32_t row) override { return CheckChislo(col, row); }
  void currentMoved(int32_t dCol, int32_t dRow) override;
  void freshTableHook() override;

 private:
  bool flagPreview_ = false;
  bool recording_ = false;
  std::optional<std::vector<MacroStep>> macro_;
};

}  // namespace gridkit
