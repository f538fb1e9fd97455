// Where the bundled task files are, and the student's own folder that the
// desktop menu starts the workbench in.
#pragma once

#include <optional>
#include <string>

namespace linalg {

// The folder of the bundled task files beside the running program: the
// share folder of an install (<prefix>/share/orvandel/samples for
// <prefix>/bin/linalg) or the samples folder of a build tree (<build>/samples
// for <build>/bin/linalg), whichever holds task files; the share folder when
// neither does.
std::string bundledTasksFolder();

// The student's own folder: $XDG_DATA_HOME/orvandel/linalg, or
// ~/.local/share/orvandel/linalg when XDG_DATA_HOME is unset or not an
// absolute path. nullopt when neither XDG_DATA_HOME nor HOME says where.
std::optional<std::string> studentFolderPath();

// Makes `folder` (and its parents) when it is missing and copies into it
// every bundled task file (Zadanie*) from `bundled` that it does not hold
// yet; a file already there, a student's answer or a changed task, is never
// overwritten. False, with the reason in *why, when the folder cannot be
// made or a missing task file cannot be copied.
bool prepareStudentFolder(const std::string& folder, const std::string& bundled, std::string* why);

}  // namespace linalg
