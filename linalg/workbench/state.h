// The run state of the workbench: one instance for the whole run, as the
// program has always kept it. Screens hand control to each other by calling
// and tell each other what happened through lastKey and the current and
// marked matrices. The key reader that keeps lastKey lives here too.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "common/fraction.h"
#include "common/keys.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/workbench/expert_kind.h"
#include "platform/console.h"

namespace linalg {

// What the running expert keeps between its steps.
struct ExpertRun {
  // The theory pager of the running expert: lines, prompt line, last top
  // line and the top line shown last; active while a pager expert runs.
  bool pagerActive = false;
  int pagerLines = 0;
  int pagerPrompt = 0;
  int pagerLastTop = 1;
  int pagerTop = 1;
  // Runs of experts in progress (an expert may run another inside it); End
  // is a key of its own while one runs.
  int depth = 0;
  // End was pressed: every further key read of the run is an Enter that
  // nobody typed, until the outermost run ends, or until many steps in a row
  // changed nothing on the screen (a run that repeats itself until Esc, such
  // as the inverse of a singular matrix): then the keys are the student's
  // again.
  bool toEnd = false;
  orv::ScreenBuffer toEndScreen;  // the screen at the last such Enter
  int stillSteps = 0;             // such Enters in a row that found it unchanged
};

// The rational roots found last, with their multiplicities (left alone
// when the roots come from an eigenvalue list).
inline constexpr int kMaxRoots = 10;
struct RootList {
  int count = 0;
  std::array<orv::Fraction, kMaxRoots> roots{};
  std::array<int32_t, kMaxRoots> multiplicity{};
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

  ExpertRun expert;
  RootList roots;
  // The verdict code of the answer check that ran last (0 before any).
  int verdictCode = 0;
  // The expert runs recorded in the saved answer the fair copy went on from
  // (0 for a fresh start); the answer file records them with this run's.
  uint32_t resumedExpertRuns = 0;

  // Owner of every record; records live until the run ends and never move.
  std::deque<std::unique_ptr<MatrixRecord>> records;
};

// The state of the running workbench.
WorkbenchState& wb();
// Clears the whole state and the records.
void resetWorkbench();

// Reads one key (no echo) into lastKey and lastKeyExtended and returns it.
// While an expert runs, End is passed on (as its scan code, extended) and
// starts the run to its end: that read and every later one of the run give
// Enter without waiting for a key (see ExpertRun::toEnd).
orv::KeyCode readKey();
// The typed letter `c` (not an extended key that shares its code). A
// Cyrillic letter counts as the Latin letter on its key of the Russian
// layout (С as C, с as c), so that the commands work in either layout.
bool typedLetter(char c);
// The answers of the Y/N questions: Y or y, N or n, or the Cyrillic letter
// on the same key (Н, н; Т, т).
bool answersYes(orv::KeyCode k);
bool answersNo(orv::KeyCode k);

}  // namespace linalg
