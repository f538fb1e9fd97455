// The writers of a class's grades, one per format, all from the same rows
// (GradeRow) and the same model (ClassTable):
// - the readable table: the rows, a summary line and the student x task
//   table of points with totals;
// - RFC 4180 CSV of the rows (UTF-8, CRLF, fields quoted where needed);
// - the Moodle gradebook import: CSV with one line per student, a column
//   for the student's identifier (the folder's name), the name, one grade
//   column per task and the total;
// - a spreadsheet (.xlsx): the summary on the first sheet, the rows on the
//   second;
// - a self-contained HTML page with the coloured table and the charts.
//
// Text that comes from outside (names, paths, task characters) is made safe
// for spreadsheets in the CSV, Moodle and xlsx output: a cell that starts
// with "=", "+", "-", "@", a tab or a carriage return gets a leading "'", so
// that no spreadsheet takes it for a formula.
#pragma once

#include <array>
#include <cstddef>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/answer_grading.h"
#include "tools/reports/class_table.h"

namespace tools::reports {

// `text` as a spreadsheet must show it, never as a formula.
std::string spreadsheetText(const std::string& text);
// One CSV field: quoted when it holds a comma, a quote or a line end.
std::string csvField(const std::string& text);

// The columns of the rows, in the order of the CSV and the spreadsheet:
// the four cells of today's table, the message, then the points and the
// expert runs. Cells from outside are made safe for spreadsheets.
inline constexpr std::array<std::string_view, 7> kRowColumns = {
    "student", "task", "kind", "verdict", "message", "points", "expert"};
std::array<std::string, 7> spreadsheetCells(const GradeRow& row);
void writeCsvRow(std::ostream& out, const GradeRow& row);
void writeCsvHeader(std::ostream& out);

// The readable table of the rows: columns as wide as their widest cell, the
// message last. The widths are known before the first row (from the answer
// paths and the texts the other columns can hold), so that no row waits for
// the last.
class RowsTable {
 public:
  explicit RowsTable(const std::vector<std::string>& answerPaths);
  void writeHeader(std::ostream& out) const;
  void write(std::ostream& out, const GradeRow& row) const;

 private:
  static constexpr std::size_t kColumns = 6;  // all but the message
  std::array<std::size_t, kColumns> widths_{};
};

// "7 answers: 2 right, 2 not right, 3 not graded".
std::string summaryLine(const ClassSummary& summary);
// The student x task table of points with each student's total: "-" for a
// task not answered, "x" for an answer not graded.
void writeTotalsTable(std::ostream& out, const ClassTable& table);

std::string moodleCsv(const ClassTable& table);
std::string htmlReport(const ClassTable& table, const ClassSummary& summary);

// The spreadsheet, written as the rows come. Nothing reaches `path` before
// finish(), which replaces it whole.
class XlsxReport {
 public:
  XlsxReport();
  ~XlsxReport();
  XlsxReport(const XlsxReport&) = delete;
  XlsxReport& operator=(const XlsxReport&) = delete;
  // False with *why when the workbook cannot be begun.
  bool begin(const std::string& path, std::string* why);
  void add(const GradeRow& row);
  // Writes the summary, closes the workbook and puts it at the path; false
  // with *why when that fails (the path is then untouched).
  bool finish(const ClassTable& table, const ClassSummary& summary, std::string* why);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace tools::reports
