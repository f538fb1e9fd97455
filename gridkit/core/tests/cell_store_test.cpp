/*
 * Tests CellStore, which maps (column, row) positions to texts, through single reads and writes,
 * range visits, range changes and copies. visitIn and visitAll turn a store into a plain list, so
 * that one comparison covers positions, texts and visiting order together. The later tests are
 * driven by tables of texts and of range changes, and the last one compares a long random run with
 * a std::map. Each test builds its own stores, so the order of the tests does not matter.
 */
#include "gridkit/core/cell_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace gridkit {
namespace {

using Visit = std::vector<std::tuple<int, int, std::string>>;

// The bounds are left, top, right, bottom, all inclusive. Each text is copied into the list, so
// the result stays valid when the store changes afterwards.
Visit visitIn(const CellStore& s, int l, int t, int r, int b) {
  Visit v;
  s.forEachIn(l, t, r, b, [&](int c, int row, std::string_view x) { v.emplace_back(c, row, x); });
  return v;
}

Visit visitAll(const CellStore& s) {
  Visit v;
  s.forEach([&](int c, int row, std::string_view x) { v.emplace_back(c, row, x); });
  return v;
}

TEST(GridCellStore, UnwrittenCellsReadEmptyAndEmptyTextRemoves) {
  CellStore s;
  EXPECT_EQ(s.get(3, 4), "");
  s.set(3, 4, "x");
  // A negative column and a row near the top of the 32-bit range are as valid as any other
  // position.
  s.set(-5, 2000000000, "far");
  EXPECT_EQ(s.get(3, 4), "x");
  EXPECT_EQ(s.get(-5, 2000000000), "far");
  EXPECT_EQ(s.size(), 2u);
  // Overwriting must not count the cell a second time.
  s.set(3, 4, "y");
  EXPECT_EQ(s.size(), 2u);
  s.set(3, 4, "");
  s.set(9, 9, "");  // never written
  EXPECT_FALSE(s.has(3, 4));
  EXPECT_EQ(s.size(), 1u);
}

// Column 1 reaches both 32-bit limits, where the distance between two rows no longer fits in 32
// bits, and has gaps; column 2 holds the unbroken rows 0 to 9. Lookups have to work in both
// shapes.
TEST(GridCellStore, FindsRowsAtBothEndsOfTheRangeInColumnsWithAndWithoutGaps) {
  constexpr int32_t kLow = std::numeric_limits<int32_t>::min();
  constexpr int32_t kHigh = std::numeric_limits<int32_t>::max();
  const std::vector<int32_t> rows = {kLow, kLow + 1, -1, 0, 1, 2, 3, 7, kHigh - 1, kHigh};
  // Each pair is the first and last row of one gap between the written rows, such as 4 and 6
  // between 3 and 7.
  const std::vector<std::pair<int32_t, int32_t>> absent = {{kLow + 2, -2}, {4, 6}, {8, kHigh - 2}};
  CellStore s;
  for (int32_t r : rows)
    s.set(1, r, std::to_string(r));
  for (int32_t r = 0; r <= 9; ++r)  // no gaps
    s.set(2, r, std::to_string(r));
  for (int32_t r : rows)
    EXPECT_EQ(s.get(1, r), std::to_string(r)) << "row " << r;
  for (const auto& [from, to] : absent)
    for (int32_t r : {from, to})
      EXPECT_FALSE(s.has(1, r)) << "row " << r;
  for (int32_t r = 0; r <= 9; ++r)
    EXPECT_EQ(s.get(2, r), std::to_string(r)) << "row " << r;
  // Rows -1 and 10 lie just outside the unbroken run, the other two as far away as possible.
  for (int32_t r : {kLow, -1, 10, kHigh})
    EXPECT_FALSE(s.has(2, r)) << "row " << r;
  EXPECT_EQ(visitIn(s, 1, -1, 1, 1), (Visit{{1, -1, "-1"}, {1, 0, "0"}, {1, 1, "1"}}));
}

TEST(GridCellStore, VisitsColumnByColumnTopToBottomWhateverTheWriteOrder) {
  CellStore s;
  s.set(2, 5, "c");
  s.set(1, 9, "b");
  s.set(2, 1, "a2");
  s.set(1, 3, "a");
  s.set(2, 3, "b2");
  EXPECT_EQ(visitAll(s),
            (Visit{{1, 3, "a"}, {1, 9, "b"}, {2, 1, "a2"}, {2, 3, "b2"}, {2, 5, "c"}}));
  // Rows 2 to 4 leave out a cell above the range in column 2 and cells below it in both columns.
  EXPECT_EQ(visitIn(s, 1, 2, 2, 4), (Visit{{1, 3, "a"}, {2, 3, "b2"}}));
}

TEST(GridCellStore, ClearRectAndReplaceColumnRange) {
  CellStore s;
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 3; ++r)
      s.set(c, r, std::to_string(c * 10 + r));
  s.clearRect(2, 2, 3, 3);
  // The rectangle takes 2 x 2 of the 9 cells, which leaves 5.
  EXPECT_EQ(s.size(), 5u);
  EXPECT_EQ(s.get(2, 1), "21");
  EXPECT_FALSE(s.has(3, 3));

