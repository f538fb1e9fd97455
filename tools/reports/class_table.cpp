/*
 * Collects graded answers into one line per student and one cell per task, then derives the class
 * figures from those cells. Answers go in through add, which creates the student's line when
 * needed; the summaries are computed afresh on each call, so they reflect what has been added so
 * far.
 */
#include "tools/reports/class_table.h"

#include <algorithm>

#include "tools/task_source.h"

namespace tools::reports {

namespace {

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& p : parts)
    out += (out.empty() ? "" : "+") + p;
  return out;
}

TaskCell cellOf(const GradedAnswer& a) {
  TaskCell cell;
  cell.expertRuns = a.grade.expertRuns;
  if (!a.graded()) {
    cell.kind = "-";
    cell.verdicts = "error";
    return cell;
  }
  const AnswerGrade& g = a.grade;
  std::vector<std::string> kinds, codes;
  for (const CheckLine& c : g.checks) {
    kinds.push_back(c.kind);
    codes.push_back(std::to_string(c.code));
  }
  cell.kind = kinds.empty() ? "-" : joined(kinds);
  cell.points = answerPoints(g);
  cell.full = fullPoints(g);
  // A changed task is tested first, so it shows as changed whatever its checks say; its kind and
  // points are already set above.
  if (g.taskChanged) {
    cell.outcome = Outcome::Changed;
    cell.verdicts = "changed";
  } else if (g.checks.empty()) {
    cell.outcome = Outcome::NoCheck;
    cell.verdicts = "none";
  } else {
    cell.outcome = g.right() ? Outcome::Right : Outcome::NotRight;
    cell.verdicts = joined(codes);
  }
  return cell;
}

}  // namespace

Points StudentLine::total() const {
  Points sum;
  for (const auto& [task, cell] : cells)
    sum += cell.points;
  return sum;
}

// The map holds the student's index in students_, taken before the push. A known key returns early
// and keeps its first name. A key such as "a/b/ivan" gives "ivan" as its visible last part.
void ClassTable::addStudent(const std::string& key, const std::string& name) {
  const auto [at, isNew] = byKey_.try_emplace(key, students_.size());
  if (!isNew) return;
  const std::size_t slash = key.find_last_of('/');
  students_.push_back(
      {key, name, visibleText(slash == std::string::npos ? key : key.substr(slash + 1)), {}});
}

// A second answer of the same student to the same task replaces the first cell.
void ClassTable::add(const GradedAnswer& a) {
  addStudent(a.studentKey, a.student);
  students_[byKey_.at(a.studentKey)].cells[a.task] = cellOf(a);
  tasks_.insert(a.task);
}

// Each task counts once however many students answered it. A task whose cells all have zero full
// points adds nothing.
Points ClassTable::fullTotal() const {
  std::map<std::string, Points> fullOf;
  for (const StudentLine& s : students_)
    for (const auto& [task, cell] : s.cells)
      if (cell.full.num > 0) fullOf[task] = cell.full;
  Points sum;
  for (const auto& [task, full] : fullOf)
    sum += full;
  return sum;
}

std::vector<KindShare> ClassTable::rightByKind() const {
  std::map<std::string, KindShare> byKind;
  for (const StudentLine& s : students_) {
    for (const auto& [task, cell] : s.cells) {
      // Changed answers pass this test, so they count as graded but not as right.
      if (cell.outcome == Outcome::NotGraded || cell.outcome == Outcome::NoCheck) continue;
      KindShare& share = byKind[cell.kind];
      share.kind = cell.kind;
      ++share.graded;
      if (cell.outcome == Outcome::Right) ++share.right;
    }
  }
  std::vector<KindShare> out;
  for (auto& [kind, share] : byKind)
    out.push_back(share);
  return out;
}

std::vector<TotalsBin> ClassTable::totalsDistribution() const {
  const Points full = fullTotal();
  // Rounds the full total up to whole points: 25/2 gives (25 + 1) / 2 = 13. A total of 0 still
  // yields one bin, which the loop below relies on.
  const int top = static_cast<int>((full.num + full.den - 1) / full.den);
  std::vector<TotalsBin> bins;
  for (int from = 0; from < std::max(top, 1); from += kTaskPoints)
    bins.push_back({from, std::min(from + kTaskPoints, std::max(top, 1)), 0});
  for (const StudentLine& s : students_) {
    const double total = s.total().value();
    std::size_t i = 0;
    // A total equal to a bin's upper end moves to the next bin, except in the last one, which also
    // takes the full total.
    while (i + 1 < bins.size() && total >= bins[i].to)
      ++i;
    ++bins[i].students;
  }
  return bins;
}

std::vector<ExpertUse> ClassTable::expertByTask() const {
  std::vector<ExpertUse> out;
  for (const std::string& task : tasks_) {
    ExpertUse use{task};
    for (const StudentLine& s : students_) {
      const auto cell = s.cells.find(task);
      // Students without an answer to the task are left out of all three counts.
      if (cell == s.cells.end()) continue;
      const auto& runs = cell->second.expertRuns;
      ++(!runs ? use.unknown : *runs > 0 ? use.used : use.notUsed);
    }
    out.push_back(use);
  }
  return out;
}

}  // namespace tools::reports
