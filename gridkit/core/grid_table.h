// Common state of the two grid tables, without any window library.
//
// A GridTable is what a string grid holds, as plain C++: the counts, the
// current cell, the selected range, and a sparse cell store. It also does the
// housekeeping a grid does on a change of size and of the current cell (titles,
// the check of the table, and, in the number table, the recording of moves),
// and reads and writes the table files. A widget shows the table and forwards
// the user's actions to it; it never keeps cell texts of its own.
//
// Conventions
// - Column 0 and row 0 are the fixed title column and row. colCount() and
//   rowCount() count them, so the cells the user sees are columns
//   1 .. colCount()-1 and rows 1 .. rowCount()-1.
// - The cell store does not depend on the size: a cell outside the visible
//   range keeps its text. The title texts are cells too (column 0, row 0).
// - The table loops (checks, files, titles) run over columns 1 .. colCount()
//   and rows 1 .. rowCount(): one column and one row beyond the visible ones.
// - Counts are kept between kMinCount and kMaxCount. The current cell is kept
//   on a visible non-title cell: 1 <= col() < colCount(), 1 <= row() < rowCount().
// - Every message is produced here as finished UTF-8 text and handed to the
//   message handler; the widget shows it as a modal error box with one OK
//   button. Without a handler, messages are dropped.
// - Change callbacks tell the widget what to repaint. They are called after
//   the change; a callback must not change the table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gridkit/core/cell_store.h"
#include "platform/files/safe_replace.h"

namespace gridkit {

// Counts of a table, title column and row included. A count below kMinCount
// is raised to it (one title and one data column or row); a file whose counts
// exceed kMaxCount is refused.
inline constexpr int32_t kMinCount = 2;
inline constexpr int32_t kMaxCount = 10000;

// A rectangle of cells, corners included.
struct GridRect {
  int32_t left = 1;
  int32_t top = 1;
  int32_t right = 1;
  int32_t bottom = 1;
  friend bool operator==(const GridRect&, const GridRect&) = default;
};

class GridTable {
 public:
  using MessageHandler = std::function<void(const std::string& text)>;

  // What changed, for the widget.
  struct Callbacks {
    std::function<void(int32_t col, int32_t row)> cellChanged;  // one cell's text
    std::function<void()> cellsReset;                           // many cells at once (file loaded)
    std::function<void()> sizeChanged;                          // colCount() or rowCount()
    std::function<void()> currentChanged;                       // col() or row()
    std::function<void()> selectionChanged;                     // selection()
  };

  GridTable(const GridTable&) = delete;
  GridTable& operator=(const GridTable&) = delete;
  virtual ~GridTable() = default;

  // ---- Size ----
  int32_t colCount() const { return colCount_; }
  int32_t rowCount() const { return rowCount_; }
  // Sets a count (clamped to kMinCount .. kMaxCount). The titles are written
  // again; a current cell that no longer lies inside moves onto the last
  // column or row, which counts as a move of the current cell (check, and in
  // the number table a recorded move).
  void setColCount(int32_t count);
  void setRowCount(int32_t count);
  void setSize(int32_t cols, int32_t rows);
  static constexpr int32_t fixedCols() { return 1; }
  static constexpr int32_t fixedRows() { return 1; }

  // ---- Current cell ----
  int32_t col() const { return col_; }
  int32_t row() const { return row_; }
  // Moves the current cell (clamped onto the visible data cells). A change
  // runs the table check (which shows a message for and empties every bad
  // cell) and, in a number table that records a macro, appends one move step.
  // Call it once per change of the current cell, after the editor's text has
  // been stored with setCell.
  void setCurrentCell(int32_t col, int32_t row);
  void setCol(int32_t col) { setCurrentCell(col, row_); }
  void setRow(int32_t row) { setCurrentCell(col_, row); }

  // ---- Selected range ----
  // Kept for the widget (range selection); the logic does not use it. It is
  // clamped onto the visible data cells when the size changes.
  GridRect selection() const { return selection_; }
  void setSelection(const GridRect& rect);

  // ---- Cells ----
  // Text of any cell, titles included; the empty text for a cell never written.
  // The view stays valid until the next change of a cell (see CellStore).
  std::string_view cell(int32_t col, int32_t row) const { return store_.get(col, row); }
  // Writes a cell (UTF-8). Nothing is checked here: the check runs when the
  // current cell moves. Writing the empty text empties the cell.
  void setCell(int32_t col, int32_t row, std::string text);
  const CellStore& cells() const { return store_; }

  // ---- Titles ----
  // Writes the title row and column: cell (0,0), cells (1..colCount(), 0) and
  // cells (0, 1..rowCount()); see the derived classes for the texts. Runs by
  // itself after a change of size.
  void ShowTitle();

