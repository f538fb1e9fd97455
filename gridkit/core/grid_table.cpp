/*
 * Holds the table state and does the follow-up work a change calls for. Setters of size, position
 * or text store the new value first and then call housekeep, which compares counts and position
 * with those it last saw and runs hooks, checks and titles from the difference. Texts written
 * through writeCell queue in unchecked_ until a move of the current cell has them checked. Open
 * fills the store directly, column by column, and marks the whole table unchecked instead.
 */
#include "gridkit/core/grid_table.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "gridkit/core/cell_language.h"
#include "gridkit/core/cp1251.h"
#include "platform/files/safe_replace.h"

namespace gridkit {
namespace {

// Budget of a file load, so that a file from anywhere cannot exhaust memory.
constexpr std::size_t kMaxLoadedCells = 10'000'000;          // non-empty cells
constexpr std::size_t kMaxLoadedBytes = 256u * 1024 * 1024;  // their text bytes

int32_t clampCount(int32_t n, int32_t low) {
  return std::clamp(n, low, kMaxCount);
}

// Reads a text file line by line. A line ends with CR LF, LF or a lone CR; the
// last line may lack its end.
class LineReader {
 public:
  enum Status { kLine, kEnd, kFault };

  explicit LineReader(std::FILE* file) : file_(file), buffer_(1 << 16) {}

  Status next(std::string& line) {
    line.clear();
    // Tells a last line without an end from the end of the file: "ab" gives kLine and then kEnd,
    // and so does "ab\n", with no extra empty line.
    bool started = false;
    for (;;) {
      if (pos_ == len_) {
        if (!fill()) return fault_ ? kFault : (started ? kLine : kEnd);
      }
      const char* begin = buffer_.data() + pos_;
      const char* end = buffer_.data() + len_;
      const char* p = begin;
      while (p != end && *p != '\n' && *p != '\r')
        ++p;
      line.append(begin, p);
      started = true;
      if (line.size() > GridTable::kMaxLineBytes) return kFault;
      pos_ = static_cast<std::size_t>(p - buffer_.data());
      if (p == end) continue;
      ++pos_;
      if (*p == '\r') {
        // A CR may be the last byte of the buffer with its LF still in the file, so more is read
        // before looking. Otherwise that LF would come back as an empty line and shift the later
        // cells by one row.
        if (pos_ == len_ && !fill()) return fault_ ? kFault : kLine;
        if (buffer_[pos_] == '\n') ++pos_;
      }
      return kLine;
    }
  }

 private:
  bool fill() {
    pos_ = 0;
    len_ = std::fread(buffer_.data(), 1, buffer_.size(), file_);
    if (len_ == 0 && std::ferror(file_)) fault_ = true;
    return len_ != 0;
  }