  CellStore::Column fresh;
  fresh.push_back({2, "new"});
  s.replaceColumnRange(1, 1, 2, std::move(fresh));  // (1,1) goes, (1,2) replaced, (1,3) stays
  EXPECT_EQ(visitIn(s, 1, 1, 1, 10), (Visit{{1, 2, "new"}, {1, 3, "13"}}));
  // Of the 5 cells left, (1,1) goes and (1,2) is only replaced, so 4 remain.
  EXPECT_EQ(s.size(), 4u);
}

// Texts on both sides of the longest text an entry holds in itself
// (CellStore::Entry::kShortBytes), with NUL and high bytes where the length
// or the first byte could be mistaken for something else.
struct TextCase {
  const char* name;
  std::string text;
};

// The list is built once, on first use, and shared by the tests that loop over it. Texts with a
// NUL inside are given an explicit length or joined from parts, because a plain literal would end
// at the NUL.
const std::vector<TextCase>& textCases() {
  static const std::vector<TextCase> cases = {
      {"one digit", "7"},
      {"eleven digits, the longest number", "-2147483648"},
      {"twelve bytes", "Данные"},  // 6 Cyrillic letters, 2 bytes each
      {"an operation", "a1 mod b2"},
      {"NUL inside", std::string("a\0b", 3)},
      {"eleven NULs", std::string(11, '\0')},
      {"twelve NULs", std::string(12, '\0')},
      {"one byte FF", "\xFF"},
      {"eleven bytes FF", std::string(11, '\xFF')},
      {"twelve bytes FF", std::string(12, '\xFF')},
      {"long, NUL in the middle", std::string(300, 'z') + '\0' + "tail"},
      {"one MiB", std::string(1 << 20, 'q')},
  };
  return cases;
}

// Runs all 144 ordered pairs of the 12 texts, so that growing, shrinking and same-length
// overwrites all occur.
TEST(GridCellStore, EveryTextReadsBackExactlyWhateverTheCellHeldBefore) {
  for (const TextCase& before : textCases()) {
    for (const TextCase& after : textCases()) {
      SCOPED_TRACE(std::string(before.name) + " -> " + after.name);
      CellStore s;
      // The neighbours lie directly above and below in the same column, one short and one of 40
      // bytes, and would show it if the overwrite disturbed the cells beside it.
      s.set(4, 9, "above");
      s.set(4, 11, std::string(40, 'b'));
      s.set(4, 10, before.text);
      EXPECT_EQ(s.get(4, 10), before.text);
      s.set(4, 10, after.text);
      EXPECT_EQ(s.get(4, 10), after.text);
      EXPECT_EQ(s.get(4, 9), "above");
      EXPECT_EQ(s.get(4, 11), std::string(40, 'b'));
      EXPECT_EQ(s.size(), 3u);
    }
  }
}

