/*
 * Grades a class in one pass and finds the folders and files such a run works on. writeClassGrades
 * sends the rows of each answer to the stream and the spreadsheet as they come, while a ClassTable
 * gathers what the totals, the Moodle import and the HTML page need after the last answer. A
 * report file that fails is noted in fileErrors and the others go on. studentFolders and
 * answersUnder sort their results, because directory iteration has no set order.
 */
#include "tools/reports/grade_report.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>

#include "platform/files/safe_replace.h"
#include "tools/reports/class_table.h"
#include "tools/reports/report_writers.h"

namespace tools::reports {

namespace fs = std::filesystem;

GradeResult writeClassGrades(std::ostream& out, GradeFormat format, const TaskPlace& tasks,
                             const std::vector<std::string>& answerPaths, const ReportFiles& files,
                             const std::vector<std::string>& everyStudent) {
  GradeResult result;
  ClassTable table;
  StudentNames names;
  for (const std::string& folder : everyStudent) {
    const auto [key, name] = names.ofFolder(folder);
    table.addStudent(key, name);
  }
  std::optional<XlsxReport> xlsx;
  if (!files.xlsx.empty()) {
    xlsx.emplace();
    std::string why;
    if (!xlsx->begin(files.xlsx, &why)) {
      result.fileErrors.push_back(why);
      // The empty optional switches off both add and finish below, so no row goes to a workbook
      // that was not begun and its error is noted once.
      xlsx.reset();
    }
  }
  std::optional<RowsTable> rowsTable;
  if (format == GradeFormat::Csv) {
    writeCsvHeader(out);
  } else {
    rowsTable.emplace(answerPaths);
    rowsTable->writeHeader(out);
  }
  result.summary = gradeClass(tasks, answerPaths, [&](const GradedAnswer& answer) {
    table.add(answer);
    for (const GradeRow& row : rowsOf(answer)) {
      if (rowsTable)
        rowsTable->write(out, row);
      else
        writeCsvRow(out, row);
      if (xlsx) xlsx->add(row);
    }
  });
  // CSV output ends with its rows, as a summary or totals would not fit its columns.
  if (rowsTable) {
    out << summaryLine(result.summary);
    writeTotalsTable(out, table);
  }
  std::string why;
  if (xlsx && !xlsx->finish(table, result.summary, &why)) result.fileErrors.push_back(why);
  if (!files.moodle.empty() && !orv::files::replaceFile(files.moodle, moodleCsv(table), &why))
    result.fileErrors.push_back(why);
  if (!files.html.empty() &&
      !orv::files::replaceFile(files.html, htmlReport(table, result.summary), &why))
    result.fileErrors.push_back(why);
  return result;
}

namespace {

// The prefix is enough, for a file or a folder alike. A folder that cannot be read counts as
// holding no tasks.
bool holdsTasks(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->path().filename().string().starts_with("Zadanie")) return true;
  return false;
}

}  // namespace

std::vector<std::string> studentFolders(const std::string& classFolder) {
  std::vector<std::string> found;
  // A folder with tasks of its own is no class folder, even when its subfolders hold tasks too.
  if (holdsTasks(classFolder)) return found;
  std::error_code ec;
  for (fs::directory_iterator it(classFolder, ec); !ec && it != fs::directory_iterator();
       it.increment(ec))
    if (it->is_directory(ec) && holdsTasks(it->path())) found.push_back(it->path().string());
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::string> answersUnder(const std::string& folder, std::string* why) {
  std::vector<std::string> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
    if (isAnswerName(it->path().filename().string())) found.push_back(it->path().string());
  // An error ends the loop early and the list is then partial, so callers must look at *why before
  // using it. Folders closed by their permissions are skipped without an error.
  if (ec && why != nullptr) *why = "cannot read " + folder + ": " + ec.message();
  std::sort(found.begin(), found.end());
  return found;
}

}  // namespace tools::reports
