#include "common/line_input.h"

#include <algorithm>

#include "platform/console.h"

namespace orv {

void errorBeep(Beep beep) {
  con().tone(beep.hz, beep.ms);
}

KeyCode lineInput(std::string& buffer, int x, int y, int w, Beep beep) {
  Console& c = con();
  std::size_t p = 1;  // cursor position, 1 = the first character
  // At most w - 1 characters fit, and the cursor may not pass w - 1 for an
  // insertion.
  const long room = static_cast<long>(w) - 1;
  for (;;) {
    const long length = static_cast<long>(buffer.size());
    // The field is drawn cut at the window's edge, so that a field in the
    // last column of a window's last line never scrolls the window.
    if (length < room)
      c.writeCut(x + static_cast<int>(length), y,
                 std::string(static_cast<std::size_t>(room - length), ' '));
    c.writeCut(x, y, buffer);
    c.gotoXY(x + static_cast<int>(p) - 1, y);

    const KeyCode k = readKeyCode().code;
    switch (k) {
      case key::Backspace:
        if (p > 1) {
          --p;
          if (p <= buffer.size()) buffer.erase(p - 1, 1);
        }
        break;
      case key::Left:
        if (p == 1) return k;
        --p;
        break;
      case key::Right:
        ++p;
        if (p > buffer.size() + 1) return k;
        break;
      case key::Ins:
        if (length < room && static_cast<long>(p) < room)
          buffer.insert(std::min(p - 1, buffer.size()), 1, ' ');
        break;
      case key::Del:
        if (buffer.size() > 1 && p <= buffer.size()) buffer.erase(p - 1, 1);
        break;
      case key::Enter:
      case key::Esc:
      case key::CtrlC:
      case key::Up:
      case key::PageUp:
      case key::Down:
      case key::PageDown:
        return k;
      default:
        if (key::isFunctionKey(k)) return k;
        if (k < 32) {  // the remaining control codes, Tab and 0 included
          errorBeep(beep);
        } else if (length < room && static_cast<long>(p) < room) {
          buffer.insert(std::min(p - 1, buffer.size()), 1, static_cast<char>(k));
          ++p;
        }
        break;
    }
  }
}

Fraction readNumber(std::string& buffer, int x, int y, int w, KeyCode* endKey) {
  const KeyCode k = lineInput(buffer, x, y, w);
  if (endKey != nullptr) *endKey = k;
  return parseLenient(buffer);
}

}  // namespace orv
