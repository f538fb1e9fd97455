// Grading answer files without a screen: the checks the workbench runs at
// the end of work, taken from its table of checks (linalg/checks), on the
// task file and the last record of the answer file.
//
// Conventions: every text here is UTF-8. The kind of a check is its keyword
// ("ранг"); its message is the one the student sees. An answer is right only when it was graded,
// its first record is the task, the statement asks for at least one check and every check gives
// kVerdictRight.
#pragma once

#include <functional>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

#include "linalg/matrix/matrix_record.h"

namespace tools {

struct CheckLine {
  std::string kind;  // the check's keyword
  int code;          // its verdict code, linalg::kVerdictRight for success
  std::string message;
};

struct AnswerGrade {
  std::string error;              // why the answer could not be graded; empty when it was
  bool taskChanged = false;       // the answer file does not start with the task
  std::vector<CheckLine> checks;  // in the order of the table of checks
  bool graded() const { return error.empty(); }
  bool right() const;
};

// Every check the task's statement asks for, on the fair copy `fair` (the
// records of the answer file in order; not empty), as the workbench checks
// it: the answer is the last record, and the checks that search the fair
// copy for a polynomial see the records after the first, after the task as
// set. The first record must be the task.
AnswerGrade gradeRecords(const linalg::MatrixRecord& task,
                         std::span<const linalg::MatrixRecord> fair);
// The most records an answer file may have to be graded: far more than any
// fair copy holds, so that a huge file is refused, not read whole.
inline constexpr std::uint64_t kMaxAnswerRecords = 100000;
// Whether `first` holds the task as set: the same statement, sizes and
// values of the cells (cursor, scroll and marks may differ).
bool sameTask(const linalg::MatrixRecord& task, const linalg::MatrixRecord& first);

// The first record of a task file; false with *why (and *notRegular when it
// is not a regular file) when there is none to read.
bool readTaskFile(const std::string& path, linalg::MatrixRecord& task, std::string* why,
                  bool* notRegular = nullptr);
// Grades the answer file `answerPath` against `task`. A file that cannot be
// read, is not a regular file, holds no whole record or ends with a part of
// one is not graded.
AnswerGrade gradeAnswerFile(const linalg::MatrixRecord& task, const std::string& answerPath,
                            bool* notRegular = nullptr);

// --- a class at once ---------------------------------------------------------------------
// One line of the class table. `verdict` is the code, "changed" for a task
// changed in the answer file, or "error" for an answer that was not graded.
struct GradeRow {
  std::string student;  // the folder of the answer file
  std::string task;     // the task character
  std::string kind;     // the check's keyword; "task" or "-" for the other rows
  std::string verdict;
  std::string message;
};

// What grading a class came to. The rows themselves go to the caller one by
// one as they are graded and are not kept, so that grading takes the same
// memory for a class of any size.
struct ClassSummary {
  int answers = 0;
  int right = 0;
  int notGraded = 0;
  bool allGraded() const { return notGraded == 0; }
};

// Grades each answer file `…/Alo<c>` against `taskDir/Zadanie<c>`, in the
// order given, handing every row to `row` as it is made. A missing or
// unreadable task, an answer file that cannot be graded and a name that
// names no task (not "Alo" and one character) give an "error" row; the
// others go on.
ClassSummary gradeClass(const std::string& taskDir, const std::vector<std::string>& answerPaths,
                        const std::function<void(const GradeRow&)>& row);

// Grades the class and writes its rows to `out` as they are graded: the
// readable table with a header and a summary line, or the same rows as RFC
// 4180 CSV (a header row, CRLF line ends, fields quoted where needed). The
// table's columns are as wide as their widest cell; the widths are known
// before the first row, from the answer paths and the texts the other
// columns can hold, so that no row waits for the last.
enum class GradeFormat { Table, Csv };
ClassSummary writeClassGrades(std::ostream& out, GradeFormat format, const std::string& taskDir,
                              const std::vector<std::string>& answerPaths);

}  // namespace tools
