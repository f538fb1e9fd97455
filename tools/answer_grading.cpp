/*
 * Grades answer files against their tasks and turns the verdicts into points and table rows.
 * gradeClass takes one path at a time: it finds the student's name, fetches the task through a
 * cache, and has gradeAnswerFile load the records and pass them to gradeRecords, which runs the
 * checks. The resulting AnswerGrade carries its failure state in its error text, so an empty error
 * means graded, and the point functions and rowsOf test that before using the checks. Points stay
 * exact fractions until they are printed.
 */
#include "tools/answer_grading.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <numeric>
#include <ostream>
#include <span>
#include <tuple>

#include "linalg/checks/answer_checks.h"
#include "linalg/checks/verdict.h"
#include "platform/codepage.h"
#include "tools/record_files.h"
#include "tools/task_source.h"

namespace tools {

using linalg::MatrixRecord;

namespace {

// Compares two fractions by cross-multiplying, so 1/2 equals 2/4 because 1*4 == 2*2. The products
// are taken in 64 bits since two 32-bit factors can overflow 32. A zero denominator matches only
// an identical pair; without that test 0/0 would equal every fraction, both products being 0.
bool sameValue(int32_t n1, int32_t d1, int32_t n2, int32_t d2) {
  if (n1 == n2 && d1 == d2) return true;
  if (d1 == 0 || d2 == 0) return false;
  return static_cast<int64_t>(n1) * d2 == static_cast<int64_t>(n2) * d1;
}

}  // namespace

bool AnswerGrade::right() const {
  // An empty list of checks must be refused here, as the loop below would otherwise find nothing
  // wrong and call the answer right.
  if (!graded() || taskChanged || checks.empty()) return false;
  for (const CheckLine& c : checks)
    if (c.code != linalg::kVerdictRight) return false;
  return true;
}

bool sameTask(const MatrixRecord& task, const MatrixRecord& first) {
  // Sizes are compared before the cells, because the loops below take their bounds from the task
  // alone and use them to index both records.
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
  // front() needs at least one record, so callers must not pass an empty span. A changed task does
  // not stop the checks: their verdicts are still listed, and checkPoints later gives them zero.
  grade.taskChanged = !sameTask(task, fair.front());
  // The fair copy as the workbench holds it, with the task as set standing
  // first.
  const linalg::AnswerRecords records{task, fair};
  // The workbench's dispatch (runAnswerChecks): every check of the table
  // whose keyword the statement holds, in the table's order; a check not
  // written yet shows nothing.
  for (const linalg::AnswerCheck& check : linalg::checksAskedFor(task.text())) {
    const linalg::Judgement judged = linalg::judgeAnswer(check, records);
    // Points come only from criteria the student's work met: what the task
    // copied and left alone already meets (an equivalent matrix, rows that
    // are independent) earns nothing.
    const linalg::Judgement untouched = linalg::judgeAnswer(check, {task, std::span(&task, 1)});
    // Criteria of the two judgements are paired by name, not by position, so the two lists need
    // not have the same length or order.
    const auto metByTheTask = [&untouched](const linalg::Criterion& c) {
      return std::any_of(untouched.criteria.begin(), untouched.criteria.end(),
                         [&c](const linalg::Criterion& u) { return u.held && u.name == c.name; });
    };
    // Counts only what the student added: with three criteria of which the untouched task already
    // meets one, judgedCriteria is 2 and held is at most 2. If the task meets them all, both stay
    // 0 and checkPoints treats the check as judged as a whole.
    int judgedCriteria = 0, held = 0;
    for (const linalg::Criterion& c : judged.criteria) {
      if (metByTheTask(c)) continue;
      ++judgedCriteria;
      if (c.held) ++held;
    }
    grade.checks.push_back({orv::cp866ToUtf8(check.keyword), judged.code,
                            orv::cp866ToUtf8(check.message(judged.code)), judgedCriteria, held});
  }
  return grade;
}

// Here why must point to a string, since the short-file case writes through it, while notRegular
// may be null. A file that opens but is too short leaves *notRegular false.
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
  // This limit has to come before the vector below, which allocates room for every record at once.
  if (file.records() > kMaxAnswerRecords) {
    grade.error = answerPath + " has more records than a fair copy holds";
    return grade;
  }
  std::vector<MatrixRecord> fair(file.records());
  std::optional<std::uint32_t> expertRuns;
  for (std::uint64_t i = 0; i < fair.size(); ++i) {
    std::optional<std::uint32_t> mark;
    if (!file.read(i, fair[i], &grade.error, &mark)) return grade;
    // Keeps the largest mark: records holding no mark, 3 and 2 give 3. Unmarked records leave the
    // value as it is, so it stays empty if none is marked.
    if (mark && (!expertRuns || *mark > *expertRuns)) expertRuns = mark;
  }
  // The assignment replaces the whole grade, so expertRuns can be filled in only after it.
  grade = gradeRecords(task, fair);
  grade.expertRuns = expertRuns;
  return grade;
}

