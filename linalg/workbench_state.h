// The run state of the workbench: one instance for the whole run, as the
// program has always kept it. Screens hand control to each other by calling
// and tell each other what happened through lastKey and the current and
// marked matrices.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "common/keys.h"
#include "linalg/matrix_record.h"
#include "platform/console.h"

namespace linalg {

// Order of the expert-use counters.
enum ExpertKind : int {
  kRankExpert = 0,
  kInverseExpert,
  kDeterminantExpert,
  kSystemExpert,
  kOrthogonalExpert,
  kJordanExpert,
  kCharpolyExpert,
  kRootsExpert,
  kEigenvectorExpert,
  kExpertKinds
};

struct WorkbenchState {
  // The two lists and their current, top and marked members.
  MatrixRecord* draftFirst = nullptr;
  MatrixRecord* draftCurrent = nullptr;
  MatrixRecord* draftTop = nullptr;
  MatrixRecord* fairFirst = nullptr;
  MatrixRecord* fairCurrent = nullptr;
  MatrixRecord* fairTop = nullptr;
  MatrixRecord* markedFirst = nullptr;
  MatrixRecord* markedSecond = nullptr;

  int16_t activeWindow = 1;  // 1 draft, 2 fair copy
  orv::KeyCode lastKey = 0;
  bool lastKeyExtended = false;
  uint8_t taskDigit = 0;
  char pairedMode = '0';
  bool augmentedView = false;
  bool stepDemonstrated = false;
  std::array<int16_t, kExpertKinds> expertUses{};
  bool charpolyRunning = false;
  int16_t draftLinesAbove = 0;
  int16_t fairLinesAbove = 0;
  orv::WindowHandle draftWindow = nullptr;
  orv::WindowHandle fairWindow = nullptr;
  orv::WindowHandle infoWindow = nullptr;
  std::string editBuffer;  // code page 866, at most 78 characters

  // Scratch matrices built at start-up for the experts.
  MatrixRecord* identityMatrix = nullptr;
  MatrixRecord* workMatrix = nullptr;
  MatrixRecord* zeroMatrix = nullptr;
  MatrixRecord* scratchMatrix = nullptr;
  MatrixRecord* vandermondeMatrix = nullptr;
  std::array<MatrixRecord*, 6> vandermondeInverse{};  // [k-1] is k x k

  // Owner of every record; records live until the run ends and never move.
  std::deque<std::unique_ptr<MatrixRecord>> records;
};

// The state of the running workbench.
WorkbenchState& wb();

}  // namespace linalg
