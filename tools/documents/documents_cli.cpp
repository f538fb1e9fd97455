/*
 * Runs the commands that write documents. Each one passes its arguments through parse, lets
 * checkArguments refuse bad ones before an input is opened, reads its input, builds a Document and
 * hands it to writeDocument to be rendered and saved. checkArguments, readTask and writeDocument
 * are given err and return an exit code, and a command passes on any code but kDone without
 * printing more. showsDocument stands apart: it scans the raw arguments to tell whether a document
 * is wanted.
 */
#include "tools/documents/documents_cli.h"
#include "tools/exit_codes.h"

#include <optional>
#include <ostream>

#include "common/messages.h"
#include "platform/files/safe_replace.h"
#include "tools/answer_grading.h"
#include "tools/command_errors.h"
#include "tools/documents/answer_document.h"
#include "tools/documents/task_sheets.h"
#include "tools/documents/worked_solution.h"
#include "tools/documents/writers.h"
#include "tools/record_files.h"
#include "tools/task_source.h"

namespace tools::documents {

// checkArguments puts the usage texts through orv::tr at the moment it reports an error, so they
// are held here untranslated.
const char* const kSolveUsage = orv::trLater(
    "Usage: zadanie solve TASKFILE [--html FILE] [--tex FILE]\n"
    "\n"
    "Runs the expert of the task's kind on the task of TASKFILE without a\n"
    "screen, as a student meets it at F8 who presses Enter at every step, and\n"
    "writes the worked solution: the theory, every step with the expert's\n"
    "comment and the matrix after it (the rows and columns at work marked),\n"
    "the stop where the expert stops, and the answer in the form the check\n"
    "accepts with the check's verdict.\n"
    "  --html FILE  one self-contained HTML page (MathML, a print style for A4)\n"
    "  --tex FILE   a LaTeX document for pdflatex or lualatex\n"
    "At least one is needed. Each file is replaced whole or not at all.\n"
    "Exit code 0 when written, 1 when TASKFILE is no task file, its statement\n"
    "names no kind of task with an expert, or a file cannot be written, 2 for\n"
    "a bad argument or a path that is not a regular file.\n");

const char* const kSheetUsage = orv::trLater(
    "Usage: zadanie sheet DIR [--html FILE] [--tex FILE] [--date DATE]\n"
    "\n"
    "Writes the task sheets of a class: for every student's folder of DIR (a\n"
    "folder holding Zadanie files; the name from its name.txt, else the\n"
    "folder's name), a part starting on a new page with the name, the date\n"
    "(DATE, today by default) and each task's statement and matrix with room\n"
    "to write. DIR itself may be one folder of task files.\n"
    "  --html FILE  one HTML page, printable in one go\n"
    "  --tex FILE   a LaTeX document for pdflatex or lualatex\n"
    "At least one is needed. Each file is replaced whole or not at all.\n"
    "Exit code 0 when written, 1 when DIR holds no task files, a task file\n"
    "cannot be read or a file cannot be written, 2 for a bad argument.\n");

const char* const kShowDocumentUsage = orv::trLater(
    "\n"
    "With --html OUT or --tex OUT (zadanie show FILE --html OUT [--tex OUT]\n"
    "[--task TASKFILE]) it writes the answer file FILE as a document instead:\n"
    "the task, every record in order with its text line and matrix, the\n"
    "verdict of the checks (against TASKFILE when given, else the first\n"
    "record) and whether the student used the expert.\n");

namespace {

struct Outputs {
  std::optional<std::string> html;
  std::optional<std::string> tex;
};

// What parse found. When problem is set, parsing stopped at that argument and the other fields
// hold just what came before it.
struct Parsed {
  std::vector<std::string> operands;
  Outputs outputs;
  std::optional<std::string> date;
  std::optional<std::string> task;
  std::string problem;  // empty when the arguments are good
};

// Operands and the options named in `withValue` ("--html", ...), each with
// its value; "--" ends the options.
Parsed parse(const std::vector<std::string>& args, const std::vector<std::string>& allowed) {
  Parsed p;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!optionsEnded && a == "--") {
      optionsEnded = true;
      continue;
    }
    // A lone "-" counts as an operand, and after "--" so does everything else: in "-- --html" the
    // second argument is a file name.
    if (optionsEnded || !a.starts_with("-") || a == "-") {
      p.operands.push_back(a);
      continue;
    }
    bool known = false;
    for (const std::string& name : allowed)
      known = known || a == name;
    if (!known) {
      p.problem = orv::fillIn(orv::tr("unknown option %s"), {visibleText(a)});
      return p;
    }
    // The next argument is taken as the value whatever it looks like, so "--html --tex" names an
    // output file "--tex".
    if (i + 1 >= args.size()) {
      p.problem = orv::fillIn(orv::tr("%s needs a value"), {a});
      return p;
    }
    // Names other than the three tested here fall through to task. That holds because the check
    // against allowed has already refused unknown names; a new option needs its own branch here,
    // or its value would land in task.
    std::optional<std::string>* slot = a == "--html"   ? &p.outputs.html
                                       : a == "--tex"  ? &p.outputs.tex
                                       : a == "--date" ? &p.date
                                                       : &p.task;
    // Presence is what counts, so an option given first with an empty value and then again is
    // still refused as a repeat.
    if (slot->has_value()) {
      p.problem = orv::fillIn(orv::tr("%s is given twice"), {a});
      return p;
    }
    *slot = args[++i];
  }
  return p;
}

