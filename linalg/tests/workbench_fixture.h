// Helpers of the workbench tests: task records, runs of the whole program on
// a key script, and a headless console with the three panels open.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "common/cp866.h"
#include "linalg/matrix_record.h"
#include "linalg/screen.h"
#include "linalg/store.h"
#include "linalg/workbench.h"
#include "platform/records.h"
#include "platform/testing/harness.h"

namespace linalg::testing {

struct CellValue {
  int r, c;
  int32_t num, den;
};

// A record of the given size with its text line (UTF-8) and cells (others 0).
inline MatrixRecord taskRecord(std::string_view textUtf8, int rows, int columns,
                               std::initializer_list<CellValue> cells = {}) {
  MatrixRecord m = blankRecord(0);
  m.setText(orv::toCp866(textUtf8));
  m.rows = static_cast<int16_t>(rows);
  m.columns = static_cast<int16_t>(columns);
  for (const CellValue& v : cells) {
    m.num(v.r, v.c) = v.num;
    m.den(v.r, v.c) = v.den;
  }
  return m;
}

inline std::string imageOf(const MatrixRecord& m) {
  const auto image = toImage(m);
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// Runs the workbench with the task file Zadanie1 holding `task` and the key
// script `keys` (the task character "1" comes first).
inline orv::testing::HeadlessRun runTask(const std::string& taskBytes, std::string_view keys,
                                         orv::testing::RunOptions options = {}) {
  auto prepare = options.prepare;
  options.prepare = [taskBytes, prepare](const std::string& dir) {
    orv::testing::writeFile(dir, "Zadanie1", taskBytes);
    if (prepare) prepare(dir);
  };
  options.settings.fast = true;
  return orv::testing::run(linalgMain, "1" + std::string(keys), {}, options);
}

inline orv::testing::HeadlessRun runTask(const MatrixRecord& task, std::string_view keys,
                                         orv::testing::RunOptions options = {}) {
  return runTask(imageOf(task), keys, std::move(options));
}

// A line of a matrix window (1 draft, 2 fair copy), 1..16, as UTF-8 with
// trailing blanks cut.
inline std::string windowLine(const orv::ScreenBuffer& screen, int window, int line) {
  const int x = window == 1 ? 2 : 42;
  std::string s = orv::testing::screenText(screen, x, line + 1, x + 37, line + 1)[0];
  while (!s.empty() && s.back() == ' ')
    s.pop_back();
  return s;
}

// A line of the keyboard-and-theory panel, 1..5, trailing blanks cut.
inline std::string infoLine(const orv::ScreenBuffer& screen, int line) {
  std::string s = orv::testing::screenText(screen, 2, line + 19, 79, line + 19)[0];
  while (!s.empty() && s.back() == ' ')
    s.pop_back();
  return s;
}

// The title text of a panel's top border (frame characters cut).
inline std::string titleOf(const orv::ScreenBuffer& screen, int window) {
  const int x1 = window == 1 ? 1 : window == 2 ? 41 : 1;
  const int x2 = window == 1 ? 40 : 80;
  const int y = window == 3 ? 19 : 1;
  std::string s = orv::testing::screenText(screen, x1, y, x2, y)[0];
  for (std::string_view frame : {"═", "─", "╔", "╗", "┌", "┐"}) {
    for (size_t p; (p = s.find(frame)) != std::string::npos;)
      s.erase(p, frame.size());
  }
  return s;
}

// A headless console with the workbench reset, the panels open and the
// scratch matrices built; draftFirst and fairFirst hold `task`.
class Workbench {
 public:
  explicit Workbench(const MatrixRecord& task = blankRecord(0), std::string_view keys = {},
                     long budget = 1000)
      : console_(keys, fastSettings()) {
    orv::RecordBudget::instance().reset(budget);
    resetWorkbench();
    openPanels();
    buildScratchMatrices();
    WorkbenchState& s = wb();
    *s.draftFirst = task;
    *s.fairFirst = task;
    s.activeWindow = 1;
  }
  orv::testing::HeadlessConsole& console() { return console_; }
  const orv::ScreenBuffer& screen() const { return console_.screen(); }
  // Appends a copy of `m` to the draft list (after its last record).
  MatrixRecord* appendDraft(const MatrixRecord& m) {
    MatrixRecord* last = wb().draftFirst;
    while (last->next != nullptr)
      last = last->next;
    return insertCopyAfter(last, m);
  }

 private:
  static orv::Settings fastSettings() {
    orv::Settings s;
    s.fast = true;
    return s;
  }
  orv::testing::HeadlessConsole console_;
};

}  // namespace linalg::testing
