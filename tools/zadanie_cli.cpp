/*
 * Turns an argument list into one run of a command on task and answer files, writing results to
 * one stream and complaints to another, and returning an exit code. zadanieMain picks the usage
 * text by the command word, answers help, and then hands the arguments to another module or to the
 * local make, show and check. mktaskMain reaches the same make and show without a command word,
 * passing its own program name for the messages. The local commands keep no state between calls.
 * They share the exit codes: kDone for success, kFailed for a negative result or bad content,
 * kBadArgument for a wrong call or an unusable path.
 */
#include "tools/zadanie_cli.h"
#include "tools/exit_codes.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <system_error>

#include "common/messages.h"
#include "linalg/checks/answer_checks.h"
#include "linalg/matrix/matrix_record.h"
#include "platform/codepage.h"
#include "platform/files/read_file.h"
#include "platform/files/safe_replace.h"
#include "tools/answer_grading.h"
#include "tools/command_errors.h"
#include "tools/documents/documents_cli.h"
#include "tools/generate/generate_command.h"
#include "tools/record_files.h"
#include "tools/reports/grade_command.h"
#include "tools/task_source.h"

namespace tools {

namespace {

// The usage texts are held untranslated and go through orv::tr only where they are printed, so a
// new use must call orv::tr too.
constexpr const char* kZadanieUsage = orv::trLater(
    "Usage: zadanie make [--no-check] SOURCE TASKFILE\n"
    "  or:  zadanie show FILE\n"
    "  or:  zadanie check TASKFILE ANSWERFILE\n"
    "  or:  zadanie grade [OPTION...] CLASSDIR [ANSWER...]\n"
    "  or:  zadanie grade [OPTION...] TASKDIR ANSWER...\n"
    "  or:  zadanie solve TASKFILE [--html FILE] [--tex FILE]\n"
    "  or:  zadanie sheet DIR [--html FILE] [--tex FILE] [--date DATE]\n"
    "  or:  zadanie generate KIND (--count N | --class LIST) [OPTION...] OUTDIR\n"
    "  or:  zadanie --version\n"
    "\n"
    "The teacher's command for the task and answer files of linalg.\n"
    "  make   writes a task file from its readable source\n"
    "  show   prints every record of a task or answer file as such source\n"
    "  check  runs the checks of the workbench on one answer file\n"
    "  grade  grades the answer files of a class: a table, CSV, a spreadsheet,\n"
    "         a Moodle import file, an HTML report\n"
    "  solve  writes the expert's worked solution of a task as HTML or LaTeX\n"
    "  sheet  writes the task sheets of a class as HTML or LaTeX\n"
    "  generate  writes a certified task of its own for every student of a class\n"
    "'zadanie COMMAND --help' tells more of each.\n");

constexpr const char* kMakeUsage = orv::trLater(
    "Usage: zadanie make [--no-check] SOURCE TASKFILE\n"
    "  (also: mktask [--no-check] SOURCE TASKFILE)\n"
    "\n"
    "Writes the linalg task file TASKFILE (for example Zadanie1) from the\n"
    "readable SOURCE: the task statement on the first line (UTF-8, at most 78\n"
    "characters), then one line per matrix row (at most 6 rows of 6 cells),\n"
    "the cells integers or fractions such as -1/2 separated by blanks. Lines\n"
    "starting with # and empty lines after the statement are skipped.\n"
    "TASKFILE is replaced whole or not at all.\n"
    "A statement that holds none of the keywords of the checks (they are\n"
    "case-sensitive: ranks are checked for \"ранг\", not \"Ранг\") makes a task\n"
    "that no check judges: make warns, names the keywords and writes nothing,\n"
    "unless --no-check says that such a task is meant.\n"
    "Exit code 0 when written, 1 when SOURCE cannot be read or has an error\n"
    "(its line is told) or its statement asks for no check, 2 for a bad\n"
    "argument or a path that is not a regular file.\n");

constexpr const char* kShowUsage = orv::trLater(
    "Usage: zadanie show FILE   (also: mktask --show FILE)\n"
    "\n"
    "Prints every record of a task or answer file as readable source (what\n"
    "'zadanie make' reads), records separated by an empty line. Control codes\n"
    "of a statement show as the screen's glyphs, never raw. A last comment\n"
    "line tells whether the expert was used in the session that saved an\n"
    "answer file, and how many times it ran (a student can edit the file:\n"
    "this is a record, not a proof); \"unknown\" for a file without the mark.\n"
    "Exit code 0 when shown, 1 when FILE cannot be read or is shorter than one\n"
    "record, 2 for a bad argument or a path that is not a regular file.\n");

constexpr const char* kCheckUsage = orv::trLater(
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
    "truncated, or an argument is bad.\n");

constexpr const char* kMktaskUsage = orv::trLater(
    "Usage: mktask [--no-check] SOURCE TASKFILE\n"
    "  or:  mktask --show FILE\n"
    "  or:  mktask --version\n");

// One line of complaint: control codes of a path in it shown, never raw.
void complain(std::ostream& err, const char* program, const std::string& message) {
  // The whole message passes through visibleText here, so callers join raw paths into it and need
  // not convert them first.
  err << program << ": " << visibleText(message) << "\n";
}

// The keywords of the checks, for the warning of a statement that holds none.
std::string checkKeywords() {
  // Joins the keywords with ", ": the separator is empty while out is empty, so two keywords give
  // one comma and none trails. Entries without a verdict function are left out, since they judge
  // nothing. The table holds CP866, hence the conversion to UTF-8 for the message.
  std::string out;
  for (const linalg::AnswerCheck& check : linalg::answerChecks())
    if (check.verdict != nullptr)
      out += (out.empty() ? "" : ", ") + orv::cp866ToUtf8(check.keyword);
  return out;
}

// Asks linalg's own keyword search, so make's warning follows the same matching rules as that
// search and needs no copy of them here.
bool asksForACheck(const linalg::MatrixRecord& task) {
  return !linalg::checksAskedFor(task.text()).empty();
}

// Help counts at any position: "make a b --help" prints the usage and writes nothing.
bool wantsHelp(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return true;
  return false;
}

// Takes --no-check out of make's arguments; whether it was there.
bool withoutCheck(std::vector<std::string>& args) {
  // The option may stand anywhere: "SOURCE --no-check TASKFILE" leaves the two paths in order.
  // Only the first occurrence is removed; a repeated one stays in the list as an operand.
  const auto at = std::find(args.begin(), args.end(), "--no-check");
  if (at == args.end()) return false;
  args.erase(at);
  return true;
}

// The whole text of a regular file; kDone, or an exit code with its message.
int readSource(const std::string& path, std::string& out, std::ostream& err, const char* program) {
  // The read is bounded by kTeacherTextBytes. A fault converts to true when something went wrong,
  // so the negated test below is the success case.
  const orv::files::FileFault fault =
      orv::files::readWholeFile(path, out, orv::files::kTeacherTextBytes);
  if (!fault) return kDone;
  complain(err, program, orv::files::faultText(path, fault));
  // A path that is no regular file counts as a wrong call; any other fault is a failure of the
  // run.
  return fault.kind == orv::files::FileFault::Kind::NotRegular ? kBadArgument : kFailed;
}

// Checks everything before it touches the target: the kind of the target, the source, its syntax,
// then its keywords. Each failed step returns at once, so the earlier content of taskPath survives
// all of them.
int make(const std::string& sourcePath, const std::string& taskPath, bool checkless,
         std::ostream& err, const char* program) {
  if (!replaceableTarget(taskPath)) {
    complain(err, program, taskPath + " is not a regular file");
    return kBadArgument;
  }
  std::string source;
  // readSource has already written its complaint, so the code is only passed on.
  if (const int code = readSource(sourcePath, source, err, program); code != kDone) return code;
  std::string error;
  const auto record = parseTaskSource(source, &error);
  if (!record) {
    complain(err, program, sourcePath + ": " + error);
    return kFailed;
  }
  // With --no-check the keyword search is skipped altogether. Without it the message says
  // "warning", yet the run ends with kFailed and no file.
  if (!checkless && !asksForACheck(*record)) {
    complain(err, program,
             orv::fillIn(orv::tr("%s: warning: the statement holds no keyword of a check, so no "
                                 "check will judge the task; the keywords are %s "
                                 "(case-sensitive). Nothing was written; --no-check writes it "
                                 "anyway."),
                         {sourcePath, checkKeywords()}));
    return kFailed;
  }
  const auto image = linalg::toImage(*record);
  std::string why;
  // The iterator pair copies the image by length, so zero bytes in the binary record do not cut it
  // short.
  if (!orv::files::replaceFile(taskPath, std::string(image.begin(), image.end()), &why)) {
    complain(err, program, why);
    return kFailed;
  }
  return kDone;
}

// The comment line after the records: whether the workbench's expert was
// used in the session that saved the file, after the mark of its first
// record.
std::string expertMarkLine(const std::optional<std::uint32_t>& runs) {
  // Three cases are kept apart: no value means the file has no mark, 0 means the expert was not
  // used, and 3 gives "# expert: used, runs: 3". The leading # makes the line a comment if the
  // output is fed back to make.
  if (!runs) return std::string("# ") + orv::tr("expert: unknown (no mark)");
  if (*runs == 0) return std::string("# ") + orv::tr("expert: not used");
  return std::string("# ") + orv::tr("expert: used, runs:") + " " + std::to_string(*runs);
}

int show(const std::string& path, std::ostream& out, std::ostream& err, const char* program) {
  RecordFile file;
  std::string why;
  const RecordFile::Open opened = file.open(path, &why);
  if (opened != RecordFile::Open::Ok) {
    complain(err, program, why);
    return opened == RecordFile::Open::NotRegular ? kBadArgument : kFailed;
  }
  // Without this test an empty file would skip the loop and print just the expert line as if it
  // had been shown.
  if (file.records() == 0) {
    complain(err, program, path + " is shorter than one record");
    return kFailed;
  }
  std::optional<std::uint32_t> expertRuns;
  for (std::uint64_t i = 0; i < file.records(); ++i) {
    linalg::MatrixRecord m;
    // The mark is asked for with record 0 only; later records pass a null pointer so that they
    // cannot replace it. If a later read fails, the records before it have already been printed.
    if (!file.read(i, m, &why, i == 0 ? &expertRuns : nullptr)) {
      complain(err, program, why);
      return kFailed;
    }
    // The empty line goes before each record but the first, so three records have two separators.
    if (i > 0) out << "\n";
    out << taskSourceText(m);
  }
  out << expertMarkLine(expertRuns) << "\n";
  // A trailing fragment is reported on the error stream only, after the complete records, and the
  // exit code stays kDone.
  if (file.partial()) complain(err, program, path + " ends with a part of a record");
  return kDone;
}

// Unreadable files give kBadArgument here, unlike in show, because kFailed is kept for an answer
// that was read and is not right.
int check(const std::string& taskPath, const std::string& answerPath, std::ostream& out,
          std::ostream& err) {
  linalg::MatrixRecord task;
  std::string why;
  if (!readTaskFile(taskPath, task, &why)) {
    complain(err, "zadanie", why);
    return kBadArgument;
  }
  const AnswerGrade grade = gradeAnswerFile(task, answerPath);
  // An ungraded result carries an error instead of verdicts, so it must be turned away before its
  // checks are read.
  if (!grade.graded()) {
    complain(err, "zadanie", grade.error);
    return kBadArgument;
  }
  // A changed task does not stop the output: the check lines still follow, and grade.right() alone
  // settles the exit code.
  if (grade.taskChanged)
    out << "task changed: the answer file does not start with the task as set\n";
  if (grade.checks.empty()) out << "no check: the statement of the task asks for none\n";
  for (const CheckLine& c : grade.checks)
    out << c.kind << ' ' << c.code << ' ' << c.message << '\n';
  return grade.right() ? kDone : kFailed;
}

}  // namespace

// Binds standard input for the program itself; the overload with a stream lets a caller supply the
// input, as the tests do.
int zadanieMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  return zadanieMain(args, std::cin, out, err);
}

int zadanieMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err) {
  // Must come first, since args[0] below needs at least one argument.
  if (args.empty()) return usageError(err, orv::tr(kZadanieUsage), orv::tr("a command is needed"));
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (command == "--help" || command == "-h" || command == "help") {
    out << orv::tr(kZadanieUsage);
    return kDone;
  }
  // This chain is also the list of known commands: null means unknown. A new command needs an
  // entry here and a branch below; with the entry alone it would fall through to check at the end.
  const char* usage = command == "make"       ? kMakeUsage
                      : command == "show"     ? kShowUsage
                      : command == "check"    ? kCheckUsage
                      : command == "grade"    ? reports::gradeUsage()
                      : command == "solve"    ? documents::kSolveUsage
                      : command == "sheet"    ? documents::kSheetUsage
                      : command == "generate" ? generate::kGenerateUsage
                                              : nullptr;
  if (usage == nullptr)
    return usageError(err, orv::tr(kZadanieUsage),
                      orv::fillIn(orv::tr("unknown command %s"), {visibleText(command)}));
  // Help is answered before the dispatch, so the commands below are never called with --help or
  // -h.
  if (wantsHelp(rest)) {
    out << orv::tr(usage);
    if (command == "show") out << orv::tr(documents::kShowDocumentUsage);
    return kDone;
  }
  // These commands receive their arguments unparsed, ahead of the operand count below, which would
  // refuse their options. Of them, grade alone gets the input stream.
  if (command == "grade") return reports::gradeCommand(rest, in, out, err);
  if (command == "solve") return documents::solveCommand(rest, out, err);
  if (command == "sheet") return documents::sheetCommand(rest, out, err);
  if (command == "generate") return generate::generateMain(rest, out, err);
  if (command == "show" && documents::showsDocument(rest))
    return documents::showDocumentCommand(rest, out, err);
  std::vector<std::string> files = rest;
  // The && leaves --no-check in place for other commands, so "check --no-check A" has two operands
  // but is refused for its leading dash.
  const bool checkless = command == "make" && withoutCheck(files);
  const std::size_t operands = command == "show" ? 1 : 2;
  // The count is tested first, which keeps files[0] from being read in an empty list. A first path
  // that begins with a dash has to be written as ./-name.
  if (files.size() != operands || files[0].starts_with("-"))
    return usageError(err, orv::tr(usage),
                      command + " needs " + (operands == 1 ? "one file" : "two files"));
  if (command == "make") return make(files[0], files[1], checkless, err, "zadanie");
  if (command == "show") return show(files[0], out, err, "zadanie");
  return check(files[0], files[1], out, err);
}

int mktaskMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // Help is recognised only as the sole argument, unlike in zadanieMain.
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << orv::tr(kMktaskUsage) << "\n" << orv::tr(kMakeUsage) << "\n" << orv::tr(kShowUsage);
    return kDone;
  }
  if (args.size() == 2 && args[0] == "--show") return show(args[1], out, err, "mktask");
  std::vector<std::string> files = args;
  const bool checkless = withoutCheck(files);
  // A lone --show also lands here: it is a known option short of its file, so only the usage is
  // printed, without the "unknown option" line.
  if (files.size() != 2 || files[0].starts_with("-")) {
    // An option that is not --show is named; then the usage lines.
    if (!files.empty() && files[0].starts_with("-") && files[0] != "--show")
      err << "mktask: " << orv::tr("unknown option") << " '" << visibleText(files[0]) << "'\n";
    err << orv::tr(kMktaskUsage) << orv::tr("Try 'mktask --help' for more information.") << "\n";
    return kBadArgument;
  }
  return make(files[0], files[1], checkless, err, "mktask");
}

}  // namespace tools
