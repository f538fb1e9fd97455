// Grading answer files without a screen: the checks the workbench runs at
// the end of work, taken from its table of checks (linalg/checks), on the
// task file and the last record of the answer file.
//
// Conventions: every text here is UTF-8. The kind of a check is its keyword
// ("ранг"); its message is the one the student sees. An answer is right only when it was graded,
// its first record is the task, the statement asks for at least one check and every check gives
// kVerdictRight.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "linalg/matrix/matrix_record.h"

namespace tools {

struct CheckLine {
  std::string kind;  // the check's keyword
  int code;          // its verdict code, linalg::kVerdictRight for success
  std::string message;
  // The criteria the check judged that the task as set does not already
  // meet (0: the answer is judged as a whole), and how many of them held.
  int criteria = 0;
  int criteriaHeld = 0;
};

struct AnswerGrade {
  std::string error;              // why the answer could not be graded; empty when it was
  bool taskChanged = false;       // the answer file does not start with the task
  std::vector<CheckLine> checks;  // in the order of the table of checks
  // The expert runs the answer file records (the most any of its marked
  // records holds); nullopt when no record carries the mark.
  std::optional<std::uint32_t> expertRuns;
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

// --- points --------------------------------------------------------------------------------
// The points rule. A task whose statement asks for at least one check is
// worth kTaskPoints, shared equally among its checks. A check whose verdict
// is right earns its whole share. A check that judged criteria (the
// fundamental solutions of a system, the eigenvalues of a spectral task)
// and was not right earns its share times the criteria held over the
// criteria judged, yet never the whole share: with every criterion held,
// one fewer counts. A check that judges the answer as a whole and was not
// right earns nothing. Every check of an answer whose task was changed, and
// an answer that could not be graded, earn nothing.
inline constexpr int kTaskPoints = 10;

// An exact, non-negative number of points.
struct Points {
  std::int64_t num = 0;
  std::int64_t den = 1;
  Points& operator+=(const Points& other);
  bool operator==(const Points& other) const;
  double value() const { return static_cast<double>(num) / static_cast<double>(den); }
  // Rounded to two decimals, without trailing zeros: "10", "6.67", "0.5".
  std::string text() const;
};

// The points of check `index` of a graded answer, and of the whole answer.
Points checkPoints(const AnswerGrade& grade, std::size_t index);
Points answerPoints(const AnswerGrade& grade);
// What the task of a graded answer is worth: kTaskPoints, 0 when its
// statement asks for no check.
Points fullPoints(const AnswerGrade& grade);
// The expert cell of an answer: the number of runs, or "unknown".
std::string expertText(const std::optional<std::uint32_t>& runs);

// --- a class at once ---------------------------------------------------------------------
// Where the task of each answer is: in one folder (TASKDIR, as a flat set of
// task files for every student), or beside the answer, in the student's own
// folder (the class folder that zadanie generate writes).
struct TaskPlace {
  std::string folder;
  bool besideAnswer = false;
};

// One answer file as graded, with what its path and folder tell.
struct GradedAnswer {
  std::string path;        // as given
  std::string studentKey;  // the folder of the answer file, absolute
  std::string student;     // visible: the first line of name.txt there, else the folder's name
  std::string task;        // visible: the task character, "?" for a name that names none
  std::string error;       // visible: why the answer was not graded; empty when it was
  AnswerGrade grade;
  bool graded() const { return error.empty(); }
};

// One line of the class table. `verdict` is the code, "changed" for a task
// changed in the answer file, or "error" for an answer that was not graded.
struct GradeRow {
  std::string student;
  std::string task;  // the task character
  std::string kind;  // the check's keyword; "task" or "-" for the other rows
  std::string verdict;
  std::string message;
  std::string points;  // the check's points; "-" for a row that earns none of its own
  std::string expert;  // the answer's expert runs, or "unknown"
};

// The rows of an answer: a "changed" row first when the task was changed,
// then one per check (or a "none" row), or one "error" row.
std::vector<GradeRow> rowsOf(const GradedAnswer& answer);

// The name of the student whose folder is `folder`: the first line of its
// name.txt (UTF-8, made visible), else the folder's name. Each folder is
// read once.
class StudentNames {
 public:
  // The absolute folder of `answerPath` and the student's name.
  std::pair<std::string, std::string> of(const std::string& answerPath);
  // The same for a student's folder.
  std::pair<std::string, std::string> ofFolder(const std::string& folder);

 private:
  std::map<std::string, std::string> byFolder_;
};

// What grading a class came to. The answers themselves go to the caller one
// by one as they are graded and are not kept, so that grading takes the same
// memory for a class of any size.
struct ClassSummary {
  int answers = 0;
  int right = 0;
  int notGraded = 0;
  bool allGraded() const { return notGraded == 0; }
};

// Grades each answer file `…/Alo<c>` against its task `Zadanie<c>` (see
// TaskPlace), in the order given, handing every answer to `graded` as it is
// graded. A missing or unreadable task, an answer file that cannot be graded
// and a name that names no task (not "Alo" and one character) are answers
// not graded; the others go on.
ClassSummary gradeClass(const TaskPlace& tasks, const std::vector<std::string>& answerPaths,
                        const std::function<void(const GradedAnswer&)>& graded);

// Whether `name` is that of an answer file: "Alo" and one character.
bool isAnswerName(const std::string& name);

}  // namespace tools
