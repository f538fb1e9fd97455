// The spreadsheet of a class's grades, written with libxlsxwriter: the
// summary (student x task points, totals) on the first sheet, the rows on
// the second. The workbook is written in libxlsxwriter's constant-memory
// mode, row by row, into a private temporary folder, and then put at its
// path by the safe replace.
#include <stdlib.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <filesystem>

#include "platform/files/read_file.h"
#include "platform/files/safe_replace.h"
#include "tools/reports/report_writers.h"

namespace tools::reports {

namespace fs = std::filesystem;

struct XlsxReport::State {
  std::string target;
  std::string folder;  // the private temporary folder
  std::string file;    // the workbook in it
  lxw_workbook* workbook = nullptr;
  lxw_worksheet* summary = nullptr;
  lxw_worksheet* rows = nullptr;
  lxw_format* bold = nullptr;
  lxw_row_t nextRow = 1;

  ~State() {
    if (workbook != nullptr) {
      // Closing writes the file, which goes with the folder.
      workbook_close(workbook);
    }
    if (!folder.empty()) {
      std::error_code ec;
      fs::remove_all(folder, ec);
    }
  }
};

XlsxReport::XlsxReport() = default;
XlsxReport::~XlsxReport() = default;

bool XlsxReport::begin(const std::string& path, std::string* why) {
  state_ = std::make_unique<State>();
  state_->target = path;
  std::string pattern = (fs::temp_directory_path() / "orv-xlsx-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    *why = "cannot write " + path + ": no temporary folder";
    state_.reset();
    return false;
  }
  state_->folder = pattern;
  state_->file = pattern + "/grades.xlsx";
  lxw_workbook_options options = {};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = state_->folder.data();
  state_->workbook = workbook_new_opt(state_->file.c_str(), &options);
  if (state_->workbook == nullptr) {
    *why = "cannot write " + path + ": the spreadsheet cannot be begun";
    state_.reset();
    return false;
  }
  state_->summary = workbook_add_worksheet(state_->workbook, "Summary");
  state_->rows = workbook_add_worksheet(state_->workbook, "Answers");
  state_->bold = workbook_add_format(state_->workbook);
  format_set_bold(state_->bold);
  for (std::size_t c = 0; c < kRowColumns.size(); ++c)
    worksheet_write_string(state_->rows, 0, static_cast<lxw_col_t>(c),
                           std::string(kRowColumns[c]).c_str(), state_->bold);
  worksheet_set_column(state_->rows, 0, 0, 24, nullptr);
  worksheet_set_column(state_->rows, 4, 4, 70, nullptr);
  return true;
}

namespace {

// A number where the cell holds one ("10", "3.33"), else the text: never a
// formula.
void writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const std::string& text,
               bool numeric) {
  if (numeric) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (!text.empty() && end == text.c_str() + text.size()) {
      worksheet_write_number(sheet, row, col, value, nullptr);
      return;
    }
  }
  worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
}

// Puts the file `from` at `target` by the safe replace, a piece at a time,
// so that a spreadsheet of any size takes little memory.
bool copyInto(const std::string& from, const std::string& target, std::string* why) {
  orv::files::ReadFile file;
  if (const auto fault = file.open(from)) {
    *why = orv::files::faultText(from, fault);
    return false;
  }
  orv::files::Replacement replacement(target);
  if (!replacement.begin(why)) return false;
  std::string piece(1 << 16, '\0');
  orv::files::FileFault fault;
  while (const std::size_t n = file.read(piece.data(), piece.size(), fault))
    replacement.write(std::string_view(piece.data(), n));
  if (fault) {
    *why = orv::files::faultText(from, fault);
    return false;
  }
  return replacement.commit(why);
}

}  // namespace

void XlsxReport::add(const GradeRow& row) {
  if (!state_) return;
  const auto cells = spreadsheetCells(row);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    const bool numeric =
        kRowColumns[c] == "points" || kRowColumns[c] == "verdict" || kRowColumns[c] == "expert";
    writeCell(state_->rows, state_->nextRow, static_cast<lxw_col_t>(c), cells[c], numeric);
  }
  ++state_->nextRow;
}

bool XlsxReport::finish(const ClassTable& table, const ClassSummary& summary, std::string* why) {
  if (!state_) return false;
  lxw_worksheet* sheet = state_->summary;
  lxw_col_t col = 0;
  worksheet_write_string(sheet, 0, col++, "Identifier", state_->bold);
  worksheet_write_string(sheet, 0, col++, "Name", state_->bold);
  for (const std::string& task : table.tasks())
    worksheet_write_string(sheet, 0, col++, spreadsheetText("Task " + task).c_str(), state_->bold);
  worksheet_write_string(sheet, 0, col, "Total", state_->bold);
  worksheet_set_column(sheet, 0, 1, 24, nullptr);
  lxw_row_t row = 1;
  for (const StudentLine& s : table.students()) {
    col = 0;
    worksheet_write_string(sheet, row, col++, spreadsheetText(s.folder).c_str(), nullptr);
    worksheet_write_string(sheet, row, col++, spreadsheetText(s.name).c_str(), nullptr);
    for (const std::string& task : table.tasks()) {
      const auto cell = s.cells.find(task);
      if (cell == s.cells.end())
        worksheet_write_string(sheet, row, col, "-", nullptr);
      else if (cell->second.outcome == Outcome::NotGraded)
        worksheet_write_string(sheet, row, col, "x", nullptr);
      else
        worksheet_write_number(sheet, row, col, cell->second.points.value(), nullptr);
      ++col;
    }
    worksheet_write_number(sheet, row, col, s.total().value(), nullptr);
    ++row;
  }
  ++row;
  std::string line = summaryLine(summary);
  line.pop_back();  // its line end
  worksheet_write_string(sheet, row, 0, line.c_str(), nullptr);

  const lxw_error closed = workbook_close(state_->workbook);
  state_->workbook = nullptr;
  if (closed != LXW_NO_ERROR) {
    *why = "cannot write " + state_->target + ": " + lxw_strerror(closed);
    state_.reset();
    return false;
  }
  const bool written = copyInto(state_->file, state_->target, why);
  state_.reset();
  return written;
}

}  // namespace tools::reports
