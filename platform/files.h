// Files of the text-mode programs by their code page 866 names: whole-file
// reads, reads record by record and the safe replace, over the path-based
// library of platform/files/ (read_file.h, safe_replace.h), with failures as
// the programs' run-time errors.
//
// File names are code page 866 text as the program has it; on disk they are
// UTF-8 (control codes kept as they are), in the current directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/safe_replace.h"

namespace orv {

std::string diskName(std::string_view cp866Name);
bool fileExists(std::string_view cp866Name);
// The whole content, or nullopt when the file does not exist. Other failures,
// a name that is not a regular file (a pipe, a device) included, raise
// IoError (code 100).
std::optional<std::string> readWholeFile(std::string_view cp866Name);
// Reads the file from its start in records of `size` bytes and hands each
// whole record to `take`, until `take` returns false or the file ends, so
// that a program reads little more of a file than it uses (it reads through
// a buffer of about 64 KiB). A trailing piece shorter than a record is not
// handed on. Returns the number of bytes read: the whole size of a file that
// ends before `take` stops. nullopt when the file does not exist; other
// failures raise IoError (code 100), as readWholeFile does.
std::optional<std::uint64_t> readRecords(std::string_view cp866Name, std::size_t size,
                                         const std::function<bool(std::string_view)>& take);
// Writes `bytes` to a temporary file in the same folder and renames it over
// `cp866Name`, so that the old file survives any failure. Raises IoError
// (code 101) when it cannot. A successful replace also removes what an
// earlier run that was killed while writing the same file left behind: the
// temporary files of that name, ours, older than this run.
void replaceFile(std::string_view cp866Name, std::string_view bytes);
// Same, but reports failure instead of raising. Neither replaces what is not
// a regular file; a read-only file is replaced only with
// files::ReadOnlyTarget::Replace, once the user has agreed.
bool tryReplaceFile(std::string_view cp866Name, std::string_view bytes, std::string* why = nullptr,
                    files::ReadOnlyTarget readOnly = files::ReadOnlyTarget::Refuse);
// Whether the file exists and is read-only (files::isReadOnlyFile).
bool isReadOnlyFile(std::string_view cp866Name);
// Whether both names lead to the same existing file.
bool sameFile(std::string_view cp866Name, std::string_view otherCp866Name);

}  // namespace orv
