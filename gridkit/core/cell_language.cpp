/*
 * Builds the texts the tables show: plain decimal integers, and cell errors whose closing bracket
 * comes with the caller's tail.
 */
#include "gridkit/core/cell_language.h"

#include <cstdint>

namespace gridkit {

std::string formatInt32(int32_t value) {
  return std::to_string(value);
}

namespace msg {
std::string cellMessage(int32_t col, int32_t row, const char* tail) {
  std::string text = "Ошибка!!!\nВ ячейке [";
  text += std::to_string(col);
  text += ',';
  text += std::to_string(row);
  text += tail;
  return text;
}
}  // namespace msg

}  // namespace gridkit
