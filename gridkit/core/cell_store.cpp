#include "gridkit/core/cell_store.h"

#include <algorithm>
#include <new>

namespace gridkit {
namespace {

CellStore::Column::iterator lowerRowMut(CellStore::Column& column, int32_t row) {
  return std::lower_bound(column.begin(), column.end(), row,
                          [](const CellStore::Entry& e, int32_t r) { return e.row < r; });
}

}  // namespace

// ---- Entry -------------------------------------------------------------------

void CellStore::Entry::assign(std::string_view text) {
  if (text.size() <= kShortBytes) {
    bytes_[0] = static_cast<unsigned char>(text.size());
    // memmove: the text may be this entry's own short text.
    if (!text.empty()) std::memmove(bytes_ + 1, text.data(), text.size());
    return;
  }
  const std::size_t size = text.size();
  char* block = static_cast<char*>(::operator new(sizeof size + size));
  std::memcpy(block, &size, sizeof size);
  std::memcpy(block + sizeof size, text.data(), size);
  bytes_[0] = kLong;
  std::memcpy(bytes_ + kBlockAt, &block, sizeof block);
}

void CellStore::Entry::release() noexcept {
  if (bytes_[0] == kLong) ::operator delete(longBlock());
}

void CellStore::Entry::take(Entry& other) noexcept {
  std::memcpy(bytes_, other.bytes_, sizeof bytes_);
  other.bytes_[0] = 0;
}

void CellStore::Entry::setText(std::string_view text) {
  // The old block goes only once the new text is in place, as `text` may lie
  // in it.
  char* const old = bytes_[0] == kLong ? longBlock() : nullptr;
  assign(text);
  ::operator delete(old);
}

CellStore::Entry& CellStore::Entry::operator=(const Entry& other) {
  if (this != &other) {
    setText(other.text());
    row = other.row;
  }
  return *this;
}

CellStore::Entry& CellStore::Entry::operator=(Entry&& other) noexcept {
  if (this != &other) {
    release();
    take(other);
    row = other.row;
  }
  return *this;
}

// ---- Store -------------------------------------------------------------------

CellStore::Column::const_iterator CellStore::lowerRow(const Column& column, int32_t row) {
  return std::lower_bound(column.begin(), column.end(), row,
                          [](const Entry& e, int32_t r) { return e.row < r; });
}

std::string_view CellStore::get(int32_t col, int32_t row) const {
  const auto it = columns_.find(col);
  if (it == columns_.end()) return {};
  const Column& column = it->second;
  const auto e = lowerRow(column, row);
  if (e == column.end() || e->row != row) return {};
  return e->text();
}

const CellStore::Column* CellStore::column(int32_t col) const {
  const auto it = columns_.find(col);
  return it == columns_.end() ? nullptr : &it->second;
}

void CellStore::set(int32_t col, int32_t row, std::string_view text) {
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
    column.emplace_back(row, text);
    ++count_;
    return;
  }
  const auto e = lowerRowMut(column, row);
  if (e != column.end() && e->row == row) {
    e->setText(text);
    return;
  }
  column.emplace(e, row, text);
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
