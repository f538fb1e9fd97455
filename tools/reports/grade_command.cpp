/*
 * Turns the arguments of the grade command into one grading run and an exit code. gradeCommand
 * first parses options and operands, then checks the folder and the report paths, then gathers
 * answer paths through addAnswers and readList, and only then calls writeClassGrades, so a bad
 * argument ends the run before anything is graded. A list from standard input is split by
 * readList, and its entries go through addAnswers just as operands do. Both helpers report failure
 * by returning false, which gradeCommand turns into kBadArgument.
 */
#include "tools/reports/grade_command.h"
#include "tools/exit_codes.h"

#include <filesystem>
#include <istream>
#include <ostream>
#include <utility>

#include "common/messages.h"
#include "tools/command_errors.h"
#include "tools/reports/grade_report.h"
#include "tools/task_source.h"

namespace tools::reports {

namespace fs = std::filesystem;

// The options described here are parsed by hand in gradeCommand, so the two must change together.
const char* gradeUsage() {
  return orv::tr(
      "Usage: zadanie grade [OPTION...] CLASSDIR [ANSWER...]\n"
      "  or:  zadanie grade [OPTION...] TASKDIR ANSWER...\n"
      "\n"
      "Grades answer files .../Alo<c> against the task Zadanie<c>. CLASSDIR is a\n"
      "class folder: one folder per student holding the student's own tasks, and\n"
      "each answer is graded against the task beside it. Any other folder is a\n"
      "TASKDIR that holds the tasks of every student. Without ANSWER, the\n"
      "answers are every Alo<c> under the folder. An ANSWER is an answer file, a\n"
      "folder (searched through, with its subfolders) or '-': a list of them on\n"
      "standard input, one a line (NUL-separated with -0). The student is named\n"
      "by the first line of name.txt in the answer's folder, else by the folder.\n"
      "\n"
      "Prints a table (student, task, kind, verdict, points, expert, message), a\n"
      "summary line and the points of every student and task with totals. The\n"
      "verdict is the check's code, 'changed' for a changed task, 'none' when\n"
      "the statement asks for no check, 'error' for an answer that could not be\n"
      "graded; grading goes on. Each task is worth 10 points, shared among its\n"
      "checks: a right check earns its share, a check with criteria earns the\n"
      "part of its share its criteria held (never the whole share unless\n"
      "right), anything else nothing. The expert column is the number of expert\n"
      "runs the answer file records, 'unknown' for a file without that mark.\n"
      "\n"
      "  --csv          the rows as RFC 4180 CSV (UTF-8) instead of the table\n"
      "  --xlsx FILE    also a spreadsheet: the summary and the rows\n"
      "  --moodle FILE  also the CSV of Moodle's gradebook import: Identifier\n"
      "                 (the student's folder), Name, one column per task, Total\n"
      "  --html FILE    also a class report page with charts\n"
      "  -0             the list on standard input is NUL-separated\n"
      "Names that start with = + - @ are written with a leading ' in the CSV\n"
      "files and the spreadsheet, so that no spreadsheet takes them for formulas.\n"
      "Exit code 0 when every answer was graded, 1 when one was not (or a report\n"
      "file could not be written, or there was no answer), 2 for a bad argument.\n");
}

namespace {

// Far more than the paths of any faculty's answers take.
constexpr std::size_t kMostListBytes = 64u << 20;

// The qualified call is needed: inside this namespace the plain name finds this two-argument
// function and hides the shared one.
int usageError(std::ostream& err, const std::string& problem) {
  return tools::usageError(err, gradeUsage(), problem);
}

// The paths listed on `in`, each ended by `separator` (the last one may go
// without); empty entries are skipped. False when the list is longer than
// any faculty's.
bool readList(std::istream& in, char separator, std::vector<std::string>& entries) {
  std::string text;
  char chunk[65536];
  // The last read mostly falls short and fails, yet gcount() still tells how many bytes came, so
  // the second test keeps that tail. The read after it yields 0 bytes and ends the loop.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
    // Tested after each chunk, so the text grows at most 65536 bytes past the limit before the
    // list is refused. Nothing has been put into entries by then.
    if (text.size() > kMostListBytes) return false;
  }
  // With '\n' as separator, "a\n\nb" gives "a" and "b": the empty stretch has end equal to start
  // and is skipped. Without a final separator end becomes the size, and start then passes it,
  // which stops the loop.
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    if (end > start) entries.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return true;
}

// Adds the answers an operand names: a folder's answers, or the file.
bool addAnswers(std::string operand, std::vector<std::string>& answers, std::ostream& err) {
  std::error_code ec;
  // A path that does not exist or cannot be examined also counts as no folder, so it goes on as an
  // answer file and is left to the grading.
  if (!fs::is_directory(operand, ec)) {
    answers.push_back(std::move(operand));
    return true;
  }
  std::string why;
  const std::vector<std::string> found = answersUnder(operand, &why);
  // A folder read only in part adds nothing: the answers found before the error are dropped.
  if (!why.empty()) {
    err << "zadanie: " << visibleText(why) << "\n";
    return false;
  }
  answers.insert(answers.end(), found.begin(), found.end());
  return true;
}

}  // namespace

int gradeCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                 std::ostream& err) {
  GradeFormat format = GradeFormat::Table;
  ReportFiles files;
  char separator = '\n';
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string* file = nullptr;
    // Cut at the first '=', so "--xlsx=a=b.xlsx" gives the name "--xlsx" and the file "a=b.xlsx".
    // Without '=' the name is the whole argument.
    std::string name = a.substr(0, a.find('='));
    if (!optionsEnded && name == "--xlsx") file = &files.xlsx;
    if (!optionsEnded && name == "--moodle") file = &files.moodle;
    if (!optionsEnded && name == "--html") file = &files.html;
    if (file != nullptr) {
      // A name shorter than the argument means there was an '='. Otherwise the next argument is
      // the file, even one that starts with '-', and ++i keeps the loop from parsing it again.
      if (name.size() < a.size()) {
        *file = a.substr(name.size() + 1);
      } else if (i + 1 < args.size()) {
        *file = args[++i];
      } else {
        return usageError(err, orv::fillIn(orv::tr("%s needs a file"), {name}));
      }
      // Catches "--html=" and an empty next argument; an empty path in ReportFiles would mean that
      // the report was not asked for.
      if (file->empty()) return usageError(err, orv::fillIn(orv::tr("%s needs a file"), {name}));
    } else if (!optionsEnded && a == "--") {
      // From here on even "--csv" is an operand. A "-" still means standard input, since that is
      // decided later, when the operands are read.
      optionsEnded = true;
    } else if (!optionsEnded && a == "--csv") {
      format = GradeFormat::Csv;
    } else if (!optionsEnded && a == "-0") {
      // Only noted here, as '-' may still follow; whether a list was read is checked after the
      // operands.
      separator = '\0';
    } else if (!optionsEnded && a.starts_with("-") && a != "-") {
      return usageError(err, orv::fillIn(orv::tr("unknown option %s"), {visibleText(a)}));
    } else {
      operands.push_back(a);
    }
  }
  if (operands.empty()) return usageError(err, orv::tr("grade needs a class folder or TASKDIR"));
  const std::string& folder = operands[0];
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    err << "zadanie: " << orv::fillIn(orv::tr("%s is not a folder"), {visibleText(folder)}) << "\n";
    return kBadArgument;
  }
  // Checked ahead of the grading, so that an unusable path does not cost a whole run.
  for (const std::string* file : {&files.xlsx, &files.moodle, &files.html})
    if (!file->empty() && !outputPathUsable(*file, err)) return kBadArgument;

  const std::vector<std::string> students = studentFolders(folder);
  // Finding student folders is what makes the folder a class folder. The same list goes to
  // writeClassGrades, so that students without an answer stand in the reports too.
  const TaskPlace tasks{folder, !students.empty()};
  std::vector<std::string> answers;
  bool listRead = false;
  // With the folder alone, all of it is searched. With further operands, only those supply answers
  // and the folder just gives the tasks.
  if (operands.size() == 1 && !addAnswers(folder, answers, err)) return kBadArgument;
  for (std::size_t i = 1; i < operands.size(); ++i) {
    if (operands[i] != "-") {
      if (!addAnswers(operands[i], answers, err)) return kBadArgument;
      continue;
    }
    // A second '-' would find the stream already read to its end and add nothing without a word.
    if (listRead) return usageError(err, orv::tr("standard input can be read only once"));
    listRead = true;
    std::vector<std::string> listed;
    if (!readList(in, separator, listed)) {
      err << "zadanie: "
          << orv::fillIn(orv::tr("the list on standard input is longer than %s bytes"),
                         {std::to_string(kMostListBytes)})
          << "\n";
      return kBadArgument;
    }
    // A listed folder is searched like an operand, but a "-" inside the list is taken as a path,
    // not as standard input.
    for (std::string& entry : listed)
      if (!addAnswers(std::move(entry), answers, err)) return kBadArgument;
  }
  if (separator == '\0' && !listRead)
    return usageError(err, orv::tr("-0 is for a list on standard input ('-')"));
  // The arguments themselves were fine, so this is kFailed, not kBadArgument.
  if (answers.empty()) {
    err << "zadanie: " << orv::tr("no answer files to grade") << "\n";
    return kFailed;
  }
  const GradeResult result = writeClassGrades(out, format, tasks, answers, files, students);
  for (const std::string& why : result.fileErrors)
    err << "zadanie: " << visibleText(why) << "\n";
  return result.summary.allGraded() && result.fileErrors.empty() ? kDone : kFailed;
}

}  // namespace tools::reports