TEST(GridCellStore, EveryLengthUpToThriceTheShortLimitReadsBack) {
  CellStore s;
  for (std::size_t n = 1; n <= 3 * CellStore::Entry::kShortBytes; ++n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
      text += static_cast<char>(0x80 + n * 7 + i);  // no two neighbours alike
    // The mirrored text has the same length but, from two bytes on, a different byte order. Bytes
    // left over from the earlier text would therefore show after the overwrite, which a check of
    // the length alone would miss.
    const std::string reversed(text.rbegin(), text.rend());
    s.set(1, 1, text);
    s.set(1, 2, reversed);
    EXPECT_EQ(s.get(1, 1), text) << n << " bytes";
    s.set(1, 1, reversed);
    EXPECT_EQ(s.get(1, 1), reversed) << n << " bytes, overwritten";
    EXPECT_EQ(s.get(1, 2), reversed) << n << " bytes, the neighbour";
  }
}

// The argument of set may point into the store's own memory, which set may shift or release while
// it makes room. The text must arrive whole all the same.
TEST(GridCellStore, ATextReadFromTheStoreCanBeWrittenBackIntoIt) {
  for (const TextCase& c : textCases()) {
    SCOPED_TRACE(c.name);
    CellStore s;
    s.set(1, 5, c.text);
    s.set(1, 5, s.get(1, 5));  // over itself
    EXPECT_EQ(s.get(1, 5), c.text);
    for (int r = 4; r >= 1; --r)  // each a new first cell of the same column
      s.set(1, r, s.get(1, r + 1));
    s.set(1, 6, s.get(1, 1));  // appended
    for (int r = 1; r <= 6; ++r)
      EXPECT_EQ(s.get(1, r), c.text) << "row " << r;
  }
}

// clearRect and replaceColumnRange on columns whose cells are short and long
// texts by turns. Each case runs on the same 3 x 6 block (columns 1..3, rows
// 1..6, cell (c, r) holding text(c, r)) and gives the cells that must remain
// besides those it writes.
std::string text(int c, int r) {
  // An odd c + r gives the bare number, as "12" for (1,2); an even one adds 20 '#' and a NUL, so
  // (1,1) holds 23 bytes. Neighbours in a column therefore differ in length by turns.
  const std::string base = std::to_string(c * 10 + r);
  return (c + r) % 2 ? base : base + std::string(20, '#') + '\0';
}

struct RangeCase {
  const char* name;
  // A plain function pointer takes only lambdas without captures, which is why those below build
  // their long text themselves instead of using longer.
  void (*change)(CellStore&);
  Visit expected;
};

// Cells in gone are erased before those in added are put in, so a cell named in both ends with the
// added text. The map orders its keys by column, then row, which is the order visitAll gives.
Visit blockExcept(const std::vector<std::pair<int, int>>& gone, const Visit& added = {}) {
  std::map<std::pair<int, int>, std::string> cells;
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 6; ++r)
      cells[{c, r}] = text(c, r);
  for (const auto& cell : gone)
    cells.erase(cell);
  for (const auto& [c, r, t] : added)
    cells[{c, r}] = t;
  Visit v;
  for (const auto& [cell, t] : cells)
    v.emplace_back(cell.first, cell.second, t);
  return v;
}

// The column number of each cell is dropped, so the cells passed in must all belong to the one
// column being replaced.
CellStore::Column entries(const Visit& cells) {
  CellStore::Column column;
  for (const auto& [c, r, t] : cells)
    column.emplace_back(r, t);
  return column;
}