  // ---- Files ----
  // Loads the table from a file (the name is used unchanged): line 1 colCount,
  // line 2 rowCount, then colCount x rowCount cell lines, column by column,
  // rows 1 .. rowCount within a column; Windows-1251, lines ended by CR LF
  // (a bare LF is accepted). Lines that run out early leave the remaining
  // cells empty. The loaded texts are not checked; the next move of the
  // current cell does that. Messages: kFileMissing when no such file exists;
  // kOpenFailed on a read fault, a count line that is not an integer, a count
  // above kMaxCount, or a line longer than kMaxLineBytes. Counts and cells set
  // before a fault keep their new values. Returns true when the file was read
  // to the end of the table without a fault.
  bool Open(const std::string& fileName);
  // Writes the table in the same format by the safe replace of
  // platform/files/safe_replace.h: a temporary file in the same folder,
  // synced and renamed over the old one, whose permissions it keeps.
  // fileExtension() is appended when the name does not contain it
  // (case-sensitive, anywhere). Message kSaveFailed on any fault. Returns
  // true on success.
  // A read-only file is replaced only with ReadOnlyTarget::Replace (the user
  // agreed); a pipe or a device never.
  bool Save(const std::string& fileName,
            orv::files::ReadOnlyTarget readOnly = orv::files::ReadOnlyTarget::Refuse);
  // ".ope" or ".num".
  virtual const char* fileExtension() const = 0;
  // The name Save writes to for a given name.
  std::string saveFileName(const std::string& fileName) const;

  // Longest line accepted from a table file, in bytes (CR LF excluded).
  static constexpr std::size_t kMaxLineBytes = 1 << 20;

  // ---- Hooks for the widget ----
  void setMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }
  void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

 protected:
  GridTable(int32_t cols, int32_t rows);

  // Shows a message through the handler.
  void showMessage(const std::string& text) const;

  // Title texts: cell (0,0), and cell (col, 0) for col >= 1. The row titles
  // are the row numbers.
  virtual std::string cornerTitle() const = 0;
  virtual std::string colTitle(int32_t col) const = 0;

  // Checks one non-empty cell of the loop range; shows its message and empties
  // it when it is bad. Returns true when the cell is good.
  virtual bool checkCell(int32_t col, int32_t row) = 0;
  // Called when the current cell moved by (dCol, dRow), before the check.
  virtual void currentMoved(int32_t dCol, int32_t dRow) {
    (void)dCol;
    (void)dRow;
  }
  // Called when the counts changed, before the titles are written.
  virtual void sizeChangedHook() {}
  // Called when cell (0,0) is found empty: a new table (or its title was
  // emptied); derived classes reset their own state.
  virtual void freshTableHook() {}

  // Runs checkCell, column by column and top to bottom, on every non-empty
  // cell of columns 1..colCount() and rows 1..rowCount() that may be bad:
  // cells already found good and not written since are skipped, so a move of
  // the current cell costs only the cells changed since the last check.
  void checkAll();
  // Forgets which cells were found good (the rule of goodness changed).
  void forgetChecks();

  // The paint housekeeping: raises counts below kMinCount, notices a change of
  // size (titles) and of the current cell (currentMoved, then checkAll), and
  // writes the titles when due. Every public change ends with it.
  void housekeep();
  void setTitleDirty() { titleDirty_ = true; }

  // Writes a cell and tells the widget; every change of a text goes through it.
  void writeCell(int32_t col, int32_t row, std::string text);
  // Moves the current cell without the housekeeping (clamped).
  void placeCurrent(int32_t col, int32_t row);
  // Sets counts without the housekeeping (clamped to 1 .. kMaxCount).
  void placeSize(int32_t cols, int32_t rows);

 private:
  // Sorts the unchecked cells, drops the repeats and the cells emptied since.
  void compactUnchecked();
  void clampSelection();
  void writeTitles(bool all);

  CellStore store_;
  int32_t colCount_;
  int32_t rowCount_;
  int32_t col_ = 1;
  int32_t row_ = 1;
  GridRect selection_;
  bool titleDirty_ = true;
  int32_t lastColCount_;
  int32_t lastRowCount_;
  int32_t lastCol_ = 1;
  int32_t lastRow_ = 1;
  bool inHousekeep_ = false;
  // Titles known to stand in cells (1..titleCols_, 0) and (0, 1..titleRows_),
  // so that a growing table writes only the new ones.
  int32_t titleCols_ = 0;
  int32_t titleRows_ = 0;
  bool writingTitles_ = false;
  // Cells written since they were last found good (col >= 1, row >= 1 only),
  // in the order written: 8 bytes a cell where a set node took 48. Cells
  // written twice and cells emptied since are sorted out by
  // compactUnchecked(), when the checks run and whenever the list has
  // doubled since it last was.
  std::vector<std::pair<int32_t, int32_t>> unchecked_;
  std::size_t uncheckedCompacted_ = 0;
  // When set, every non-empty cell counts as unchecked (after a file load).
  bool allUnchecked_ = false;
  bool bulkWrite_ = false;  // file load: one cellsReset instead of cellChanged
  MessageHandler messageHandler_;
  Callbacks callbacks_;
};

}  // namespace gridkit