// --- points --------------------------------------------------------------------------------

namespace {

Points reduced(std::int64_t num, std::int64_t den) {
  // gcd(0, den) is den, so zero points come out as 0/1 whatever the divisor. g is 0 only when both
  // arguments are, and the default 0/1 then avoids dividing by zero.
  const std::int64_t g = std::gcd(num, den);
  return g == 0 ? Points{} : Points{num / g, den / g};
}

}  // namespace

// Reducing after each addition keeps the products small: 10/3 + 10/3 gives 60/9, stored as 20/3.
Points& Points::operator+=(const Points& other) {
  *this = reduced(num * other.den + other.num * den, den * other.den);
  return *this;
}

bool Points::operator==(const Points& other) const {
  return num * other.den == other.num * den;
}

std::string Points::text() const {
  // Hundredths, rounded half up.
  const std::int64_t hundredths = (num * 200 + den) / (2 * den);
  std::string out = std::to_string(hundredths / 100);
  const std::int64_t rest = hundredths % 100;
  if (rest != 0) {
    out += '.';
    // The tens digit is written even when it is 0, so 5 hundredths give ".05"; the last digit is
    // dropped when 0, so 50 give ".5".
    out += static_cast<char>('0' + rest / 10);
    if (rest % 10 != 0) out += static_cast<char>('0' + rest % 10);
  }
  return out;
}

Points checkPoints(const AnswerGrade& grade, std::size_t index) {
  if (!grade.graded() || grade.taskChanged || index >= grade.checks.size()) return {};
  const CheckLine& c = grade.checks[index];
  const auto share = static_cast<std::int64_t>(grade.checks.size());
  if (c.code == linalg::kVerdictRight) return reduced(kTaskPoints, share);
  if (c.criteria == 0) return {};
  // Capping at criteria - 1 keeps a check that is not right below its full share. With 3 checks
  // and both of 2 criteria held, held becomes 1 and the points are 10 * 1 / (3 * 2) = 5/3. A lone
  // criterion therefore earns 0.
  const int held = std::min(c.criteriaHeld, c.criteria - 1);
  return reduced(static_cast<std::int64_t>(kTaskPoints) * held, share * c.criteria);
}

// Summing fractions rather than rounded texts makes three right checks of 10/3 come to exactly 10.
Points answerPoints(const AnswerGrade& grade) {
  Points sum;
  for (std::size_t i = 0; i < grade.checks.size(); ++i)
    sum += checkPoints(grade, i);
  return sum;
}

Points fullPoints(const AnswerGrade& grade) {
  // A changed task does not lower this worth, although every check of such an answer earns
  // nothing.
  return grade.graded() && !grade.checks.empty() ? Points{kTaskPoints, 1} : Points{};
}

// A recorded 0 prints as "0" and stays distinct from a missing mark.
std::string expertText(const std::optional<std::uint32_t>& runs) {
  return runs ? std::to_string(*runs) : std::string("unknown");
}

// --- a class at once ---------------------------------------------------------------------

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAnswerPrefix = "Alo";
constexpr std::string_view kNameFile = "name.txt";
// More than any name needs; a larger name.txt is read no further.
constexpr std::uint64_t kNameFileBytes = 4096;

// The task character of an answer file's name: "Alo" and one character.
bool taskCharacter(const std::string& name, std::string& character) {
  if (!name.starts_with(kAnswerPrefix) || name.size() == kAnswerPrefix.size()) return false;
  std::size_t pos = kAnswerPrefix.size();
  // decodeUtf8 moves pos past one character, so a name with anything left over is refused: "Alo1"
  // passes, "Alo12" does not. Counting bytes would wrongly refuse a letter that UTF-8 stores in
  // two.
  const char32_t c = orv::decodeUtf8(name, pos);
  if (c == orv::kReplacementChar || pos != name.size()) return false;
  character = name.substr(kAnswerPrefix.size());
  return true;
}

fs::path folderOf(const std::string& answerPath) {
  const fs::path answer(answerPath);
  std::error_code ec;
  fs::path folder = fs::absolute(answer, ec).lexically_normal().parent_path();
  if (ec) folder = answer.parent_path();
  return folder;
}

