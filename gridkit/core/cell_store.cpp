#include "gridkit/core/cell_store.h"

#include <algorithm>

namespace gridkit {
namespace {

const std::string kEmpty;

CellStore::Column::iterator lowerRowMut(CellStore::Column& column, int32_t row) {
  return std::lower_bound(column.begin(), column.end(), row,
                          [](const CellStore::Entry& e, int32_t r) { return e.row < r; });
}

}  // namespace

CellStore::Column::const_iterator CellStore::lowerRow(const Column& column, int32_t row) {
  return std::lower_bound(column.begin(), column.end(), row,
                          [](const Entry& e, int32_t r) { return e.row < r; });
}

const std::string& CellStore::get(int32_t col, int32_t row) const {
  const auto it = columns_.find(col);
  if (it == columns_.end()) return kEmpty;
  const Column& column = it->second;
  const auto e = lowerRow(column, row);
  if (e == column.end() || e->row != row) return kEmpty;
  return e->text;
}

const CellStore::Column* CellStore::column(int32_t col) const {
  const auto it = columns_.find(col);
  return it == columns_.end() ? nullptr : &it->second;
}

void CellStore::set(int32_t col, int32_t row, std::string text) {
  if (text.empty()) {
    const auto it = columns_.find(col);
    if (it == columns_.end()) return;
    Column& column = it->second;
    const auto e = lowerRowMut(column, row);
    if (e == column.end() || e->row != row) return;
    column.erase(e);
    --count_;
    if (column.empty()) columns_.erase(it);
    return;
  }
  Column& column = columns_[col];
  if (column.empty() || column.back().row < row) {  // the common case: filling downwards
    column.push_back(Entry{row, std::move(text)});
    ++count_;
    return;
  }
  const auto e = lowerRowMut(column, row);
  if (e != column.end() && e->row == row) {
    e->text = std::move(text);
    return;
  }
  column.insert(e, Entry{row, std::move(text)});
  ++count_;
}

void CellStore::clearRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (left > right || top > bottom) return;
  for (auto it = columns_.lower_bound(left); it != columns_.end() && it->first <= right;) {
    Column& column = it->second;
    const auto from = lowerRowMut(column, top);
    auto to = from;
    while (to != column.end() && to->row <= bottom)
      ++to;
    count_ -= static_cast<std::size_t>(to - from);
    column.erase(from, to);
    it = column.empty() ? columns_.erase(it) : std::next(it);
  }
}

void CellStore::clear() {
  columns_.clear();
  count_ = 0;
}

void CellStore::replaceColumnRange(int32_t col, int32_t top, int32_t bottom, Column entries) {
  clearRect(col, top, col, bottom);
  if (entries.empty()) return;
  Column& column = columns_[col];
  count_ += entries.size();
  if (column.empty()) {
    column = std::move(entries);
    return;
  }
  const auto at = lowerRowMut(column, top);
  column.insert(at, std::make_move_iterator(entries.begin()),
                std::make_move_iterator(entries.end()));
}

}  // namespace gridkit
