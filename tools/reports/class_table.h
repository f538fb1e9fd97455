// The class report as one model: every student's outcome and points per
// task, with totals, and what the charts of the report show (the share of
// right answers per kind of task, the distribution of the totals, the
// expert use per task). Every writer of a report (report_writers.h) reads
// this model and nothing else.
//
// Conventions: texts are UTF-8 and already visible (no control codes).
// Students stand in the order of their first answer, tasks in the order of
// their characters. An answer given twice for the same student and task
// (the same file named again) counts once, as graded last. The model holds
// one cell per student and task, never the rows of the answers.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/answer_grading.h"

namespace tools::reports {

enum class Outcome {
  Right,     // every check said success
  NotRight,  // graded, and a check said otherwise
  Changed,   // the answer file does not start with the task as set
  NoCheck,   // the statement asks for no check
  NotGraded  // the answer could not be graded
};

struct TaskCell {
  Outcome outcome = Outcome::NotGraded;
  Points points;
  Points full;           // what the task is worth
  std::string kind;      // the keywords of its checks joined by "+"; "-" when it has none
  std::string verdicts;  // the codes of its checks joined by "+", or "changed", "error", "none"
  std::optional<std::uint32_t> expertRuns;
};

struct StudentLine {
  std::string key;     // the folder of the answers
  std::string name;    // as the rows show it
  std::string folder;  // the folder's own name, visible: the student's identifier
  std::map<std::string, TaskCell> cells;  // by task character
  Points total() const;
};

// The share of right answers among the graded answers of one kind.
struct KindShare {
  std::string kind;
  int right = 0;
  int graded = 0;
};

// How many students' totals fall into [from, to) (the last bin includes its
// end).
struct TotalsBin {
  int from = 0;
  int to = 0;
  int students = 0;
};

// The answers of one task, by whether the expert was used.
struct ExpertUse {
  std::string task;
  int used = 0;     // one expert run or more
  int notUsed = 0;  // none
  int unknown = 0;  // no expert mark in the answer file
};

class ClassTable {
 public:
  void add(const GradedAnswer& answer);
  // A student who stands in the table whether or not they answered.
  void addStudent(const std::string& key, const std::string& name);

  const std::vector<StudentLine>& students() const { return students_; }
  const std::set<std::string>& tasks() const { return tasks_; }
  // The most any student could earn: the full points of every task any
  // student answered, each counted once.
  Points fullTotal() const;
  std::vector<KindShare> rightByKind() const;
  // Bins of kTaskPoints points from 0 to fullTotal().
  std::vector<TotalsBin> totalsDistribution() const;
  std::vector<ExpertUse> expertByTask() const;

 private:
  std::vector<StudentLine> students_;
  std::map<std::string, std::size_t> byKey_;
  std::set<std::string> tasks_;
};

}  // namespace tools::reports