// The first line of a student's name.txt, without its line end and
// surrounding blanks; empty when there is none to read.
std::string nameInFile(const fs::path& folder) {
  std::string text;
  orv::files::ReadFile file;
  if (file.open((folder / kNameFile).string())) return {};
  // The buffer is first grown to the limit, then cut to the number of bytes actually read.
  text.resize(kNameFileBytes);
  orv::files::FileFault fault;
  text.resize(file.read(text.data(), text.size(), fault));
  if (fault) return {};
  text = text.substr(0, text.find_first_of("\r\n"));
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  // The last non-blank surely exists here, because the test above found a first one.
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

struct TaskEntry {
  bool ok = false;
  MatrixRecord task;
  std::string error;
};

// Task files by path, each read once; forgotten now and then, so that a
// class of many students' own tasks takes no more memory than a few.
class TaskCache {
 public:
  // The returned reference lasts until a later call empties the map, so use it before asking for
  // another task. Insertions alone do not move the entries of a std::map.
  const TaskEntry& of(const std::string& path) {
    if (entries_.size() >= kMostKept) entries_.clear();
    auto [entry, isNew] = entries_.try_emplace(path);
    if (isNew) {
      // A failed read is kept too, so answers sharing a missing task get the same error without
      // another attempt while the entry stays.
      entry->second.ok = readTaskFile(path, entry->second.task, &entry->second.error);
      if (!entry->second.ok) entry->second.error = "no task: " + entry->second.error;
    }
    return entry->second;
  }

 private:
  static constexpr std::size_t kMostKept = 256;
  std::map<std::string, TaskEntry> entries_;
};

}  // namespace

bool isAnswerName(const std::string& name) {
  std::string character;
  return taskCharacter(name, character);
}

std::pair<std::string, std::string> StudentNames::of(const std::string& answerPath) {
  return ofFolder(folderOf(answerPath).string());
}

std::pair<std::string, std::string> StudentNames::ofFolder(const std::string& folderPath) {
  std::error_code ec;
  fs::path folder = fs::absolute(folderPath, ec).lexically_normal();
  if (ec) folder = folderPath;
  // A trailing separator leaves the filename empty. Dropping it gives both spellings of a folder
  // one key and lets the folder's name serve as the student's.
  if (!folder.has_filename()) folder = folder.parent_path();  // "class/ivanov/"
  const std::string key = folder.string();
  auto [entry, isNew] = byFolder_.try_emplace(key);
  if (isNew) {
    std::string name = nameInFile(folder);
    if (name.empty()) name = folder.filename().string();
    // A root folder has no filename even now, so its path stands in for the name.
    if (name.empty()) name = key;
    entry->second = visibleText(name);
  }
  // The key comes with the name because two folders may hold the same name.
  return {key, entry->second};
}

std::vector<GradeRow> rowsOf(const GradedAnswer& a) {
  const std::string expert = expertText(a.grade.expertRuns);
  if (!a.graded()) return {{a.student, a.task, "-", "error", a.error, "-", expert}};
  std::vector<GradeRow> rows;
  const AnswerGrade& g = a.grade;
  // This row is added to the ones below, not put in their place: a changed task still lists its
  // checks, each with "0" points.
  if (g.taskChanged)
    rows.push_back({a.student, a.task, "task", "changed",
                    "the answer file does not start with the task as set", "-", expert});
  if (g.checks.empty())
    rows.push_back({a.student, a.task, "-", "none", "the statement of the task asks for no check",
                    "-", expert});
  for (std::size_t i = 0; i < g.checks.size(); ++i)
    rows.push_back({a.student, a.task, g.checks[i].kind, std::to_string(g.checks[i].code),
                    g.checks[i].message, checkPoints(g, i).text(), expert});
  return rows;
}

// Every path leads to exactly one call of graded, either through notGraded or at the end of the
// loop. The answer passed is a local of that turn, so a callback that needs it later must copy it.
ClassSummary gradeClass(const TaskPlace& place, const std::vector<std::string>& answerPaths,
                        const std::function<void(const GradedAnswer&)>& graded) {
  ClassSummary summary;
  TaskCache tasks;
  StudentNames names;
  for (const std::string& path : answerPaths) {
    ++summary.answers;
    GradedAnswer a;
    a.path = path;
    // The student is looked up before the file name is tested, so that even a badly named file is
    // reported under its student.
    std::tie(a.studentKey, a.student) = names.of(path);
    std::string character;
    const bool named = taskCharacter(fs::path(path).filename().string(), character);
    a.task = visibleText(named ? character : "?");
    const auto notGraded = [&](const std::string& why) {
      a.error = visibleText(why);
      ++summary.notGraded;
      graded(a);
    };
    if (!named) {
      notGraded(path + ": an answer file is named Alo and the task character");
      continue;
    }
    const fs::path taskFolder =
        place.besideAnswer ? fs::path(path).parent_path() : fs::path(place.folder);
    // The cache is asked once per turn, which keeps this reference valid until the answer is
    // graded.
    const TaskEntry& task = tasks.of((taskFolder / ("Zadanie" + character)).string());
    if (!task.ok) {
      notGraded(task.error);
      continue;
    }
    a.grade = gradeAnswerFile(task.task, path);
    if (!a.grade.graded()) {
      // Copies the grade's error to the answer itself, whose own error is what
      // GradedAnswer::graded() and rowsOf look at.
      notGraded(a.grade.error);
      continue;
    }
    if (a.grade.right()) ++summary.right;
    graded(a);
  }
  return summary;
}

}  // namespace tools
