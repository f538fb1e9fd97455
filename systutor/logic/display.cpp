/*
 * Lays a state out as text. computeColumnWidths measures the entries, and stateLine places each
 * term at the running sum of those widths, so rows drawn with the same widths line up. System
 * kinds show coefficients, the other kinds show stored answer texts, and blockLines gives the
 * matching number of lines.
 */
#include "systutor/logic/display.h"

#include <algorithm>

namespace systutor {

namespace {

// The product accepts both 1/1 and -1/-1, while 2/2 is not one and is printed in full. It is taken
// in 64 bits so that it cannot overflow.
bool isOne(Fraction f) {
  return static_cast<long long>(f.num) * f.den == 1;
}
bool isMinusOne(Fraction f) {
  return static_cast<long long>(f.num) * f.den == -1;
}
std::string plain(Fraction f) {
  std::string s = std::to_string(f.num);
  if (f.den != 1) s += "/" + std::to_string(f.den);
  return s;
}

// Writes `text` into `line` at offset x, overwriting what stands there.
void place(std::string& line, std::size_t x, const std::string& text) {
  if (line.size() < x + text.size()) line.resize(x + text.size(), ' ');
  line.replace(x, text.size(), text);
}

}  // namespace

ColumnWidths computeColumnWidths(const SystemState& s, int rows, int columns) {
  ColumnWidths w{};
  for (int c = 1; c <= columns; ++c)
    for (int r = 1; r <= rows; ++r) {
      const Fraction f = s.at(c, r);
      int width = 4;
      // The extra room holds a plus sign, a two-character name and, for fractions, the slash:
      // +3/2X1 takes 6, which is 1 + 1 + 4.
      if (f.num != 0)
        width =
            f.den == 1
                ? static_cast<int>(std::to_string(f.num).size()) + 3
                : static_cast<int>(std::to_string(f.num).size() + std::to_string(f.den).size()) + 4;
      w[c - 1] = std::max(w[c - 1], width);
    }
  return w;
}

std::string stateLine(const SystemState& s, int r, const ColumnWidths& widths, int unknowns,
                      int columns) {
  // For answer kinds r counts unknowns, not equations.
  if (!s.isSystemKind()) return s.unknownNames[r - 1] + "=" + s.answerTexts[r - 1];
  std::string line;
  std::size_t x = 0;
  for (int c = 1; c <= unknowns; ++c) {
    const Fraction a = s.at(c, r);
    std::string text;
    // Zero terms are left out but their room stays. The plus depends on the column alone, so a row
    // whose first coefficient is zero still begins its next positive term with a plus.
    if (s.kind == 'S') {
      if (a.num != 0) {
        if (isOne(a))
          text = c == 1 ? "" : "+";
        else if (isMinusOne(a))
          text = "-";
        else
          text = (c > 1 && a.num > 0 && a.den > 0 ? "+" : "") + plain(a);
        text += s.unknownNames[c - 1];
      }
    } else {
      text = a.num == 0 ? "0" : isOne(a) ? "1" : isMinusOne(a) ? "-1" : plain(a);
      text += "  ";
    }
    place(line, x, text);
    x += static_cast<std::size_t>(std::max(widths[c - 1], 0));
    if (line.size() < x) line.resize(x, ' ');
  }
  if (s.kind == 'S') {
    const Fraction b = s.at(columns, r);
    place(line, x, "=" + (b.num == 0 ? std::string("0") : plain(b)));
  }
  return line;
}

int blockLines(const SystemState& s, int unknowns) {
  return s.isSystemKind() ? shownRows(s) : unknowns;
}

}  // namespace systutor
