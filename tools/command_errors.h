// The refusals the zadanie commands word alike: a bad argument, told before
// the command's usage, and an output path that is no regular file.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "common/messages.h"
#include "platform/files/safe_replace.h"
#include "tools/exit_codes.h"
#include "tools/task_source.h"

namespace tools {

// "zadanie: PROBLEM", an empty line, then `usage` as given (in the user's
// language); kBadArgument.
inline int usageError(std::ostream& err, std::string_view usage, const std::string& problem) {
  err << "zadanie: " << visibleText(problem) << "\n\n" << usage;
  return kBadArgument;
}

// Whether a file may be written at `path` by replacing it: nothing is there,
// or a regular file. Renaming over a folder or a device would destroy it or
// fail late.
inline bool replaceableTarget(const std::string& path) {
  const orv::files::TargetKind kind = orv::files::targetKind(path);
  return kind != orv::files::TargetKind::Folder && kind != orv::files::TargetKind::Other;
}

// Refuses an output path that is a folder or a device before anything is
// made: "zadanie: PATH is not a regular file".
inline bool outputPathUsable(const std::string& path, std::ostream& err) {
  if (replaceableTarget(path)) return true;
  err << "zadanie: " << orv::fillIn(orv::tr("%s is not a regular file"), {visibleText(path)})
      << "\n";
  return false;
}

}  // namespace tools