TEST(GridCellStore, ClearRectAndReplaceColumnRangeKeepShortAndLongTexts) {
  const std::string longer(100, 'L');
  const RangeCase cases[] = {
      {"clear the middle rows of two columns", [](CellStore& s) { s.clearRect(2, 2, 3, 4); },
       blockExcept({{2, 2}, {2, 3}, {2, 4}, {3, 2}, {3, 3}, {3, 4}})},
      {"clear a rectangle beyond the cells", [](CellStore& s) { s.clearRect(5, 1, 9, 9); },
       blockExcept({})},
      {"clear a whole column", [](CellStore& s) { s.clearRect(2, -100, 2, 100); },
       blockExcept({{2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}})},
      {"replace rows 2..5 by a long and a short text",
       [](CellStore& s) {
         s.replaceColumnRange(1, 2, 5, entries({{1, 3, std::string(100, 'L')}, {1, 5, "s"}}));
       },
       blockExcept({{1, 2}, {1, 4}}, {{1, 3, longer}, {1, 5, "s"}})},
      {"replace rows 1..6 by nothing", [](CellStore& s) { s.replaceColumnRange(3, 1, 6, {}); },
       blockExcept({{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}})},
      {"fill a new column",
       [](CellStore& s) {
         s.replaceColumnRange(7, 1, 3, entries({{7, 1, std::string(100, 'L')}, {7, 3, "x"}}));
       },
       blockExcept({}, {{7, 1, longer}, {7, 3, "x"}})},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CellStore s;
    for (int col = 1; col <= 3; ++col)
      for (int r = 1; r <= 6; ++r)
        s.set(col, r, text(col, r));
    c.change(s);
    EXPECT_EQ(visitAll(s), c.expected);
    // The count is checked apart from the visit, since a range change could leave the right cells
    // with a wrong total.
    EXPECT_EQ(s.size(), c.expected.size());
  }
}

// Writes, empties and clears in random order against a plain map, with texts
// short and long, so that entries are moved about inside their columns; a
// copy of the store must stay apart from it.
TEST(GridCellStore, AgreesWithAPlainMapAcrossRandomChanges) {
  // The fixed seed makes a failure repeatable.
  std::mt19937 random(12);
  std::map<std::pair<int, int>, std::string> model;
  CellStore s;
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  // A quarter of the draws are empty and so remove a cell. The others are numbers of at most 6
  // characters, runs of 0 to 29 copies of any byte value, NUL included, and runs of 12 to 211
  // letters.
  auto randomText = [&] {
    switch (pick(4)) {
      case 0:
        return std::string();
      case 1:
        return std::to_string(pick(100000) - 50000);
      case 2:
        return std::string(static_cast<std::size_t>(pick(30)), static_cast<char>(pick(256)));
      default:
        return std::string(12 + static_cast<std::size_t>(pick(200)), 'a' + pick(26));
    }
  };
  auto modelVisit = [](const std::map<std::pair<int, int>, std::string>& m) {
    Visit v;
    for (const auto& [cell, t] : m)
      v.emplace_back(cell.first, cell.second, t);
    return v;
  };
  for (int step = 0; step < 20000; ++step) {
    // About one step in a hundred clears a rectangle. Its right edge can reach column 7, beyond
    // the columns 0 to 5 that are written.
    if (pick(100) == 0) {
      const int left = pick(6), top = pick(40);
      const int right = left + pick(3), bottom = top + pick(20);
      s.clearRect(left, top, right, bottom);
      std::erase_if(model, [&](const auto& cell) {
        const auto [c, r] = cell.first;
        return c >= left && c <= right && r >= top && r <= bottom;
      });
      continue;
    }
    const int c = pick(6), r = pick(60);
    std::string t = randomText();
    // The model drops empty texts as the store does; otherwise the visits and the sizes could not
    // agree.
    if (t.empty())
      model.erase({c, r});
    else
      model[{c, r}] = t;
    s.set(c, r, t);
  }
  // The states are compared once, after all the steps. A mismatch ends the test here, because the
  // copy checks below rely on the model.
  ASSERT_EQ(visitAll(s), modelVisit(model));
  EXPECT_EQ(s.size(), model.size());

  CellStore copy = s;
  // The copy is changed first and the original must still match the model; then the copy is
  // assigned back and the original changed, which the copy must not notice.
  copy.clearRect(0, 0, 2, 100);
  copy.set(5, 5, std::string(50, 'c'));
  EXPECT_EQ(visitAll(s), modelVisit(model));
  s = copy;
  s.set(5, 5, "d");
  EXPECT_EQ(copy.get(5, 5), std::string(50, 'c'));
}

}  // namespace
}  // namespace gridkit
