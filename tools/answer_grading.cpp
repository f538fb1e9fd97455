#include "tools/answer_grading.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <ostream>

#include "linalg/checks/answer_checks.h"
#include "linalg/checks/verdict.h"
#include "platform/codepage.h"
#include "tools/record_files.h"
#include "tools/task_source.h"

namespace tools {

using linalg::MatrixRecord;

namespace {

bool sameValue(int32_t n1, int32_t d1, int32_t n2, int32_t d2) {
  if (n1 == n2 && d1 == d2) return true;
  if (d1 == 0 || d2 == 0) return false;
  return static_cast<int64_t>(n1) * d2 == static_cast<int64_t>(n2) * d1;
}

}  // namespace

bool AnswerGrade::right() const {
  if (!graded() || taskChanged || checks.empty()) return false;
  for (const CheckLine& c : checks)
    if (c.code != linalg::kVerdictRight) return false;
  return true;
}

bool sameTask(const MatrixRecord& task, const MatrixRecord& first) {
  if (task.text() != first.text() || task.rows != first.rows || task.columns != first.columns)
    return false;
  for (int r = 1; r <= task.rows; ++r)
    for (int c = 1; c <= task.columns; ++c)
      if (!sameValue(task.num(r, c), task.den(r, c), first.num(r, c), first.den(r, c)))
        return false;
  return true;
}

AnswerGrade gradeRecords(const MatrixRecord& task, std::span<const MatrixRecord> fair) {
  AnswerGrade grade;
  grade.taskChanged = !sameTask(task, fair.front());
  // The fair copy as the workbench holds it, with the task as set standing
  // first.
  const linalg::AnswerRecords records{task, fair};
  // The workbench's dispatch (runAnswerChecks): every check of the table
  // whose keyword the statement holds, in the table's order; a check not
  // written yet shows nothing.
  for (const linalg::AnswerCheck& check : linalg::answerChecks()) {
    if (check.verdict == nullptr || !linalg::asksFor(task.text(), check)) continue;
    const int code = check.verdict(records);
    grade.checks.push_back(
        {orv::cp866ToUtf8(check.keyword), code, orv::cp866ToUtf8(check.message(code))});
  }
  return grade;
}

bool readTaskFile(const std::string& path, MatrixRecord& task, std::string* why, bool* notRegular) {
  RecordFile file;
  const RecordFile::Open opened = file.open(path, why);
  if (notRegular != nullptr) *notRegular = opened == RecordFile::Open::NotRegular;
  if (opened != RecordFile::Open::Ok) return false;
  if (file.records() == 0) {
    *why = path + " is shorter than one record";
    return false;
  }
  return file.read(0, task, why);
}

AnswerGrade gradeAnswerFile(const MatrixRecord& task, const std::string& answerPath,
                            bool* notRegular) {
  AnswerGrade grade;
  RecordFile file;
  const RecordFile::Open opened = file.open(answerPath, &grade.error);
  if (notRegular != nullptr) *notRegular = opened == RecordFile::Open::NotRegular;
  if (opened != RecordFile::Open::Ok) return grade;
  if (file.records() == 0) {
    grade.error = answerPath + " is shorter than one record";
    return grade;
  }
  // A cut write may have lost the last records: what is left is no answer.
  if (file.partial()) {
    grade.error = answerPath + " is truncated: it ends with a part of a record";
    return grade;
  }
  if (file.records() > kMaxAnswerRecords) {
    grade.error = answerPath + " has more records than a fair copy holds";
    return grade;
  }
  std::vector<MatrixRecord> fair(file.records());
  for (std::uint64_t i = 0; i < fair.size(); ++i)
    if (!file.read(i, fair[i], &grade.error)) return grade;
  grade = gradeRecords(task, fair);
  return grade;
}

// --- a class at once ---------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAnswerPrefix = "Alo";

// The task character of an answer file's name: "Alo" and one character.
bool taskCharacter(const std::string& name, std::string& character) {
  if (!name.starts_with(kAnswerPrefix) || name.size() == kAnswerPrefix.size()) return false;
  std::size_t pos = kAnswerPrefix.size();
  const char32_t c = orv::decodeUtf8(name, pos);
  if (c == orv::kReplacementChar || pos != name.size()) return false;
  character = name.substr(kAnswerPrefix.size());
  return true;
}

std::string studentOf(const fs::path& answer) {
  std::error_code ec;
  fs::path folder = fs::absolute(answer, ec).lexically_normal().parent_path();
  if (ec) folder = answer.parent_path();
  const std::string name = folder.filename().string();
  return visibleText(name.empty() ? folder.string() : name);
}

// What the path of an answer file alone tells: the student and task cells
// of its rows, and the task character when the name has one.
struct AnswerName {
  std::string student;
  std::string taskCell;
  bool named = false;
  std::string character;
};

AnswerName answerName(const std::string& path) {
  const fs::path answer(path);
  AnswerName n;
  n.student = studentOf(answer);
  n.named = taskCharacter(answer.filename().string(), n.character);
  n.taskCell = visibleText(n.named ? n.character : "?");
  return n;
}

struct TaskEntry {
  bool ok = false;
  MatrixRecord task;
  std::string error;
};

}  // namespace

