/*
 * Turns the history into printable text by following the next links from its head. Each state
 * gives a caption line, its rows and an empty line; where the twin was shown, its text is joined
 * to the same lines. The tutor itself is only read.
 */
#include "systutor/logic/printout.h"

#include <algorithm>

#include "systutor/logic/display.h"

namespace systutor {

namespace {

// Blanks up to column 39, so that what follows starts at column 40.
void padTo40(std::string& line) {
  if (line.size() < 39) line.resize(39, ' ');
}

}  // namespace

std::vector<std::string> printoutLines(const Tutor& t, const std::string& firstLine) {
  std::vector<std::string> lines{firstLine};
  for (int i = t.historyHead; i >= 0; i = t.state(i).next) {
    const SystemState& s = t.state(i);
    const SystemState& w = t.state(s.twin);
    const bool withTwin = w.twinShown == 'Y';
    const ColumnWidths sw = computeColumnWidths(s, shownRows(s), t.columns);
    const ColumnWidths tw = computeColumnWidths(w, shownRows(w), t.columns);
    std::string caption = s.caption;
    if (withTwin) {
      padTo40(caption);
      caption += w.caption;
    }
    lines.push_back(caption);
    // A solution state has no matrix rows to count, so it takes one line per unknown.
    const int n = s.isSystemKind() ? shownRows(s) : t.unknowns;
    const int m = withTwin ? (w.isSystemKind() ? shownRows(w) : t.unknowns) : 0;
    // The longer side sets the count; a missing left row becomes blanks beside the twin.
    for (int r = 1; r <= std::max(n, m); ++r) {
      std::string line = r <= n ? stateLine(s, r, sw, t.unknowns, t.columns) : "";
      if (withTwin && r <= m) {
        padTo40(line);
        line += stateLine(w, r, tw, t.unknowns, t.columns);
      }
      lines.push_back(line);
    }
    lines.emplace_back();
  }
  return lines;
}

}  // namespace systutor
