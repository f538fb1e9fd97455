// The readable source of a linalg task: the statement on the first line (in
// UTF-8), then one line per matrix row with its cells as integers or
// fractions separated by blanks ("3", "-1/2"). Lines that start with "#" and
// empty lines after the statement are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "linalg/matrix/matrix_record.h"

namespace tools {

// The task record of a source, or nullopt with the reason (and its line) in
// *error.
std::optional<linalg::MatrixRecord> parseTaskSource(std::string_view source, std::string* error);

// A record as readable source again: the statement in UTF-8, then the rows.
std::string taskSourceText(const linalg::MatrixRecord& m);

// UTF-8 to code page 866; false when a character has no code there.
bool utf8ToCp866(std::string_view utf8, std::string& out);

}  // namespace tools
