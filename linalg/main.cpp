/*
 * Starts the workbench: main fills in a start record with the options and a hook, then hands it to
 * orv::runProgram along with linalgMain, and the result is the exit status. With the
 * student-folder option given, the hook finds the folder, prepares it and makes it the current
 * directory, in that order, as each step needs the one before.
 */
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>

#include "common/messages.h"
#include "linalg/program.h"
#include "linalg/workbench/student_folder.h"
#include "platform/run_program.h"

namespace {

// Shared by the option table and the lookup in the hook, so the two spellings cannot drift apart.
constexpr const char* kStudentFolderOption = "--student-folder";

// --student-folder: the run goes on in the student's own folder, made on
// first use with the bundled task files copied in. An exit code when it
// cannot.
std::optional<int> enterStudentFolder() {
  const std::optional<std::string> folder = linalg::studentFolderPath();
  if (!folder) {
    std::cerr << "linalg: "
              << orv::tr("neither XDG_DATA_HOME nor HOME says where the student's folder is")
              << std::endl;
    return 1;
  }
  std::string why;
  // On failure the reason comes back through why and is printed as it stands.
  if (!linalg::prepareStudentFolder(*folder, linalg::bundledTasksFolder(), &why)) {
    std::cerr << "linalg: " << why << std::endl;
    return 1;
  }
  // Task and answer files are named relative to the current directory, so this one change
  // redirects both reading and saving.
  if (::chdir(folder->c_str()) != 0) {
    std::cerr << "linalg: " << orv::tr("cannot enter the folder") << " " << *folder << ": "
              << std::strerror(errno) << std::endl;
    return 1;
  }
  // Empty means carry on; a number, even 0, would be an exit code.
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  orv::ProgramStart start;
  start.options = {
      {kStudentFolderOption, "",
       orv::trLater("work in the student's own folder,\n"
                    "$XDG_DATA_HOME/orvandel/linalg (~/.local/share/orvandel/linalg),\n"
                    "made on first use; the bundled task files missing there\n"
                    "are copied in, and no file there is ever overwritten")},
  };
  start.commonOptions = orv::kPrinterOptions | orv::kRecordsOption | orv::kSetOption;
  // Without the option the directory the program was started in stays current.
  start.beforeConsole = [](const orv::Settings& s) -> std::optional<int> {
    if (s.options.contains(kStudentFolderOption)) return enterStudentFolder();
    return std::nullopt;
  };
  return orv::runProgram(
      argc, argv, "linalg",
      orv::trLater("Usage: linalg [OPTION]...\n"
                   "The linear-algebra workbench. At the prompt type the task character c;\n"
                   "the task is read from the file Zadanie<c> in the current directory and\n"
                   "the fair copy is saved to Alo<c> at the end of work (the answer it\n"
                   "replaces is kept as Alo<c>~). --set student=NAME puts the student's\n"
                   "name on printouts (else the user's full name).\n"),
      linalg::linalgMain, start);
}
