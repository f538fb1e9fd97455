/*
 * Builds the terminal's bytes by comparing screens a whole line at a time; it keeps no state, so
 * the caller must pass what the terminal really shows.
 */
#include "platform/web/web_screen.h"

#include "platform/terminal/final_screen.h"

namespace orv::web {

namespace {

bool sameLine(const ScreenBuffer& a, const ScreenBuffer& b, int y) {
  for (int x = 1; x <= kScreenColumns; ++x)
    if (!(a.at(x, y) == b.at(x, y))) return false;
  return true;
}

}  // namespace

std::string screenUpdateBytes(const std::optional<ScreenBuffer>& shown, const ScreenBuffer& next,
                              int cursorX, int cursorY) {
  std::string out;
  for (int y = 1; y <= kScreenLines; ++y) {
    if (shown && sameLine(*shown, next, y)) continue;
    terminal::appendPosition(out, y, 1);
    terminal::appendColouredCells(out, next, y, kScreenColumns);
  }
  // Still empty when no line differed: equal screens give just the cursor move.
  if (!out.empty()) out += "\x1b[0m";
  // Comes last because writing cells moves the cursor; row before column, so (12, 3) gives 3;12.
  terminal::appendPosition(out, cursorY, cursorX);
  return out;
}

}  // namespace orv::web
