/*
 * Converts records into the MatrixView that the writers draw, and puts into words what a view
 * marks. viewOf repairs a copy of the record, then fills cells, marks, bar and factor from it;
 * captionOf later reads the same view, so picture and caption agree. screenText does the matching
 * job for a record's text line.
 */
#include "tools/documents/matrix_view.h"

#include <algorithm>

#include "common/fraction.h"
#include "platform/codepage.h"

namespace tools::documents {

bool MatrixView::rowMarked(int r) const {
  return std::find(markedRows.begin(), markedRows.end(), r) != markedRows.end();
}

bool MatrixView::columnMarked(int c) const {
  return std::find(markedColumns.begin(), markedColumns.end(), c) != markedColumns.end();
}

namespace {

// Drops marks outside 1..limit and repeats. With a limit of 3, marks 2 and 2 give one entry, and
// marks 0 and 5 give none, so captions name no missing row.
void addMark(std::vector<int>& marks, int k, int limit) {
  if (k >= 1 && k <= limit && std::find(marks.begin(), marks.end(), k) == marks.end())
    marks.push_back(k);
}

}  // namespace

MatrixView viewOf(const linalg::MatrixRecord& record, ViewOptions options) {
  // The copy keeps the caller's record as it was. The repair must come before the sizes are read,
  // since they bound the loops over the cells.
  linalg::MatrixRecord m = record;
  linalg::repairRecord(m);
  MatrixView v;
  v.rows = m.rows;
  v.columns = m.columns;
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c)
      v.cells.push_back(orv::lowestTerms(m.num(r, c), m.den(r, c)));
  if (options.marks) {
    addMark(v.markedRows, m.markedRow1, m.rows);
    addMark(v.markedRows, m.markedRow2, m.rows);
    addMark(v.markedColumns, m.markedColumn1, m.columns);
    addMark(v.markedColumns, m.markedColumn2, m.columns);
  }
  // A 3x4 system gets its bar before column 4 and three unknowns, from labels 0 to 2. A single
  // column has no coefficients to set apart.
  if (options.augmented && m.columns >= 2) {
    v.barBefore = m.columns;
    for (int c = 1; c < m.columns; ++c)
      v.unknowns.push_back(m.unknownLabels[static_cast<size_t>(c - 1)]);
  }
  // Reducing first makes a factor such as 2/2 equal to 1, and it is then left out.
  const Rational factor = orv::lowestTerms(m.factor.num, m.factor.den);
  if (factor != Rational{1, 1}) v.factor = factor;
  return v;
}

std::string captionOf(const MatrixView& m) {
  std::string text;
  if (!m.unknowns.empty()) {
    text += "Столбцы: ";
    for (std::size_t i = 0; i < m.unknowns.size(); ++i)
      text += (i == 0 ? "x" : ", x") + std::to_string(m.unknowns[i]);
    text += " | свободные члены.";
  }
  auto list = [](const std::vector<int>& marks) {
    std::string s;
    for (std::size_t i = 0; i < marks.size(); ++i)
      s += (i == 0 ? "" : " и ") + std::to_string(marks[i]);
    return s;
  };
  if (!m.markedRows.empty())
    text += std::string(text.empty() ? "" : " ") +
            (m.markedRows.size() == 1 ? "Отмечена строка " : "Отмечены строки ") +
            list(m.markedRows) + ".";
  if (!m.markedColumns.empty())
    text += std::string(text.empty() ? "" : " ") +
            (m.markedColumns.size() == 1 ? "Отмечен столбец " : "Отмечены столбцы ") +
            list(m.markedColumns) + ".";
  return text;
}

std::string captionOf(const Block& b) {
  std::string caption = b.text;
  for (const MatrixView& m : b.matrices) {
    const std::string c = captionOf(m);
    if (!c.empty()) caption += (caption.empty() ? "" : " ") + c;
  }
  return caption;
}

// Blanks at the start stay. A line of nothing but blanks becomes empty, which is what callers test
// for.
std::string screenText(std::string_view cp866) {
  std::string text = orv::cp866GlyphsToUtf8(cp866);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
    text.pop_back();
  return text;
}

}  // namespace tools::documents