  std::FILE* file_;
  std::vector<char> buffer_;
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool fault_ = false;
};

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

bool parseCount(std::string line, int32_t& value) {
  const auto first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  const auto last = line.find_last_not_of(" \t");
  return parseInt32(std::string_view(line).substr(first, last - first + 1), value);
}

}  // namespace

// No titles are written here, as their texts come from virtual methods that a base constructor
// cannot reach in the derived class. The first housekeep finds cell (0,0) empty and writes them.
GridTable::GridTable(int32_t cols, int32_t rows)
    : colCount_(clampCount(cols, kMinCount)),
      rowCount_(clampCount(rows, kMinCount)),
      lastColCount_(colCount_),
      lastRowCount_(rowCount_) {}

// ---- Size and current cell -------------------------------------------------

void GridTable::placeSize(int32_t cols, int32_t rows) {
  cols = clampCount(cols, 1);
  rows = clampCount(rows, 1);
  if (cols == colCount_ && rows == rowCount_) return;
  colCount_ = cols;
  rowCount_ = rows;
  if (callbacks_.sizeChanged) callbacks_.sizeChanged();
  placeCurrent(col_, row_);
  clampSelection();
}

void GridTable::placeCurrent(int32_t col, int32_t row) {
  // The max must be applied last: with a count of 1 the upper bound is 0, which it lifts to 1.
  // std::clamp would be given a low bound above the high one.
  col = std::max(1, std::min(col, colCount_ - 1));
  row = std::max(1, std::min(row, rowCount_ - 1));
  if (col == col_ && row == row_) return;
  col_ = col;
  row_ = row;
  if (callbacks_.currentChanged) callbacks_.currentChanged();
}

void GridTable::setColCount(int32_t count) {
  setSize(count, rowCount_);
}
void GridTable::setRowCount(int32_t count) {
  setSize(colCount_, count);
}

void GridTable::setSize(int32_t cols, int32_t rows) {
  placeSize(std::max(cols, kMinCount), std::max(rows, kMinCount));
  housekeep();
}

void GridTable::setCurrentCell(int32_t col, int32_t row) {
  placeCurrent(col, row);
  housekeep();
}

void GridTable::clampSelection() {
  setSelection(selection_);
}

void GridTable::setSelection(const GridRect& rect) {
  GridRect r = rect;
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  const int32_t maxCol = std::max(1, colCount_ - 1);
  const int32_t maxRow = std::max(1, rowCount_ - 1);
  r.left = std::clamp(r.left, 1, maxCol);
  r.right = std::clamp(r.right, 1, maxCol);
  r.top = std::clamp(r.top, 1, maxRow);
  r.bottom = std::clamp(r.bottom, 1, maxRow);
  if (r == selection_) return;
  selection_ = r;
  if (callbacks_.selectionChanged) callbacks_.selectionChanged();
}

// ---- Cells -----------------------------------------------------------------

void GridTable::setCell(int32_t col, int32_t row, std::string text) {
  writeCell(col, row, std::move(text));
  housekeep();
}

void GridTable::writeCell(int32_t col, int32_t row, std::string text) {
  // An unchanged text stops here, so a cell already found good is not queued again and no callback
  // goes out.
  if (store_.get(col, row) == text) return;
  const bool filled = !text.empty();
  store_.set(col, row, std::move(text));
  if (col >= 1 && row >= 1) {
    // An emptied cell is dropped from the unchecked ones when they are next
    // sorted out.
    if (!allUnchecked_ && filled) {
      unchecked_.push_back({col, row});
      // Waiting for the list to double keeps the sorting cheap per write: from an empty list the
      // 8193rd entry triggers it, and when 5000 cells remain, the 10001st.
      if (unchecked_.size() > 2 * std::max<std::size_t>(uncheckedCompacted_, 4096))
        compactUnchecked();
    }
  } else if (!writingTitles_) {
    // A title cell written from outside: write the titles in full next time.
    titleCols_ = 0;
    // Only the record of written titles is dropped. titleDirty_ is untouched, so the rewriting
    // waits for ShowTitle or for something that sets the flag, such as a change of size.
    titleRows_ = 0;
  }
  if (!bulkWrite_ && callbacks_.cellChanged) callbacks_.cellChanged(col, row);
}

void GridTable::showMessage(const std::string& text) const {
  if (messageHandler_) messageHandler_(text);
}

// ---- Checks ----------------------------------------------------------------

void GridTable::forgetChecks() {
  allUnchecked_ = true;
  unchecked_.clear();
  uncheckedCompacted_ = 0;
}

void GridTable::compactUnchecked() {
  std::sort(unchecked_.begin(), unchecked_.end());
  unchecked_.erase(std::unique(unchecked_.begin(), unchecked_.end()), unchecked_.end());
  std::erase_if(unchecked_,
                [this](const auto& cell) { return !store_.has(cell.first, cell.second); });
  uncheckedCompacted_ = unchecked_.size();
}

void GridTable::checkAll() {
  const int32_t cols = colCount_;
  const int32_t rows = rowCount_;
  // Cells are gathered first and checked afterwards, since checkCell may write cells and so change
  // the store or the list that the loops below walk.
  std::vector<std::pair<int32_t, int32_t>> due;
  if (allUnchecked_) {
    allUnchecked_ = false;
    unchecked_.clear();
    store_.forEach([&](int32_t c, int32_t r, std::string_view) {
      if (c < 1 || r < 1) return;
      if (c <= cols && r <= rows)
        due.push_back({c, r});
      else
        unchecked_.push_back({c, r});
    });
    uncheckedCompacted_ = unchecked_.size();
  } else {
    // In order of column, then row; the cells outside the table stay
    // unchecked.
    compactUnchecked();
    std::vector<std::pair<int32_t, int32_t>> outside;
    for (const auto& cell : unchecked_) {
      if (cell.first <= cols && cell.second <= rows)
        due.push_back(cell);
      else
        outside.push_back(cell);
    }
    unchecked_ = std::move(outside);
    uncheckedCompacted_ = unchecked_.size();
  }
  for (const auto& [c, r] : due)
    if (store_.has(c, r)) checkCell(c, r);
}

// ---- Titles and housekeeping -------------------------------------------------

void GridTable::ShowTitle() {
  writeTitles(true);
}

void GridTable::writeTitles(bool all) {
  if (all) {
    titleCols_ = 0;
    titleRows_ = 0;
  }
  writingTitles_ = true;
  writeCell(0, 0, cornerTitle());
  // A table that grew from 5 to 8 columns writes titles 6, 7 and 8 only. One that shrank writes
  // none, and its old titles stay in the store.
  for (int32_t c = titleCols_ + 1; c <= colCount_; ++c)
    writeCell(c, 0, colTitle(c));
  for (int32_t r = titleRows_ + 1; r <= rowCount_; ++r)
    writeCell(0, r, formatInt32(r));
  writingTitles_ = false;
  titleCols_ = std::max(titleCols_, colCount_);
  titleRows_ = std::max(titleRows_, rowCount_);
  titleDirty_ = false;
}

void GridTable::housekeep() {
  // A hook or check that calls a public setter ends up here again. The inner call returns at once,
  // and its change is left to the later steps of this pass or to the next one.
  if (inHousekeep_) return;
  inHousekeep_ = true;
  // A new table, or one whose corner title was emptied.
  if (store_.get(0, 0).empty()) {
    freshTableHook();
    titleDirty_ = true;
    titleCols_ = 0;
    titleRows_ = 0;
    // Counts and position are taken as already seen, after the hook has run, so what happened
    // before is not reported as a size change or a move.
    lastColCount_ = colCount_;
    lastRowCount_ = rowCount_;
    lastCol_ = col_;
    lastRow_ = row_;
  }
  // At least one title and one data column and row.
  if (colCount_ < kMinCount || rowCount_ < kMinCount)
    placeSize(std::max(colCount_, kMinCount), std::max(rowCount_, kMinCount));
  if (colCount_ != lastColCount_ || rowCount_ != lastRowCount_) {
    titleDirty_ = true;
    lastColCount_ = colCount_;
    lastRowCount_ = rowCount_;
    sizeChangedHook();
  }
  if (col_ != lastCol_ || row_ != lastRow_) {
    const int32_t dCol = col_ - lastCol_;  // both within 1 .. kMaxCount
    const int32_t dRow = row_ - lastRow_;
    // Stored before the hook runs, so a move made by the hook or the checks still differs from
    // these values and is noticed by the next housekeeping.
    lastCol_ = col_;
    lastRow_ = row_;
    currentMoved(dCol, dRow);
    checkAll();
  }
  if (titleDirty_) writeTitles(false);
  inHousekeep_ = false;
}

// ---- Files -------------------------------------------------------------------

std::string GridTable::saveFileName(const std::string& fileName) const {
  const char* ext = fileExtension();
  if (fileName.find(ext) == std::string::npos) return fileName + ext;
  return fileName;
}

bool GridTable::Open(const std::string& fileName) {
  std::error_code ec;
  if (fileName.empty() || !std::filesystem::exists(fileName, ec)) {
    showMessage(msg::kFileMissing);
    return false;
  }
  std::unique_ptr<std::FILE, FileCloser> file;
  // Only a regular file: a directory fails, and a pipe or a device could block
  // or never end.
  if (std::filesystem::is_regular_file(fileName, ec))
    file.reset(std::fopen(fileName.c_str(), "rb"));
  if (!file) {
    showMessage(msg::kOpenFailed);
    return false;
  }

  LineReader reader(file.get());
  std::string line;
  bool ok = true;
  bool cellsTouched = false;
  int32_t count = 0;

  // Counts: a line that is not an integer, or a count beyond the bound, is a
  // fault; the grid takes a count below 1 as 1.
  auto readCount = [&](int32_t& out) {
    // At the end of the file the line is left empty, which parseCount refuses, so a file without
    // both counts is a fault too.
    if (reader.next(line) == LineReader::kFault || !parseCount(line, count) || count > kMaxCount)
      return false;
    out = std::max(count, 1);
    return true;
  };
  int32_t cols = colCount_;
  int32_t rows = rowCount_;
  if (!readCount(cols)) {
    ok = false;
  } else {
    placeSize(cols, rowCount_);
    if (!readCount(rows)) {
      ok = false;
    } else {
      placeSize(colCount_, rows);
    }
  }

  if (ok) {
    // The texts below go to the store without writeCell and so never reach unchecked_. The flag
    // set here makes the next check cover them.
    forgetChecks();
    bulkWrite_ = true;
    cellsTouched = true;
    std::size_t cells = 0;
    std::size_t bytes = 0;
    bool atEnd = false;
    for (int32_t c = 1; c <= colCount_ && ok; ++c) {
      if (atEnd) {
        // The file ended while the previous column was read, so this column and the later ones are
        // emptied in one step.
        store_.clearRect(c, 1, colCount_, rowCount_);
        break;
      }
      CellStore::Column column;
      int32_t r = 1;
      // On a fault r is the first row not taken over, which limits the replaced range: a fault at
      // row 4 replaces rows 1 to 3 and leaves the old texts from row 4 down.
      for (; r <= rowCount_; ++r) {
        const LineReader::Status status = reader.next(line);
        if (status == LineReader::kFault) {
          ok = false;
          break;
        }
        if (status == LineReader::kEnd) {
          atEnd = true;
          break;
        }
        // An empty line uses up its row but adds no entry, as a column may hold no empty text. The
        // old cell goes when the range is replaced.
        if (line.empty()) continue;
        bytes += line.size();
        if (++cells > kMaxLoadedCells || bytes > kMaxLoadedBytes) {
          ok = false;
          break;
        }
        column.emplace_back(r, cp1251ToUtf8(line));
      }
      // Rows read before a fault keep their new texts; at the end of the file
      // the rest of the column is emptied.
      store_.replaceColumnRange(c, 1, ok ? rowCount_ : r - 1, std::move(column));
    }
    bulkWrite_ = false;
  }
  if (!ok) showMessage(msg::kOpenFailed);
  if (cellsTouched && callbacks_.cellsReset) callbacks_.cellsReset();
  housekeep();
  return ok;
}

bool GridTable::Save(const std::string& fileName, orv::files::ReadOnlyTarget readOnly) {
  orv::files::Replacement file(saveFileName(fileName), readOnly);
  if (!file.begin()) {
    showMessage(msg::kSaveFailed);
    return false;
  }
  std::string chunk;
  bool ok = true;
  auto flush = [&](bool force) {
    if (!force && chunk.size() < (1u << 16)) return;
    if (!file.write(chunk)) ok = false;
    chunk.clear();
  };
  chunk += formatInt32(colCount_) + "\r\n" + formatInt32(rowCount_) + "\r\n";
  for (int32_t c = 1; c <= colCount_ && ok; ++c) {
    const CellStore::Column* column = store_.column(c);
    // Moves through the sorted entries in step with r, so no row needs a search. Entries above row
    // 1, such as the title, are skipped first.
    std::size_t at = 0;
    if (column)
      while (at < column->size() && (*column)[at].row < 1)
        ++at;
    for (int32_t r = 1; r <= rowCount_; ++r) {
      if (column && at < column->size() && (*column)[at].row == r) {
        std::string bytes = utf8ToCp1251((*column)[at].text());
        // A line break inside a cell would split it into two lines of the file.
        std::replace(bytes.begin(), bytes.end(), '\r', ' ');
        std::replace(bytes.begin(), bytes.end(), '\n', ' ');
        chunk += bytes;
        ++at;
      }
      // Empty cells get a line too, because Open knows a cell only by the position of its line:
      // counts of 3 and 2 give two count lines and six cell lines.
      chunk += "\r\n";
      flush(false);
    }
  }
  flush(true);
  if (!file.commit()) ok = false;
  if (!ok) showMessage(msg::kSaveFailed);
  return ok;
}

}  // namespace gridkit
