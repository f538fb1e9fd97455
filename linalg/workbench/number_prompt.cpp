/*
 * Runs the line editor on the shared editBuffer, which callers fill beforehand, and keeps its
 * ending key in lastKey for them.
 */
#include "linalg/workbench/number_prompt.h"

#include "common/line_input.h"
#include "linalg/workbench/state.h"

namespace linalg {

orv::KeyCode lineInput(int x, int y, int w) {
  WorkbenchState& s = wb();
  const orv::KeyCode k = orv::lineInput(s.editBuffer, x, y, w);
  s.lastKey = k;
  s.lastKeyExtended = false;
  return k;
}

orv::Fraction readNumber(int x, int y, int w) {
  lineInput(x, y, w);
  return orv::parseLenient(wb().editBuffer);
}

}  // namespace linalg