ClassSummary gradeClass(const std::string& taskDir, const std::vector<std::string>& answerPaths,
                        const std::function<void(const GradeRow&)>& row) {
  ClassSummary summary;
  std::map<std::string, TaskEntry> tasks;  // by task character
  for (const std::string& path : answerPaths) {
    ++summary.answers;
    const AnswerName name = answerName(path);
    const auto errorRow = [&](const std::string& why) {
      row({name.student, name.taskCell, "-", "error", visibleText(why)});
      ++summary.notGraded;
    };
    if (!name.named) {
      errorRow(path + ": an answer file is named Alo and the task character");
      continue;
    }
    auto [entry, isNew] = tasks.try_emplace(name.character);
    if (isNew) {
      const std::string taskPath = (fs::path(taskDir) / ("Zadanie" + name.character)).string();
      entry->second.ok = readTaskFile(taskPath, entry->second.task, &entry->second.error);
      if (!entry->second.ok) entry->second.error = "no task: " + entry->second.error;
    }
    if (!entry->second.ok) {
      errorRow(entry->second.error);
      continue;
    }
    const AnswerGrade grade = gradeAnswerFile(entry->second.task, path);
    if (!grade.graded()) {
      errorRow(grade.error);
      continue;
    }
    if (grade.taskChanged)
      row({name.student, name.taskCell, "task", "changed",
           "the answer file does not start with the task as set"});
    if (grade.checks.empty())
      row({name.student, name.taskCell, "-", "none",
           "the statement of the task asks for no check"});
    for (const CheckLine& c : grade.checks)
      row({name.student, name.taskCell, c.kind, std::to_string(c.code), c.message});
    if (grade.right()) ++summary.right;
  }
  return summary;
}

namespace {

std::size_t width(std::string_view utf8) {
  std::size_t characters = 0;
  for (const char ch : utf8)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++characters;
  return characters;
}

const GradeRow kHeader = {"student", "task", "kind", "verdict", "message"};

std::string summaryLine(const ClassSummary& g) {
  return std::to_string(g.answers) + (g.answers == 1 ? " answer: " : " answers: ") +
         std::to_string(g.right) + " right, " + std::to_string(g.answers - g.right - g.notGraded) +
         " not right, " + std::to_string(g.notGraded) + " not graded\n";
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

void writeCsvRow(std::ostream& out, const GradeRow& r) {
  out << csvField(r.student) << ',' << csvField(r.task) << ',' << csvField(r.kind) << ','
      << csvField(r.verdict) << ',' << csvField(r.message) << "\r\n";
}

// The widths of the table's first four columns, each that of its widest
// cell: the student and task cells come from the answer paths; the kind is
// a check's keyword, "task" or "-"; the verdict a code, "changed", "none" or
// "error".
struct TableWidths {
  std::size_t of[4] = {};
  void fit(std::size_t column, std::string_view cell) {
    of[column] = std::max(of[column], width(cell));
  }
};

TableWidths tableWidths(const std::vector<std::string>& answerPaths) {
  TableWidths w;
  w.fit(0, kHeader.student);
  w.fit(1, kHeader.task);
  w.fit(2, kHeader.kind);
  w.fit(3, kHeader.verdict);
  for (const std::string& path : answerPaths) {
    const AnswerName name = answerName(path);
    w.fit(0, name.student);
    w.fit(1, name.taskCell);
  }
  for (std::string_view kind : {"task", "-"})
    w.fit(2, kind);
  for (const linalg::AnswerCheck& check : linalg::answerChecks())
    w.fit(2, orv::cp866ToUtf8(check.keyword));
  for (std::string_view verdict : {"changed", "none", "error"})
    w.fit(3, verdict);
  // Codes are not negative: the highest is the widest.
  w.fit(3, std::to_string(linalg::kHighestVerdictCode));
  return w;
}

void writeTableRow(std::ostream& out, const TableWidths& w, const GradeRow& r) {
  const std::string* cells[4] = {&r.student, &r.task, &r.kind, &r.verdict};
  for (std::size_t i = 0; i < 4; ++i) {
    const std::size_t cell = width(*cells[i]);
    // A cell wider than its column still keeps two blanks after it.
    out << *cells[i] << std::string(w.of[i] - std::min(cell, w.of[i]) + 2, ' ');
  }
  out << r.message << '\n';
}

}  // namespace

ClassSummary writeClassGrades(std::ostream& out, GradeFormat format, const std::string& taskDir,
                              const std::vector<std::string>& answerPaths) {
  if (format == GradeFormat::Csv) {
    writeCsvRow(out, kHeader);
    return gradeClass(taskDir, answerPaths, [&](const GradeRow& r) { writeCsvRow(out, r); });
  }
  const TableWidths widths = tableWidths(answerPaths);
  writeTableRow(out, widths, kHeader);
  const ClassSummary summary =
      gradeClass(taskDir, answerPaths, [&](const GradeRow& r) { writeTableRow(out, widths, r); });
  out << summaryLine(summary);
  return summary;
}

}  // namespace tools
