/*
 * Locates the bundled task files and the student's own folder, and fills the second from the
 * first. The two path functions create nothing; prepareStudentFolder does the writing, on the
 * paths it is handed. The search and the copying share one name test, so they agree on what a task
 * file is.
 */
#include "linalg/workbench/student_folder.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "linalg/workbench/task_files.h"
#include "platform/command_line.h"

namespace linalg {

namespace fs = std::filesystem;

namespace {

// At least one character must follow the prefix: "Zadanie1" passes, "Zadanie" alone does not.
bool isTaskFileName(const std::string& name) {
  return name.starts_with(kTaskFilePrefix) && name.size() > kTaskFilePrefix.size();
}

// A folder that is missing or cannot be opened sets `ec`, so the loop never starts and the answer
// is false.
bool holdsTaskFiles(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (isTaskFileName(it->path().filename().string()) && it->is_regular_file(ec)) return true;
  return false;
}

}  // namespace

std::string bundledTasksFolder() {
  const std::string known = orv::installPrefix();
  const fs::path prefix = known.empty() ? fs::path("/usr") : fs::path(known);
  const fs::path installed = prefix / "share" / "orvandel" / "samples";
  const fs::path buildTree = prefix / "samples";
  if (!holdsTaskFiles(installed) && holdsTaskFiles(buildTree)) return buildTree.string();
  return installed.string();
}

std::optional<std::string> studentFolderPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  // An empty or relative value fails this test and falls through to HOME.
  if (data != nullptr && data[0] == '/') return (fs::path(data) / "orvandel" / "linalg").string();
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return std::nullopt;
  return (fs::path(home) / ".local" / "share" / "orvandel" / "linalg").string();
}

bool prepareStudentFolder(const std::string& folder, const std::string& bundled, std::string* why) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  // An existing folder is no error for create_directories, so `ec` is tested, not its return
  // value.
  if (ec || !fs::is_directory(folder, ec)) {
    if (why != nullptr)
      *why = "cannot make the folder " + folder + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  for (fs::directory_iterator it(bundled, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Kept apart from `ec`, which controls the loop, so an entry whose type cannot be read is
    // skipped without ending the copying.
    std::error_code fileError;
    if (!isTaskFileName(name) || !it->is_regular_file(fileError)) continue;
    const fs::path target = fs::path(folder) / name;
    // skip_existing: a file of that name already there stays as it is.
    fs::copy_file(it->path(), target, fs::copy_options::skip_existing, fileError);
    // The first failed copy ends the work; files copied before it remain, and a repeated call
    // skips them.
    if (fileError) {
      if (why != nullptr)
        *why = "cannot copy " + it->path().string() + " to " + folder + ": " + fileError.message();
      return false;
    }
  }
  // A missing bundled folder leaves the student's folder as it is: the task
  // prompt then says which task file is missing and where they belong.
  return true;
}

}  // namespace linalg
