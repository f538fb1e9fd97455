#include "tools/answer_grading.h"

#include <algorithm>
#include <filesystem>
#include <map>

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

struct TaskEntry {
  bool ok = false;
  MatrixRecord task;
  std::string error;
};

}  // namespace

ClassGrades gradeClass(const std::string& taskDir, const std::vector<std::string>& answerPaths) {
  ClassGrades grades;
  std::map<std::string, TaskEntry> tasks;  // by task character
  for (const std::string& path : answerPaths) {
    ++grades.answers;
    const fs::path answer(path);
    const std::string student = studentOf(answer);
    const std::string name = answer.filename().string();
    const auto errorRow = [&](const std::string& task, const std::string& why) {
      grades.rows.push_back({student, visibleText(task), "-", "error", visibleText(why)});
      ++grades.notGraded;
    };
    std::string character;
    if (!taskCharacter(name, character)) {
      errorRow("?", path + ": an answer file is named Alo and the task character");
      continue;
    }
    auto [entry, isNew] = tasks.try_emplace(character);
    if (isNew) {
      const std::string taskPath = (fs::path(taskDir) / ("Zadanie" + character)).string();
      entry->second.ok = readTaskFile(taskPath, entry->second.task, &entry->second.error);
      if (!entry->second.ok) entry->second.error = "no task: " + entry->second.error;
    }
    if (!entry->second.ok) {
      errorRow(character, entry->second.error);
      continue;
    }
    const AnswerGrade grade = gradeAnswerFile(entry->second.task, path);
    if (!grade.graded()) {
      errorRow(character, grade.error);
      continue;
    }
    const std::string task = visibleText(character);
    if (grade.taskChanged)
      grades.rows.push_back({student, task, "task", "changed",
                             "the answer file does not start with the task as set"});
    if (grade.checks.empty())
      grades.rows.push_back(
          {student, task, "-", "none", "the statement of the task asks for no check"});
    for (const CheckLine& c : grade.checks)
      grades.rows.push_back({student, task, c.kind, std::to_string(c.code), c.message});
    if (grade.right()) ++grades.right;
  }
  return grades;
}

namespace {

std::size_t width(std::string_view utf8) {
  std::size_t characters = 0;
  for (const char ch : utf8)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++characters;
  return characters;
}

const GradeRow kHeader = {"student", "task", "kind", "verdict", "message"};

std::string summary(const ClassGrades& g) {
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

}  // namespace

std::string gradeTable(const ClassGrades& grades) {
  std::size_t widths[4] = {};
  const auto measure = [&](const GradeRow& r) {
    const std::string* cells[4] = {&r.student, &r.task, &r.kind, &r.verdict};
    for (int i = 0; i < 4; ++i)
      widths[i] = std::max(widths[i], width(*cells[i]));
  };
  measure(kHeader);
  for (const GradeRow& r : grades.rows)
    measure(r);
  std::string out;
  const auto line = [&](const GradeRow& r) {
    const std::string* cells[4] = {&r.student, &r.task, &r.kind, &r.verdict};
    for (int i = 0; i < 4; ++i) {
      out += *cells[i];
      out.append(widths[i] - width(*cells[i]) + 2, ' ');
    }
    out += r.message;
    out += '\n';
  };
  line(kHeader);
  for (const GradeRow& r : grades.rows)
    line(r);
  return out + summary(grades);
}

std::string gradeCsv(const ClassGrades& grades) {
  std::string out;
  const auto line = [&](const GradeRow& r) {
    out += csvField(r.student) + ',' + csvField(r.task) + ',' + csvField(r.kind) + ',' +
           csvField(r.verdict) + ',' + csvField(r.message) + "\r\n";
  };
  line(kHeader);
  for (const GradeRow& r : grades.rows)
    line(r);
  return out;
}

}  // namespace tools
