#include "platform/terminal/final_screen.h"

#include <algorithm>

#include "platform/codepage.h"

namespace orv::terminal {

namespace {

// PC colour number -> ANSI colour number (PC blue is 1, ANSI blue is 4).
constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

bool isBlankOnBlack(const Cell& c) {
  return (c.ch == ' ' || c.ch == 0 || c.ch == 0xFF) && (c.attr & 0xF0) == 0;
}

void appendPosition(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

void appendColouredCells(std::string& out, const ScreenBuffer& screen, int y, int last) {
  int current = -1;
  for (int x = 1; x <= last; ++x) {
    const Cell& c = screen.at(x, y);
    if (c.attr != current) {
      out += sgrForAttr(c.attr, true);
      current = c.attr;
    }
    appendUtf8(out, cp866ToUnicode(c.ch));
  }
}

std::string sgrForAttr(uint8_t attr, bool brightColors) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  std::string s = "\x1b[0";
  if (fg & 8) {
    s += brightColors ? ";" + std::to_string(90 + kAnsi[fg & 7])
                      : ";1;" + std::to_string(30 + kAnsi[fg & 7]);
  } else {
    s += ";" + std::to_string(30 + kAnsi[fg]);
  }
  s += ";" + std::to_string(40 + kAnsi[bg]);
  if (attr & 0x80) s += ";5";
  s += "m";
  return s;
}

std::string finalScreenBytes(const ScreenBuffer& screen, int cursorX, int cursorY, int rows,
                             int columns, bool brightColors) {
  const int height = std::clamp(rows, 0, kScreenLines);
  const int width = std::clamp(columns, 0, kScreenColumns);
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  for (int y = 1; y <= height; ++y) {
    int last = 0;
    for (int x = width; x >= 1; --x) {
      if (!isBlankOnBlack(screen.at(x, y))) {
        last = x;
        break;
      }
    }
    if (last == 0) continue;
    appendPosition(out, y, 1);
    int current = -1;  // the terminal's own colours
    for (int x = 1; x <= last; ++x) {
      const Cell& c = screen.at(x, y);
      const bool blank = isBlankOnBlack(c);
      const int want = blank ? -1 : c.attr;
      if (want != current) {
        out += want < 0 ? std::string("\x1b[0m") : sgrForAttr(c.attr, brightColors);
        current = want;
      }
      if (blank) {
        out += ' ';
      } else {
        appendUtf8(out, cp866ToUnicode(c.ch));
      }
    }
    if (current >= 0) out += "\x1b[0m";
  }
  if (height > 0 && width > 0) {
    const int y = std::clamp(cursorY, 1, height);
    const int x = std::clamp(cursorX, 1, width);
    // The shell's prompt comes next. It goes where the cursor was left when
    // that is the start of a line with nothing from there to the end of the
    // screen (a cleared screen); otherwise on a line of its own below the
    // last text at or after the cursor line, so that it never runs on from
    // the last words nor writes over them.
    int lastText = 0;
    bool textAfterCursor = false;
    for (int row = y; row <= height; ++row) {
      for (int column = 1; column <= width; ++column) {
        if (isBlankOnBlack(screen.at(column, row))) continue;
        lastText = row;
        if (row > y || column >= x) textAfterCursor = true;
      }
    }
    if (x == 1 && !textAfterCursor) {
      appendPosition(out, y, x);
    } else {
      appendPosition(out, std::max(lastText, y), 1);
      out += "\r\n";
    }
  }
  return out;
}

}  // namespace orv::terminal
