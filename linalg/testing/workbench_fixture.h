// The workbench on a headless console, for tests that drive one screen or
// one operation directly: as start-up leaves it with the task read
// (startWorkbench). The fixtures of the expert and the answer-check tests
// derive from it.
//
//   Workbench b(taskRecord("t", 2, 2), "<Home>5<Esc>");
//   workInsideMatrix();
//   EXPECT_EQ(b.panelPicture(), "...");
//
// Screen coordinates: the draft window's inside is columns 2..39, the fair
// copy's 42..79, both lines 2..17 (window lines 1..16); the keyboard-and-theory
// panel's inside is columns 2..79, lines 20..24 (panel lines 1..5).
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp866.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/testing/records.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/startup.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "platform/records.h"
#include "platform/settings.h"
#include "platform/testing/harness.h"

namespace linalg::testing {

inline orv::Settings fastSettings() {
  orv::Settings s;
  s.fast = true;
  return s;
}

// Window lines first..last of a matrix window (1 draft, 2 fair copy) as a
// picture.
inline std::string windowPicture(const orv::ScreenBuffer& screen, int window, int first, int last) {
  const int x = window == 1 ? 2 : 42;
  return orv::testing::screenPicture(screen, x, first + 1, x + 37, last + 1);
}

// One line of a matrix window, 1..16, trailing blanks cut.
inline std::string windowLine(const orv::ScreenBuffer& screen, int window, int line) {
  return windowPicture(screen, window, line, line);
}

// The five lines of the keyboard-and-theory panel as a picture.
inline std::string panelPicture(const orv::ScreenBuffer& screen) {
  return orv::testing::screenPicture(screen, 2, 20, 79, 24);
}

// The panel as a message leaves it after its wipe: blank but for the UTF-8
// `text` from column x of line y, going on at the start of the next line
// where it is too long for its own, as the panel writes it.
inline std::string messagePanel(int x, int y, std::string_view text) {
  constexpr int kPanelWidth = 78;
  std::vector<std::string> lines(5);
  std::string rest = orv::toCp866(text);
  int column = x;
  for (int line = y; line <= 5 && !rest.empty(); ++line, column = 1) {
    const size_t fits = static_cast<size_t>(kPanelWidth - column + 1);
    lines[static_cast<size_t>(line - 1)] =
        std::string(static_cast<size_t>(column - 1), ' ') + orv::fromCp866(rest.substr(0, fits));
    rest.erase(0, std::min(fits, rest.size()));
  }
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) {
    while (!lines[i].empty() && lines[i].back() == ' ')
      lines[i].pop_back();
    out += (i == 0 ? "" : "\n") + lines[i];
  }
  return out;
}

// One line of the keyboard-and-theory panel, 1..5, trailing blanks cut.
inline std::string infoLine(const orv::ScreenBuffer& screen, int line) {
  return orv::testing::screenPicture(screen, 2, line + 19, 79, line + 19);
}

// The title text of a panel's top border (1 draft, 2 fair copy, 3 the
// keyboard-and-theory panel), frame characters cut.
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

class Workbench {
 public:
  // draftFirst and fairFirst hold `task`, the draft is active; `keys` are the
  // script of the console, `budget` the records there is room for.
  explicit Workbench(const MatrixRecord& task = blankRecord(0), std::string_view keys = {},
                     orv::Settings settings = fastSettings(), long budget = 1000)
      : console_(keys, std::move(settings)) {
    orv::RecordBudget::instance().reset(budget);
    startWorkbench(task);
  }

  // Makes `records` the draft list (or the fair copy), `current` (from 1)
  // its current matrix, the first its top.
  void setDraft(const std::vector<MatrixRecord>& records, int current = 1) {
    setList(records, current, wb().draftFirst, wb().draftCurrent, wb().draftTop);
  }
  void setFair(const std::vector<MatrixRecord>& records, int current = 1) {
    setList(records, current, wb().fairFirst, wb().fairCurrent, wb().fairTop);
  }
  // Appends a copy of `m` to the draft list (after its last record).
  MatrixRecord* appendDraft(const MatrixRecord& m) {
    MatrixRecord* last = wb().draftFirst;
    while (last->next != nullptr)
      last = last->next;
    return insertCopyAfter(last, m);
  }
  // The k-th record (from 1) of the draft or the fair copy.
  MatrixRecord& draft(int k) { return nth(wb().draftFirst, k); }
  MatrixRecord& fair(int k) { return nth(wb().fairFirst, k); }

  void keys(std::string_view script) { console_.addKeys(script); }
  orv::testing::HeadlessConsole& console() { return console_; }
  const orv::ScreenBuffer& screen() const { return console_.screen(); }
  // A line of the keyboard-and-theory panel (1..5), trailing blanks cut.
  std::string panel(int line) const { return infoLine(screen(), line); }
  std::string panelPicture() const { return testing::panelPicture(screen()); }
  // How often a tone of `hz` was switched on.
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
