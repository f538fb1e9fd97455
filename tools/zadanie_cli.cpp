#include "tools/zadanie_cli.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "common/messages.h"
#include "linalg/matrix/matrix_record.h"
#include "platform/files/read_file.h"
#include "platform/files/safe_replace.h"
#include "tools/answer_grading.h"
#include "tools/record_files.h"
#include "tools/task_source.h"

namespace tools {

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kBadArgument = 2;

constexpr const char* kZadanieUsage =
    "Usage: zadanie make SOURCE TASKFILE\n"
    "  or:  zadanie show FILE\n"
    "  or:  zadanie check TASKFILE ANSWERFILE\n"
    "  or:  zadanie grade [--csv] TASKDIR ANSWER...\n"
    "  or:  zadanie --version\n"
    "\n"
    "The teacher's command for the task and answer files of linalg.\n"
    "  make   writes a task file from its readable source\n"
    "  show   prints every record of a task or answer file as such source\n"
    "  check  runs the checks of the workbench on one answer file\n"
    "  grade  grades the answer files of a class, as a table or as CSV\n"
    "'zadanie COMMAND --help' tells more of each.\n";

constexpr const char* kMakeUsage =
    "Usage: zadanie make SOURCE TASKFILE   (also: mktask SOURCE TASKFILE)\n"
    "\n"
    "Writes the linalg task file TASKFILE (for example Zadanie1) from the\n"
    "readable SOURCE: the task statement on the first line (UTF-8, at most 78\n"
    "characters), then one line per matrix row (at most 6 rows of 6 cells),\n"
    "the cells integers or fractions such as -1/2 separated by blanks. Lines\n"
    "starting with # and empty lines after the statement are skipped.\n"
    "TASKFILE is replaced whole or not at all.\n"
    "Exit code 0 when written, 1 when SOURCE cannot be read or has an error\n"
    "(its line is told), 2 for a bad argument or a path that is not a\n"
    "regular file.\n";

constexpr const char* kShowUsage =
    "Usage: zadanie show FILE   (also: mktask --show FILE)\n"
    "\n"
    "Prints every record of a task or answer file as readable source (what\n"
    "'zadanie make' reads), records separated by an empty line. Control codes\n"
    "of a statement show as the screen's glyphs, never raw. A last comment\n"
    "line tells whether the expert was used in the session that saved an\n"
    "answer file, and how many times it ran (a student can edit the file:\n"
    "this is a record, not a proof); \"unknown\" for a file without the mark.\n"
    "Exit code 0 when shown, 1 when FILE cannot be read or is shorter than one\n"
    "record, 2 for a bad argument or a path that is not a regular file.\n";

constexpr const char* kCheckUsage =
    "Usage: zadanie check TASKFILE ANSWERFILE\n"
    "\n"
    "Runs the checks that linalg runs at the end of work for the statement of\n"
    "TASKFILE (every keyword it holds, in linalg's order) on the last record of\n"
    "ANSWERFILE, and prints one line per check: the kind (its keyword), the\n"
    "verdict code (0 is success) and the message the student sees. A line\n"
    "'task changed' says that the answer file does not start with the task as\n"
    "set; such an answer is never right.\n"
    "Exit code 0 when every check says success, 1 when any says otherwise (or\n"
    "the statement asks for no check), 2 when a file cannot be read, is\n"
    "truncated, or an argument is bad.\n";

constexpr const char* kGradeUsage =
    "Usage: zadanie grade [--csv] TASKDIR ANSWER...\n"
    "\n"
    "Grades every answer file .../Alo<c> against TASKDIR/Zadanie<c>; the\n"
    "student is the folder of the answer file (answers/student-07/Alo3 is the\n"
    "answer of student-07 to task 3). Prints a table (student, task, kind,\n"
    "verdict, message) and a summary line; with --csv, RFC 4180 CSV with a\n"
    "header row instead. The verdict is the check's code, 'changed' for a\n"
    "changed task, 'none' when the statement asks for no check, 'error' for an\n"
    "answer that could not be graded (a missing task, an unreadable or\n"
    "truncated answer file, a name that names no task); grading goes on.\n"
    "Exit code 0 when every answer was graded, 1 when one was not, 2 for a\n"
    "bad argument.\n";

bool wantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

int usageError(std::ostream& err, const char* usage, const std::string& problem) {
  err << "zadanie: " << problem << "\n\n" << usage;
  return kBadArgument;
}

// The whole text of a regular file; kDone, or an exit code with its message.
int readSource(const std::string& path, std::string& out, std::ostream& err, const char* program) {
  const orv::files::FileFault fault = orv::files::readWholeFile(path, out, orv::files::kNoLimit);
  if (!fault) return kDone;
  err << program << ": " << orv::files::faultText(path, fault) << "\n";
  return fault.kind == orv::files::FileFault::Kind::NotRegular ? kBadArgument : kFailed;
}

int make(const std::string& sourcePath, const std::string& taskPath, std::ostream& err,
         const char* program) {
  // The task file replaces only a regular file: renaming over a device or a
  // folder would destroy it or fail late.
  const orv::files::TargetKind target = orv::files::targetKind(taskPath);
  if (target == orv::files::TargetKind::Folder || target == orv::files::TargetKind::Other) {
    err << program << ": " << taskPath << " is not a regular file\n";
    return kBadArgument;
  }
  std::string source;
  if (const int code = readSource(sourcePath, source, err, program); code != kDone) return code;
  std::string error;
  const auto record = parseTaskSource(source, &error);
  if (!record) {
    err << program << ": " << sourcePath << ": " << error << "\n";
    return kFailed;
  }
  const auto image = linalg::toImage(*record);
  std::string why;
  if (!orv::files::replaceFile(taskPath, std::string(image.begin(), image.end()), &why)) {
    err << program << ": " << why << "\n";
    return kFailed;
  }
  return kDone;
}

// The comment line after the records: whether the workbench's expert was
// used in the session that saved the file, after the mark of its first
// record.
std::string expertMarkLine(const std::optional<std::uint32_t>& runs) {
  if (!runs) return std::string("# ") + orv::tr("expert: unknown (no mark)");
  if (*runs == 0) return std::string("# ") + orv::tr("expert: not used");
  return std::string("# ") + orv::tr("expert: used, runs:") + " " + std::to_string(*runs);
}

int show(const std::string& path, std::ostream& out, std::ostream& err, const char* program) {
  RecordFile file;
  std::string why;
  const RecordFile::Open opened = file.open(path, &why);
  if (opened != RecordFile::Open::Ok) {
    err << program << ": " << why << "\n";
    return opened == RecordFile::Open::NotRegular ? kBadArgument : kFailed;
  }
  if (file.records() == 0) {
    err << program << ": " << path << " is shorter than one record\n";
    return kFailed;
  }
  std::optional<std::uint32_t> expertRuns;
  for (std::uint64_t i = 0; i < file.records(); ++i) {
    linalg::MatrixRecord m;
    if (!file.read(i, m, &why, i == 0 ? &expertRuns : nullptr)) {
      err << program << ": " << why << "\n";
      return kFailed;
    }
    if (i > 0) out << "\n";
    out << taskSourceText(m);
  }
  out << expertMarkLine(expertRuns) << "\n";
  if (file.partial()) err << program << ": " << path << " ends with a part of a record\n";
  return kDone;
}

int check(const std::string& taskPath, const std::string& answerPath, std::ostream& out,
          std::ostream& err) {
  linalg::MatrixRecord task;
  std::string why;
  if (!readTaskFile(taskPath, task, &why)) {
    err << "zadanie: " << why << "\n";
    return kBadArgument;
  }
  const AnswerGrade grade = gradeAnswerFile(task, answerPath);
  if (!grade.graded()) {
    err << "zadanie: " << grade.error << "\n";
    return kBadArgument;
  }
  if (grade.taskChanged)
    out << "task changed: the answer file does not start with the task as set\n";
  if (grade.checks.empty()) out << "no check: the statement of the task asks for none\n";
  for (const CheckLine& c : grade.checks)
    out << c.kind << ' ' << c.code << ' ' << c.message << '\n';
  return grade.right() ? kDone : kFailed;
}

int grade(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool csv = false;
  std::vector<std::string> rest;
  bool optionsEnded = false;
  for (const std::string& a : args) {
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && a == "--csv") {
      csv = true;
    } else if (!optionsEnded && a.starts_with("--")) {
      return usageError(err, kGradeUsage, "unknown option " + visibleText(a));
    } else {
      rest.push_back(a);
    }
  }
  if (rest.size() < 2) return usageError(err, kGradeUsage, "grade needs TASKDIR and answer files");
  std::error_code ec;
  if (!std::filesystem::is_directory(rest[0], ec)) {
    err << "zadanie: " << rest[0] << " is not a folder\n";
    return kBadArgument;
  }
  const ClassSummary summary =
      writeClassGrades(out, csv ? GradeFormat::Csv : GradeFormat::Table, rest[0],
                       std::vector<std::string>(rest.begin() + 1, rest.end()));
  return summary.allGraded() ? kDone : kFailed;
}

}  // namespace

int zadanieMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) return usageError(err, kZadanieUsage, "a command is needed");
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << kZadanieUsage;
    return kDone;
  }
  const char* usage = command == "make"    ? kMakeUsage
                      : command == "show"  ? kShowUsage
                      : command == "check" ? kCheckUsage
                      : command == "grade" ? kGradeUsage
                                           : nullptr;
  if (usage == nullptr)
    return usageError(err, kZadanieUsage, "unknown command " + visibleText(command));
  if (wantsHelp(rest)) {
    out << usage;
    return kDone;
  }
  if (command == "grade") return grade(rest, out, err);
  const std::size_t operands = command == "show" ? 1 : 2;
  if (rest.size() != operands || rest[0].starts_with("-"))
    return usageError(err, usage, command + " needs " + (operands == 1 ? "one file" : "two files"));
  if (command == "make") return make(rest[0], rest[1], err, "zadanie");
  if (command == "show") return show(rest[0], out, err, "zadanie");
  return check(rest[0], rest[1], out, err);
}

int mktaskMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << "Usage: mktask SOURCE TASKFILE\n"
           "  or:  mktask --show FILE\n"
           "  or:  mktask --version\n"
           "\n"
        << kMakeUsage << "\n"
        << kShowUsage;
    return kDone;
  }
  if (args.size() == 2 && args[0] == "--show") return show(args[1], out, err, "mktask");
  if (args.size() != 2 || args[0].starts_with("-")) {
    err << kMakeUsage << "\n" << kShowUsage;
    return kBadArgument;
  }
  return make(args[0], args[1], err, "mktask");
}

}  // namespace tools