// Writes the document in the formats asked for; the texts are made first,
// then each file is replaced whole.
int writeDocument(const Document& doc, const Outputs& outputs, std::ostream& err) {
  // Pairs each output path with the writer of its format. The paths are held by pointer, so
  // outputs must outlive the table, and a further format needs one more row here.
  const std::pair<const std::optional<std::string>*, std::string (*)(const Document&)> formats[] = {
      {&outputs.html, htmlDocument}, {&outputs.tex, texDocument}};
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& [path, writer] : formats)
    if (path->has_value()) files.emplace_back(**path, writer(doc));
  // Files are replaced one after another, HTML first. If the LaTeX file then fails, the HTML file
  // already written stays and the command returns kFailed.
  for (const auto& [path, text] : files) {
    std::string why;
    if (!orv::files::replaceFile(path, text, &why)) {
      err << "zadanie: " << visibleText(why) << "\n";
      return kFailed;
    }
  }
  return kDone;
}

// The common checks of the arguments; kDone when they are good.
int checkArguments(const Parsed& p, std::size_t operands, const char* usage, const char* what,
                   std::ostream& err) {
  // The parse problem comes first: after an early stop the operands may be incomplete, and
  // counting them would give a misleading message.
  if (!p.problem.empty()) return usageError(err, orv::tr(usage), p.problem);
  if (p.operands.size() != operands) return usageError(err, orv::tr(usage), what);
  if (!p.outputs.html && !p.outputs.tex)
    return usageError(err, orv::tr(usage), orv::tr("--html FILE or --tex FILE is needed"));
  // Output paths are tested here, before the command reads its input, so a bad one ends the run
  // with kBadArgument before any work is done.
  for (const std::optional<std::string>* path : {&p.outputs.html, &p.outputs.tex})
    if (path->has_value() && !outputPathUsable(**path, err)) return kBadArgument;
  return kDone;
}

// The task of a task file: its first record, in a file of whole records.
int readTask(const std::string& path, linalg::MatrixRecord& task, std::ostream& err) {
  RecordFile file;
  std::string why;
  const RecordFile::Open opened = file.open(path, &why);
  if (opened != RecordFile::Open::Ok) {
    err << "zadanie: " << visibleText(why) << "\n";
    // A path that is not a regular file is the caller's mistake in the arguments and gets a code
    // of its own; other failures to open count as an unusable input.
    return opened == RecordFile::Open::NotRegular ? kBadArgument : kFailed;
  }
  // More than one record is accepted, and the first is the one used: 906 bytes make two records of
  // 453 and pass, while 460 bytes leave 7 over and are refused.
  if (file.records() == 0 || file.partial()) {
    err << "zadanie: "
        << orv::fillIn(
               orv::tr("%s is not a task file: its size is not a whole number of 453-byte records"),
               {visibleText(path)})
        << "\n";
    return kFailed;
  }
  if (!file.read(0, task, &why)) {
    err << "zadanie: " << visibleText(why) << "\n";
    return kFailed;
  }
  return kDone;
}

}  // namespace

// Solves the one task and writes its worked solution. The output stream has no name because the
// document goes to files and errors go to err.
int solveCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  const Parsed p = parse(args, {"--html", "--tex"});
  if (const int code = checkArguments(p, 1, kSolveUsage, orv::tr("solve needs one task file"), err);
      code != kDone)
    return code;
  linalg::MatrixRecord task;
  if (const int code = readTask(p.operands[0], task, err); code != kDone) return code;
  std::string why;
  const std::optional<WorkedSolution> solution = solveTask(task, &why);
  if (!solution) {
    err << "zadanie: " << visibleText(p.operands[0]) << ": " << why << "\n";
    return kFailed;
  }
  return writeDocument(solutionDocument(*solution), p.outputs, err);
}

// Builds the sheets for the folder given as the operand. Without --date the value of today() is
// printed; a date from the command line is shown as typed, after visibleText, and is not checked
// to be a date.
int sheetCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  const Parsed p = parse(args, {"--html", "--tex", "--date"});
  if (const int code = checkArguments(p, 1, kSheetUsage, orv::tr("sheet needs one folder"), err);
      code != kDone)
    return code;
  std::string why;
  const auto students = readClass(p.operands[0], &why);
  if (!students) {
    err << "zadanie: " << why << "\n";
    return kFailed;
  }
  return writeDocument(sheetsDocument(*students, p.date ? visibleText(*p.date) : today()),
                       p.outputs, err);
}

// Looks for an output option without checking the rest, which is left to showDocumentCommand. It
// stops at "--" as parse does, so "show -- --html" asks for the file named "--html" and not for a
// document.
bool showsDocument(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--html" || a == "--tex") return true;
  }
  return false;
}

int showDocumentCommand(const std::vector<std::string>& args, std::ostream&, std::ostream& err) {
  const Parsed p = parse(args, {"--html", "--tex", "--task"});
  if (const int code =
          checkArguments(p, 1, kShowDocumentUsage, orv::tr("show needs one file"), err);
      code != kDone)
    return code;
  std::string why;
  std::optional<StudentAnswer> answer = readStudentAnswer(p.operands[0], &why);
  if (!answer) {
    // readStudentAnswer has already put its message through visibleText, so it is printed as it
    // stands.
    err << "zadanie: " << why << "\n";
    return kFailed;
  }
  // The task is read after the answer, so when both files are bad the answer's error is the one
  // reported. Once set, it replaces the first record both in the task section and in the grading.
  if (p.task) {
    linalg::MatrixRecord task;
    if (const int code = readTask(*p.task, task, err); code != kDone) return code;
    answer->task = task;
  }
  return writeDocument(answerDocument(*answer), p.outputs, err);
}

}  // namespace tools::documents
