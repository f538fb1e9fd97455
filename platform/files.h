// Files of the text-mode programs: names in code page 866, whole-file reads
// and the safe replace (temporary file in the same folder, fsync, rename).
//
// File names are code page 866 text as the program has it; on disk they are
// UTF-8 (control codes kept as they are), in the current directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv {

std::string diskName(std::string_view cp866Name);
bool fileExists(std::string_view cp866Name);
// The whole content, or nullopt when the file does not exist. Other failures,
// a name that is not a regular file (a pipe, a device) included, raise
// IoError (code 100).
std::optional<std::string> readWholeFile(std::string_view cp866Name);
// Writes `bytes` to a temporary file in the same folder and renames it over
// `cp866Name`, so that the old file survives any failure. Raises IoError
// (code 101) when it cannot.
void replaceFile(std::string_view cp866Name, std::string_view bytes);
// Same, but reports failure instead of raising.
bool tryReplaceFile(std::string_view cp866Name, std::string_view bytes, std::string* why = nullptr);

}  // namespace orv
