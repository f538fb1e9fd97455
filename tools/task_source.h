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
// Control codes of the statement show as the screen's glyphs (27 as "←"),
// never raw, and read back as the same codes; code 0 shows as a blank.
std::string taskSourceText(const linalg::MatrixRecord& m);

// UTF-8 text from outside (a file name, say) made safe to print: control
// characters (C0, DEL and C1) as the screen's glyphs or U+FFFD, and bytes
// that are not UTF-8 as U+FFFD.
std::string visibleText(std::string_view utf8);

// UTF-8 to code page 866; false when a character has no code there.
bool utf8ToCp866(std::string_view utf8, std::string& out);

}  // namespace tools
