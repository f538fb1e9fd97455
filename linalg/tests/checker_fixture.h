// Helpers of the answer-check tests: matrices written as text, and a
// workbench whose fair copy holds a task and an answer.
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/tests/workbench_fixture.h"

namespace linalg::testing {

// A record with the text line `textUtf8` and the cells written as
// "1 -1/2; 0 3": rows separated by ";", cells by blanks. Other cells are 0.
inline MatrixRecord matrix(std::string_view textUtf8, std::string_view cells) {
  MatrixRecord m = blankRecord(0);
  m.setText(orv::toCp866(textUtf8));
  std::vector<std::vector<std::string>> rows(1);
  std::string cell;
  auto endCell = [&] {
    if (!cell.empty()) rows.back().push_back(cell);
    cell.clear();
  };
  for (char c : cells) {
    if (c == ';') {
      endCell();
      rows.emplace_back();
    } else if (c == ' ') {
      endCell();
    } else {
      cell += c;
    }
  }
  endCell();
  m.rows = static_cast<int16_t>(rows.size());
  m.columns = static_cast<int16_t>(rows[0].size());
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const orv::Fraction f = orv::parseLenient(rows[r][c]);
      m.num(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = f.num;
      m.den(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = f.den;
    }
  }
  return m;
}

// The same record with its unknownLabels set.
inline MatrixRecord withLabels(MatrixRecord m, std::initializer_list<int16_t> labels) {
  int k = 0;
  for (int16_t l : labels)
    m.unknownLabels[static_cast<size_t>(k++)] = l;
  return m;
}

// The cells of rows 1..rows, columns 1..columns as "a b; c d" text.
inline std::string cellsOf(const MatrixRecord& m) {
  std::string out;
  for (int r = 1; r <= m.rows; ++r) {
    if (r > 1) out += "; ";
    for (int c = 1; c <= m.columns; ++c) {
      if (c > 1) out += ' ';
      out += orv::formatFraction(m.num(r, c), m.den(r, c));
    }
  }
  return out;
}

// A workbench whose fair copy is `task` followed by `answers`; the draft
// holds the task. The keys are read by the verdicts.
class CheckBench : public Workbench {
 public:
  CheckBench(const MatrixRecord& task, std::initializer_list<MatrixRecord> answers,
             std::string_view keys = "<Enter*8>")
      : Workbench(task, keys) {
    WorkbenchState& s = wb();
    MatrixRecord* last = s.fairFirst;
    for (const MatrixRecord& a : answers)
      last = insertCopyAfter(last, a);
    s.fairCurrent = last;
    // Every key read: the five panel lines as they stand.
    console().backend().setBeforeKeyHook([this](size_t) {
      std::vector<std::string> lines;
      for (int y = 1; y <= 5; ++y)
        lines.push_back(infoLine(screen(), y));
      atKeys.push_back(lines);
    });
  }
  // The panel lines at each key read.
  std::vector<std::vector<std::string>> atKeys;
};

}  // namespace linalg::testing
