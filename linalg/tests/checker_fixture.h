// The fixture of the answer-check tests on screen: a workbench whose fair
// copy holds a task and an answer, and the panel as it stands at every key
// the verdicts read.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "linalg/testing/workbench_fixture.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"

namespace linalg::testing {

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
    // Every key read: the panel as it stands, whole and line by line.
    console().backend().setBeforeKeyHook([this](size_t) {
      panels.push_back(panelPicture());
      std::vector<std::string> lines;
      for (int y = 1; y <= 5; ++y)
        lines.push_back(panel(y));
      atKeys.push_back(lines);
    });
  }
  // The panel at each key read, as a picture and as its five lines.
  std::vector<std::string> panels;
  std::vector<std::vector<std::string>> atKeys;
};

}  // namespace linalg::testing
