// The readable table of a class's grades.
#include <algorithm>
#include <ostream>

#include "common/messages.h"
#include "linalg/checks/answer_checks.h"
#include "linalg/checks/verdict.h"
#include "platform/codepage.h"
#include "tools/reports/report_writers.h"
#include "tools/task_source.h"

namespace tools::reports {

namespace {

// Width is counted with utf8Length rather than in bytes, so Cyrillic cells line up. The min keeps
// the unsigned subtraction from wrapping: "error" in a column of 7 gets 2 + 2 blanks, a cell of 9
// gets just 2.
void pad(std::ostream& out, std::string_view cell, std::size_t columnWidth) {
  // A cell wider than its column still keeps two blanks after it.
  out << cell << std::string(columnWidth - std::min(orv::utf8Length(cell), columnWidth) + 2, ' ');
}

// The column names, in the user's language.
GradeRow header() {
  return {orv::tr("student"), orv::tr("task"),   orv::tr("kind"),  orv::tr("verdict"),
          orv::tr("message"), orv::tr("points"), orv::tr("expert")};
}

// The order here is the column index that the constructor's fit calls and widths_ rely on. The
// message is left out because write puts it last. The pointers lead into r, so r must outlive the
// array.
std::array<const std::string*, 6> tableCells(const GradeRow& r) {
  return {&r.student, &r.task, &r.kind, &r.verdict, &r.points, &r.expert};
}

}  // namespace

// Widths are settled from the paths and the known cell values alone, so rows can be written one by
// one without holding them all.
RowsTable::RowsTable(const std::vector<std::string>& answerPaths) {
  const auto fit = [this](std::size_t column, std::string_view cell) {
    widths_[column] = std::max(widths_[column], orv::utf8Length(cell));
  };
  const GradeRow names = header();
  const auto headerCells = tableCells(names);
  for (std::size_t i = 0; i < kColumns; ++i)
    fit(i, *headerCells[i]);
  StudentNames students;
  for (const std::string& path : answerPaths) {
    fit(0, students.of(path).second);
    // With no slash, npos + 1 wraps to 0 and the whole path is the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    fit(1, visibleText(isAnswerName(name) ? name.substr(3) : "?"));
  }
  for (std::string_view kind : {"task", "-"})
    fit(2, kind);
  // Keywords are converted first, since the width must be that of the UTF-8 text.
  for (const linalg::AnswerCheck& check : linalg::answerChecks())
    fit(2, orv::cp866ToUtf8(check.keyword));
  for (std::string_view verdict : {"changed", "none", "error"})
    fit(3, verdict);
  // Codes are not negative: the highest is the widest.
  fit(3, std::to_string(linalg::kHighestVerdictCode));
  // Points of a share: at most the task's, with two decimals.
  fit(4, std::to_string(kTaskPoints) + ".00");
  fit(5, "unknown");
}

void RowsTable::writeHeader(std::ostream& out) const {
  write(out, header());
}

void RowsTable::write(std::ostream& out, const GradeRow& row) const {
  const auto cells = tableCells(row);
  for (std::size_t i = 0; i < kColumns; ++i)
    pad(out, *cells[i], widths_[i]);
  // The message goes unpadded at the end of the line, so its length never shifts a column.
  out << row.message << '\n';
}

// "Not right" is what remains: 6 answers with 3 right and 2 not graded leave 1. XlsxReport::finish
// strips the final line end, so it must stay.
std::string summaryLine(const ClassSummary& g) {
  return orv::fillIn(
             g.answers == 1 ? orv::tr("%s answer: %s right, %s not right, %s not graded")
                            : orv::tr("%s answers: %s right, %s not right, %s not graded"),
             {std::to_string(g.answers), std::to_string(g.right),
              std::to_string(g.answers - g.right - g.notGraded), std::to_string(g.notGraded)}) +
         "\n";
}

void writeTotalsTable(std::ostream& out, const ClassTable& table) {
  const std::string student = orv::tr("student"), total = orv::tr("total");
  std::size_t nameWidth = orv::utf8Length(student);
  for (const StudentLine& s : table.students())
    nameWidth = std::max(nameWidth, orv::utf8Length(s.name));
  std::vector<std::size_t> taskWidths;
  for (const std::string& task : table.tasks()) {
    // The floor of 2 also covers the one-character marks "-" and "x", which are not measured
    // below.
    std::size_t w = std::max<std::size_t>(orv::utf8Length(task), 2);
    for (const StudentLine& s : table.students()) {
      const auto cell = s.cells.find(task);
      if (cell != s.cells.end()) w = std::max(w, orv::utf8Length(cell->second.points.text()));
    }
    taskWidths.push_back(w);
  }
  out << "\n" << orv::fillIn(orv::tr("points (%s a task)"), {std::to_string(kTaskPoints)}) << "\n";
  pad(out, student, nameWidth);
  // Widths are matched to tasks by position, so i must restart for every line and follow the order
  // of table.tasks().
  std::size_t i = 0;
  for (const std::string& task : table.tasks())
    pad(out, task, taskWidths[i++]);
  out << total << "\n";
  for (const StudentLine& s : table.students()) {
    pad(out, s.name, nameWidth);
    i = 0;
    for (const std::string& task : table.tasks()) {
      const auto cell = s.cells.find(task);
      // No cell for the task shows "-", an answer that was not graded "x"; a graded zero still
      // shows its points.
      const std::string text = cell == s.cells.end() ? "-"
                               : cell->second.outcome == Outcome::NotGraded
                                   ? "x"
                                   : cell->second.points.text();
      pad(out, text, taskWidths[i++]);
    }
    out << orv::fillIn(orv::tr("%s of %s"), {s.total().text(), table.fullTotal().text()}) << '\n';
  }
}

}  // namespace tools::reports
