#include "gridkit/core/cell_store.h"

#include <algorithm>
#include <new>

namespace gridkit {
namespace {

// The first entry of a column whose row is not below `row`. A column filled
// without gaps holds row r at r minus its first row, which is tried first;
// otherwise a binary search without a branch on the rows (a conditional move
// each step), since the rows read in a run or a check follow no pattern a
// branch predictor could learn.
template <class Iterator>
Iterator lowerRowIn(Iterator first, Iterator last, int32_t row) {
  auto n = last - first;
  if (n == 0) return first;
  const int64_t guess = int64_t{row} - first->row;
  if (guess >= 0 && guess < n && first[guess].row == row) return first + guess;
  // The entry sought lies in [first, first + n].
  while (n > 1) {
    const auto half = n / 2;
    first = first[half].row < row ? first + half : first;
    n -= half;
  }
  return first->row < row ? first + 1 : first;
}

CellStore::Column::iterator lowerRowMut(CellStore::Column& column, int32_t row) {
  return lowerRowIn(column.begin(), column.end(), row);
}

}  // namespace

// ---- Entry -------------------------------------------------------------------

void CellStore::Entry::assign(std::string_view text) {
  const std::size_t size = text.size();
  if (size <= kShortBytes) {
    // Fixed-size moves, which compile to a few loads and stores (all loads
    // before the stores of each move: the text may be this entry's own).
    unsigned char* to = bytes_ + 1;
    const char* from = text.data();
    if (size >= 8) {
      std::memmove(to, from, 8);
      std::memmove(to + size - 8, from + size - 8, 8);
    } else if (size >= 4) {
      std::memmove(to, from, 4);
      std::memmove(to + size - 4, from + size - 4, 4);
    } else if (size > 0) {
      const char a = from[0], b = from[size / 2], c = from[size - 1];
      to[0] = static_cast<unsigned char>(a);
      to[size / 2] = static_cast<unsigned char>(b);
      to[size - 1] = static_cast<unsigned char>(c);
    }
    bytes_[0] = static_cast<unsigned char>(size);
    return;
  }
  assignLong(text);
}

void CellStore::Entry::assignLong(std::string_view text) {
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
  if (bytes_[0] != kLong) {
    assign(text);
    return;
  }
  // The old block goes only once the new text is in place, as `text` may lie
  // in it.
  char* const old = longBlock();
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
  return lowerRowIn(column.begin(), column.end(), row);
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
