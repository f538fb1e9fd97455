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

constexpr orv::ScanCodeSet kExpertPassed =
    orv::key::kDefaultPassed | orv::ScanCodeSet{orv::scan::End};

}  // namespace

orv::KeyCode readKey() {
  WorkbenchState& s = wb();
  ExpertRun& e = s.expert;
  if (e.depth > 0 && !e.toEnd) {
    const orv::KeyRead k = orv::readKeyCode(kExpertPassed);
    // End is a key only here; the typed "O" that shares its code is not.
    e.toEnd = k.extended && k.code == orv::scan::End;
    s.lastKey = e.toEnd ? orv::key::Enter : k.code;
    s.lastKeyExtended = e.toEnd ? false : k.extended;
    return s.lastKey;
  }
  if (e.depth > 0) {
    orv::con().refresh();  // each step shows as the run goes by
    s.lastKey = orv::key::Enter;
    s.lastKeyExtended = false;
    return s.lastKey;
  }
  const orv::KeyRead k = orv::readKeyCode();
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
