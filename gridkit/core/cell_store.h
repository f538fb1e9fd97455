// Sparse store of cell texts for the grid tables.
//
// The store maps (column, row) to a text and knows nothing about the size of
// the table it belongs to: a cell outside the visible range keeps its text, and
// a cell never written reads as the empty text. Only non-empty cells take
// memory (about 40 bytes each; texts up to 15 bytes need no extra allocation),
// so a table of a million numbers stays small and a table whose counts are
// large but whose cells are mostly empty costs almost nothing.
//
// Cells are kept per column, each column sorted by row, which makes the
// natural iteration order column by column, top to bottom: the order of the
// table files and of the table checks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace gridkit {

class CellStore {
 public:
  struct Entry {
    int32_t row;
    std::string text;  // never empty inside the store
  };
  using Column = std::vector<Entry>;  // sorted by row

  // The text of a cell; the empty text when the cell was never written or was
  // emptied. The reference stays valid until the next change of the store.
  const std::string& get(int32_t col, int32_t row) const;
  bool has(int32_t col, int32_t row) const { return !get(col, row).empty(); }

  // Writes a cell. Writing the empty text removes the cell.
  void set(int32_t col, int32_t row, std::string text);

  // Removes every cell with left <= col <= right and top <= row <= bottom.
  void clearRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
  void clear();

  // Replaces the cells of column `col` with rows top..bottom by `entries`,
  // which must be sorted by row, lie within top..bottom and hold no empty
  // text. Used by the file loader to fill a column in one pass.
  void replaceColumnRange(int32_t col, int32_t top, int32_t bottom, Column entries);

  // Number of non-empty cells.
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  // Visits every non-empty cell column by column, top to bottom:
  // f(int32_t col, int32_t row, const std::string& text). f must not change
  // the store.
  template <class F>
  void forEach(F&& f) const {
    for (const auto& [col, column] : columns_)
      for (const Entry& e : column)
        f(col, e.row, e.text);
  }

  // Visits the non-empty cells with left <= col <= right and
  // top <= row <= bottom, column by column, top to bottom. The cost is in the
  // number of columns touched and cells visited, never in the rectangle's area.
  template <class F>
  void forEachIn(int32_t left, int32_t top, int32_t right, int32_t bottom, F&& f) const {
    for (auto it = columns_.lower_bound(left); it != columns_.end() && it->first <= right; ++it) {
      const Column& column = it->second;
      for (auto e = lowerRow(column, top); e != column.end() && e->row <= bottom; ++e)
        f(it->first, e->row, e->text);
    }
  }

  // The non-empty cells of one column, sorted by row (nullptr when none).
  const Column* column(int32_t col) const;

 private:
  static Column::const_iterator lowerRow(const Column& column, int32_t row);
  std::map<int32_t, Column> columns_;
  std::size_t count_ = 0;
};

}  // namespace gridkit
