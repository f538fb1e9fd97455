#include "platform/web/web_screen.h"

#include "platform/codepage.h"
#include "platform/terminal/final_screen.h"

namespace orv::web {

namespace {

bool sameLine(const ScreenBuffer& a, const ScreenBuffer& b, int y) {
  for (int x = 1; x <= kScreenColumns; ++x)
    if (!(a.at(x, y) == b.at(x, y))) return false;
  return true;
}

void appendPosition(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

std::string screenUpdateBytes(const std::optional<ScreenBuffer>& shown, const ScreenBuffer& next,
                              int cursorX, int cursorY) {
  std::string out;
  for (int y = 1; y <= kScreenLines; ++y) {
    if (shown && sameLine(*shown, next, y)) continue;
    appendPosition(out, y, 1);
    int current = -1;
    for (int x = 1; x <= kScreenColumns; ++x) {
      const Cell& c = next.at(x, y);
      if (c.attr != current) {
        out += terminal::sgrForAttr(c.attr, true);
        current = c.attr;
      }
      appendUtf8(out, cp866ToUnicode(c.ch));
    }
  }
  if (!out.empty()) out += "\x1b[0m";
  appendPosition(out, cursorY, cursorX);
  return out;
}

}  // namespace orv::web
