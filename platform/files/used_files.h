// The files this run has read or written through this library. An output
// that the user names for another purpose (the last screen, written when the
// program ends) is checked against them, so that it never replaces a task the
// program read or an answer it wrote.
#pragma once

#include <string>

namespace orv::files {

// Notes the file that stands at `path` now (by its device and inode, so
// that any name of it, a link included, is known).
void noteFileUsed(const std::string& path);

// Whether the file that stands at `path` now was read or written by this run.
bool isFileUsed(const std::string& path);

// Forgets every file noted so far. For tests, which run in one process what
// would be many runs: a file an earlier test noted and removed leaves its
// inode to be taken by a new file of a later one.
void forgetUsedFiles();

}  // namespace orv::files
