/*
 * Converts both tables to and from fixed-size byte records. All four functions walk the columns
 * outside and the rows inside; changing that order in only one of a pair would transpose the table
 * on the next load. The decoders test the length before they touch a cell.
 */
#include "tabcalc/table_files.h"

#include <algorithm>
#include <cstdint>

namespace tabcalc {

std::string encodeDataFile(const DataTable& data) {
  std::string bytes;
  bytes.reserve(kDataFileBytes);
  for (int col = 1; col <= kDataColumns; ++col) {
    for (int row = 1; row <= kDataRows; ++row) {
      // Unsigned, so that the shifts work on the plain bit pattern: -2 is written as FE FF FF FF.
      const uint32_t v = static_cast<uint32_t>(data.at(col, row));
      for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((v >> shift) & 0xFF);
    }
  }
  return bytes;
}

bool decodeDataFile(std::string_view bytes, DataTable& data) {
  if (bytes.size() < kDataFileBytes) return false;
  std::size_t at = 0;
  for (int col = 1; col <= kDataColumns; ++col) {
    for (int row = 1; row <= kDataRows; ++row) {
      uint32_t v = 0;
      for (int shift = 0; shift < 32; shift += 8)
        v |= uint32_t{static_cast<uint8_t>(bytes[at++])} << shift;
      data.at(col, row) = static_cast<int32_t>(v);
    }
  }
  return true;
}

std::string encodeTemplateFile(const TemplateTable& templates) {
  std::string bytes;
  bytes.reserve(kTemplateFileBytes);
  for (int col = 1; col <= kTemplateColumns; ++col) {
    for (int row = 1; row <= kTemplateRows; ++row) {
      const std::string& text = templates.at(col, row);
      // Relies on texts of at most 12 characters, as TemplateTable::set keeps them; a longer one
      // would make the padding count below wrap. A text of 3 characters gives the byte 3, the text
      // and 9 zero bytes.
      bytes += static_cast<char>(text.size());
      bytes += text;
      bytes.append(kTemplateTextMax - text.size(), '\0');
    }
  }
  return bytes;
}

bool decodeTemplateFile(std::string_view bytes, TemplateTable& templates) {
  if (bytes.size() < kTemplateFileBytes) return false;
  std::size_t at = 0;
  for (int col = 1; col <= kTemplateColumns; ++col) {
    for (int row = 1; row <= kTemplateRows; ++row) {
      const std::size_t length =
          std::min<std::size_t>(static_cast<uint8_t>(bytes[at]), kTemplateTextMax);
      templates.set(col, row, bytes.substr(at + 1, length));
      at += kTemplateEntryBytes;
    }
  }
  return true;
}

}  // namespace tabcalc
