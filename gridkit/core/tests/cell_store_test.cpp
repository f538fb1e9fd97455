#include "gridkit/core/cell_store.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace gridkit {
namespace {

using Visit = std::vector<std::tuple<int, int, std::string>>;

Visit visitIn(const CellStore& s, int l, int t, int r, int b) {
  Visit v;
  s.forEachIn(l, t, r, b, [&](int c, int row, const std::string& x) { v.emplace_back(c, row, x); });
  return v;
}

TEST(GridCellStore, UnwrittenCellsReadEmptyAndEmptyTextRemoves) {
  CellStore s;
  EXPECT_EQ(s.get(3, 4), "");
  s.set(3, 4, "x");
  s.set(-5, 2000000000, "far");
  EXPECT_EQ(s.get(3, 4), "x");
  EXPECT_EQ(s.get(-5, 2000000000), "far");
  EXPECT_EQ(s.size(), 2u);
  s.set(3, 4, "y");
  EXPECT_EQ(s.size(), 2u);
  s.set(3, 4, "");
  s.set(9, 9, "");  // never written
  EXPECT_FALSE(s.has(3, 4));
  EXPECT_EQ(s.size(), 1u);
}

TEST(GridCellStore, VisitsColumnByColumnTopToBottomWhateverTheWriteOrder) {
  CellStore s;
  s.set(2, 5, "c");
  s.set(1, 9, "b");
  s.set(2, 1, "a2");
  s.set(1, 3, "a");
  s.set(2, 3, "b2");
  Visit all;
  s.forEach([&](int c, int r, const std::string& x) { all.emplace_back(c, r, x); });
  EXPECT_EQ(all, (Visit{{1, 3, "a"}, {1, 9, "b"}, {2, 1, "a2"}, {2, 3, "b2"}, {2, 5, "c"}}));
  EXPECT_EQ(visitIn(s, 1, 2, 2, 4), (Visit{{1, 3, "a"}, {2, 3, "b2"}}));
}

TEST(GridCellStore, ClearRectAndReplaceColumnRange) {
  CellStore s;
  for (int c = 1; c <= 3; ++c)
    for (int r = 1; r <= 3; ++r)
      s.set(c, r, std::to_string(c * 10 + r));
  s.clearRect(2, 2, 3, 3);
  EXPECT_EQ(s.size(), 5u);
  EXPECT_EQ(s.get(2, 1), "21");
  EXPECT_FALSE(s.has(3, 3));

  CellStore::Column fresh;
  fresh.push_back({2, "new"});
  s.replaceColumnRange(1, 1, 2, std::move(fresh));  // (1,1) goes, (1,2) replaced, (1,3) stays
  EXPECT_EQ(visitIn(s, 1, 1, 1, 10), (Visit{{1, 2, "new"}, {1, 3, "13"}}));
  EXPECT_EQ(s.size(), 4u);
}

}  // namespace
}  // namespace gridkit
