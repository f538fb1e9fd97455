// The two table files, byte for byte.
//
// Data file: one record of 6400 bytes, the 1600 values as signed 32-bit
// little-endian integers column by column (column 1 rows 1 .. 40, then
// column 2, ... column 40).
// Template file: one record of 468 bytes, 36 entries of 13 bytes column by
// column (A rows 1 .. 6, then B, ... F). An entry is a length byte followed
// by 12 character bytes in code page 866; only the first `length` of them
// count. They are written as the text followed by zero bytes, and a length
// byte above 12 reads as 12.
//
// A file may be longer than its record (the rest is not read); a shorter one
// does not decode and leaves the table alone.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tabcalc/tables.h"

namespace tabcalc {

inline constexpr std::size_t kDataFileBytes = 4 * kDataColumns * kDataRows;  // 6400
inline constexpr std::size_t kTemplateEntryBytes = 1 + kTemplateTextMax;     // 13
inline constexpr std::size_t kTemplateFileBytes =
    kTemplateEntryBytes * kTemplateColumns * kTemplateRows;  // 468

std::string encodeDataFile(const DataTable& data);
// False, and `data` untouched, when `bytes` is shorter than the record.
bool decodeDataFile(std::string_view bytes, DataTable& data);

std::string encodeTemplateFile(const TemplateTable& templates);
// False, and `templates` untouched, when `bytes` is shorter than the record.
bool decodeTemplateFile(std::string_view bytes, TemplateTable& templates);

}  // namespace tabcalc
