/*
 * Converts cell text to and from 32-bit integers and builds the error text that names a cell by
 * column and row.
 */
#include "gridkit/core/cell_language.h"

#include <cstdint>

namespace gridkit {

// Writes value only on success; a refused text leaves it unchanged.
bool parseInt32(std::string_view text, int32_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch < '0' || ch > '9') return false;
    magnitude = magnitude * 10 + (ch - '0');
    // Stops long digit runs before they overflow, while letting 2147483648 through for the minus
    // case.
    if (magnitude > 2147483648LL) return false;
  }
  if (!negative && magnitude > 2147483647LL) return false;
  value = static_cast<int32_t>(negative ? -magnitude : magnitude);
  return true;
}

std::string formatInt32(int32_t value) {
  return std::to_string(value);
}

namespace msg {
std::string cellMessage(int32_t col, int32_t row, const char* tail) {
  // The bracket opened here is left for tail to close.
  std::string text = "Ошибка!!!\nВ ячейке [";
  text += std::to_string(col);
  text += ',';
  text += std::to_string(row);
  text += tail;
  return text;
}
}  // namespace msg

}  // namespace gridkit
