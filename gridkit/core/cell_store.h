// Sparse store of cell texts for the grid tables.
//
// The store maps (column, row) to a text and knows nothing about the size of
// the table it belongs to: a cell outside the visible range keeps its text, and
// a cell never written reads as the empty text. Only non-empty cells take
// memory, 16 bytes each in their column (a text of up to 11 bytes, which every
// 32-bit number and the usual operation cells are, sits in those 16 bytes; a
// longer one takes a heap block of its own in addition), so a table of a
// million numbers stays small and a table whose counts are large but whose
// cells are mostly empty costs almost nothing.
//
// Texts are byte strings of any length and any bytes, NUL included; the store
// gives back exactly the bytes written.
//
// Cells are kept per column, each column sorted by row, which makes the
// natural iteration order column by column, top to bottom: the order of the
// table files and of the table checks.
//
// Every text the store hands out is a std::string_view into the store: it
// stays valid until the next change of the store (any set, clearRect, clear
// or replaceColumnRange), and must be copied to be kept longer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace gridkit {

class CellStore {
 public:
  // One cell of a column: its row and its text, in 16 bytes. A text of up to
  // kShortBytes bytes is held in the entry; a longer one in a heap block the
  // entry owns. Copying copies the text; a moved-from entry holds the empty
  // text.
  class Entry {
   public:
    static constexpr std::size_t kShortBytes = 11;

    Entry(int32_t row, std::string_view text) : row(row) { assign(text); }
    Entry(const Entry& other) : row(other.row) { assign(other.text()); }
    Entry(Entry&& other) noexcept : row(other.row) { take(other); }
    Entry& operator=(const Entry& other);
    Entry& operator=(Entry&& other) noexcept;
    ~Entry() { release(); }

    std::string_view text() const {
      if (bytes_[0] != kLong) return {reinterpret_cast<const char*>(bytes_ + 1), bytes_[0]};
      const char* block = longBlock();
      std::size_t size;
      std::memcpy(&size, block, sizeof size);
      return {block + sizeof size, size};
    }
    // Replaces the text; `text` may be a view of this entry's own text.
    void setText(std::string_view text);

    int32_t row;

   private:
    // bytes_[0]: the length of a short text, which follows it, or kLong; then
    // the block's address at bytes_ + kBlockAt. A block is the text's length
    // (std::size_t) followed by its bytes.
    static constexpr unsigned char kLong = 0xFF;
    static constexpr std::size_t kBlockAt = 4;

    char* longBlock() const {
      char* block;
      std::memcpy(&block, bytes_ + kBlockAt, sizeof block);
      return block;
    }
    // Sets the text of an entry that holds no block. The long case is kept
    // out of line, so that the short one stays a few moves.
    void assign(std::string_view text);
    [[gnu::noinline]] void assignLong(std::string_view text);
    // Frees the block of a long text, leaving garbage: assign or take next.
    void release() noexcept;
    // Takes the text of `other`, which is left with the empty text.
    void take(Entry& other) noexcept;

    unsigned char bytes_[12];
  };
  using Column = std::vector<Entry>;  // sorted by row

  // The text of a cell; the empty text when the cell was never written or was
  // emptied.
  std::string_view get(int32_t col, int32_t row) const;
  bool has(int32_t col, int32_t row) const { return !get(col, row).empty(); }

  // Writes a cell (the text is copied). Writing the empty text removes the
  // cell.
  void set(int32_t col, int32_t row, std::string_view text);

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
  // f(int32_t col, int32_t row, std::string_view text). f must not change
  // the store.
  template <class F>
  void forEach(F&& f) const {
    for (const auto& [col, column] : columns_)
      for (const Entry& e : column)
        f(col, e.row, e.text());
  }

  // Visits the non-empty cells with left <= col <= right and
  // top <= row <= bottom, column by column, top to bottom. The cost is in the
  // number of columns touched and cells visited, never in the rectangle's area.
  template <class F>
  void forEachIn(int32_t left, int32_t top, int32_t right, int32_t bottom, F&& f) const {
    for (auto it = columns_.lower_bound(left); it != columns_.end() && it->first <= right; ++it) {
      const Column& column = it->second;
      for (auto e = lowerRow(column, top); e != column.end() && e->row <= bottom; ++e)
        f(it->first, e->row, e->text());
    }
  }

  // The non-empty cells of one column, sorted by row (nullptr when none).
  const Column* column(int32_t col) const;

 private:
  static Column::const_iterator lowerRow(const Column& column, int32_t row);
  std::map<int32_t, Column> columns_;
  std::size_t count_ = 0;
};

static_assert(sizeof(CellStore::Entry) == 16);

}  // namespace gridkit
