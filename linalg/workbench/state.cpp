/*
 * Keeps the one WorkbenchState, created at the first call of wb(), and stores the key just read so
 * that typedLetter can test it.
 */
#include "linalg/workbench/state.h"

namespace linalg {

WorkbenchState& wb() {
  static WorkbenchState state;
  return state;
}

void resetWorkbench() {
  wb() = WorkbenchState{};
}

orv::KeyCode readKey() {
  const orv::KeyRead k = orv::readKeyCode();
  wb().lastKey = k.code;
  wb().lastKeyExtended = k.extended;
  return k.code;
}

bool typedLetter(char c) {
  return wb().lastKey == static_cast<uint8_t>(c) && !wb().lastKeyExtended;
}

}  // namespace linalg
