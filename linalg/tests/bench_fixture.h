// A workbench on a headless console for screen tests that drive one screen
// directly: the panels, the menus and the scratch matrices as after start-up,
// with draft and fair-copy lists made from given records.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/fraction.h"
#include "linalg/matrix_record.h"
#include "linalg/menu_texts.h"
#include "linalg/row_ops.h"
#include "linalg/screen.h"
#include "linalg/store.h"
#include "linalg/workbench.h"
#include "linalg/workbench_state.h"
#include "platform/records.h"
#include "platform/settings.h"
#include "platform/testing/harness.h"

namespace linalg::testing {

using Cells = std::vector<std::vector<orv::Fraction>>;

// A matrix of the given cells, the rest as in a blank record of fill 0.
inline MatrixRecord matrixOf(const Cells& rows, std::string_view cp866Text = {}) {
  MatrixRecord m = blankRecord(0);
  m.setText(cp866Text);
  m.rows = static_cast<int16_t>(rows.size());
  m.columns = static_cast<int16_t>(rows.empty() ? 1 : rows[0].size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      setCell(m, r + 1, c + 1, rows[r][c]);
  return m;
}

inline Cells cellsOf(const MatrixRecord& m) {
  Cells out(m.rows);
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c)
      out[r - 1].push_back(cellValue(m, r, c));
  return out;
}

inline orv::Settings fastSettings() {
  orv::Settings s;
  s.fast = true;
  return s;
}

class Bench {
 public:
  explicit Bench(orv::Settings settings = fastSettings(), long budget = 100)
      : console_({}, std::move(settings)) {
    resetWorkbench();
    orv::RecordBudget::instance().reset(budget);
    openPanels();
    loadMenus();
    buildScratchMatrices();
  }

  // Makes `records` the draft list (or the fair copy), `current` (from 1)
  // its current matrix, the first its top.
  void setDraft(const std::vector<MatrixRecord>& records, int current = 1) {
    setList(records, current, wb().draftFirst, wb().draftCurrent, wb().draftTop);
  }
  void setFair(const std::vector<MatrixRecord>& records, int current = 1) {
    setList(records, current, wb().fairFirst, wb().fairCurrent, wb().fairTop);
  }
  // The k-th record (from 1) of the draft or the fair copy.
  MatrixRecord& draft(int k) { return nth(wb().draftFirst, k); }
  MatrixRecord& fair(int k) { return nth(wb().fairFirst, k); }

  void keys(std::string_view script) { console_.addKeys(script); }
  orv::testing::HeadlessConsole& console() { return console_; }
  // A screen line of the keyboard-and-theory panel (1..5), UTF-8.
  std::string infoLine(int line) { return console_.text(2, 19 + line, 79, 19 + line)[0]; }
  int beeps(int hz) const {
    int n = 0;
    for (const orv::SoundEvent& e : console_.sounds())
      if (e.kind == orv::SoundEvent::ToneOn && e.value == hz) ++n;
    return n;
  }

 private:
  static MatrixRecord& nth(MatrixRecord* first, int k) {
    MatrixRecord* m = first;
    for (int i = 1; i < k; ++i)
      m = m->next;
    return *m;
  }
  static void setList(const std::vector<MatrixRecord>& records, int current, MatrixRecord*& first,
                      MatrixRecord*& cur, MatrixRecord*& top) {
    MatrixRecord* prev = nullptr;
    first = nullptr;
    for (const MatrixRecord& r : records) {
      wb().records.push_back(std::make_unique<MatrixRecord>(r));
      MatrixRecord* m = wb().records.back().get();
      m->prev = prev;
      m->next = nullptr;
      if (prev != nullptr) {
        prev->next = m;
      } else {
        first = m;
      }
      prev = m;
    }
    cur = &nth(first, current);
    top = first;
  }

  orv::testing::HeadlessConsole console_;
};

}  // namespace linalg::testing
