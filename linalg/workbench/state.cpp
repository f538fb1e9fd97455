#include "linalg/workbench/state.h"

namespace linalg {

WorkbenchState& wb() {
  static WorkbenchState state;
  return state;
}

void resetWorkbench() {
  wb() = WorkbenchState{};
}

namespace {

// Steps in a row that change nothing on the screen before a run taken to its
// end with End is taken to be one that repeats itself until Esc. A run that
// moves changes the screen at nearly every step.
constexpr int kMaxStillSteps = 50;

constexpr orv::ScanCodeSet kExpertPassed =
    orv::key::kDefaultPassed | orv::ScanCodeSet{orv::scan::End};

// The key the workbench reads next. While an expert runs, End is a key of
// its own: it and every later read of the run, while the run goes on by
// itself, are an Enter that nobody typed.
orv::KeyRead nextKey(ExpertRun& e) {
  constexpr orv::KeyRead kEnter{orv::key::Enter, false};
  if (e.depth == 0) return orv::readKeyCode();
  if (e.toEnd) {
    const orv::ScreenBuffer& now = orv::con().screen();
    e.stillSteps = now.cells() == e.toEndScreen.cells() ? e.stillSteps + 1 : 0;
    e.toEndScreen = now;
    if (e.stillSteps < kMaxStillSteps) {
      orv::con().refresh();  // each step shows as the run goes by
      return kEnter;
    }
    e.toEnd = false;  // the run no longer moves by itself
  }
  const orv::KeyRead k = orv::readKeyCode(kExpertPassed);
  // End is a key only here; the typed "O" that shares its code is not.
  if (k.extended && k.code == orv::scan::End) {
    e.toEnd = true;
    e.toEndScreen = orv::con().screen();
    e.stillSteps = 0;
    return kEnter;
  }
  return k;
}

}  // namespace

orv::KeyCode readKey() {
  WorkbenchState& s = wb();
  const orv::KeyRead k = nextKey(s.expert);
  s.lastKey = k.code;
  s.lastKeyExtended = k.extended;
  return k.code;
}

bool typedLetter(char c) {
  return !wb().lastKeyExtended && orv::latinLetterOnKey(wb().lastKey) == static_cast<uint8_t>(c);
}

bool answersYes(orv::KeyCode k) {
  const orv::KeyCode latin = orv::latinLetterOnKey(k);
  return latin == 'Y' || latin == 'y';
}

bool answersNo(orv::KeyCode k) {
  const orv::KeyCode latin = orv::latinLetterOnKey(k);
  return latin == 'N' || latin == 'n';
}

}  // namespace linalg
