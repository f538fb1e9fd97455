// The rows of a class's grades as CSV, and the Moodle gradebook import.
#include <ostream>
#include <sstream>

#include "tools/reports/report_writers.h"

namespace tools::reports {

std::string spreadsheetText(const std::string& text) {
  // Only the first character decides: "=1+1" becomes "'=1+1", while "a=1" and an empty text come
  // back unchanged.
  if (text.empty() || std::string_view("=+-@\t\r").find(text[0]) == std::string_view::npos)
    return text;
  return "'" + text;
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  // Inner quotes are doubled: say "hi" becomes "say ""hi""". Callers apply spreadsheetText first,
  // so its apostrophe ends up inside the outer quotes.
  std::string out = "\"";
  for (const char ch : text) {
    if (ch == '"') out += '"';
    out += ch;
  }
  return out + "\"";
}

// The order must follow kRowColumns, because header and rows are written by separate calls and two
// swapped cells would still compile.
std::array<std::string, 7> spreadsheetCells(const GradeRow& r) {
  return {spreadsheetText(r.student),
          spreadsheetText(r.task),
          r.kind,
          r.verdict,
          spreadsheetText(r.message),
          r.points,
          r.expert};
}

namespace {

// A template, so that the string_view array of column names, the string array of a row and the
// vectors of the Moodle import are joined in one way.
template <typename Cells>
void writeCsvCells(std::ostream& out, const Cells& cells) {
  bool first = true;
  for (const auto& cell : cells) {
    out << (first ? "" : ",") << csvField(std::string(cell));
    first = false;
  }
  out << "\r\n";
}

}  // namespace

void writeCsvHeader(std::ostream& out) {
  writeCsvCells(out, kRowColumns);
}

void writeCsvRow(std::ostream& out, const GradeRow& row) {
  writeCsvCells(out, spreadsheetCells(row));
}

std::string moodleCsv(const ClassTable& table) {
  std::ostringstream out;
  std::vector<std::string> header = {"Identifier", "Name"};
  for (const std::string& task : table.tasks())
    header.push_back(spreadsheetText("Task " + task));
  header.push_back("Total");
  writeCsvCells(out, header);
  for (const StudentLine& s : table.students()) {
    std::vector<std::string> line = {spreadsheetText(s.folder), spreadsheetText(s.name)};
    for (const std::string& task : table.tasks()) {
      const auto cell = s.cells.find(task);
      // No grade for a task not answered or not graded: the import leaves
      // the gradebook's cell as it is.
      const bool grade = cell != s.cells.end() && cell->second.outcome != Outcome::NotGraded;
      // An empty field is still pushed, so that each line keeps one field per task and the total
      // stays under its heading.
      line.push_back(grade ? cell->second.points.text() : "");
    }
    line.push_back(s.total().text());
    writeCsvCells(out, line);
  }
  return out.str();
}

}  // namespace tools::reports
