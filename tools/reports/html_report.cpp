// The class report as one self-contained HTML page: the student x task
// table coloured by outcome, the share of right answers per kind of task,
// the distribution of the totals and the expert use per task, the charts
// as inline SVG. No script, no style sheet and no font from outside.
#include <algorithm>
#include <sstream>

#include "common/messages.h"
#include "tools/html_text.h"
#include "tools/reports/report_writers.h"

namespace tools::reports {

namespace {

struct OutcomeLook {
  Outcome outcome;
  const char* cssClass;
  const char* colour;
  const char* legend;
};

// One line per Outcome, in the order of the legend. trLater only marks the texts, because a
// constexpr table is fixed before a language is known; orv::tr translates them when the legend is
// written. A new Outcome needs a line here, as lookOf searches this table alone.
constexpr OutcomeLook kLooks[] = {
    {Outcome::Right, "right", "#8fd694", orv::trLater("right")},
    {Outcome::NotRight, "wrong", "#f4a3a3", orv::trLater("not right")},
    {Outcome::Changed, "changed", "#c9a3f4", orv::trLater("task changed")},
    {Outcome::NoCheck, "nocheck", "#e0e0e0", orv::trLater("no check asked for")},
    {Outcome::NotGraded, "error", "#a0a0a0", orv::trLater("not graded")},
};

const OutcomeLook& lookOf(Outcome o) {
  for (const OutcomeLook& l : kLooks)
    if (l.outcome == o) return l;
  return kLooks[0];
}

// A cell partly right (points, yet not all) shows amber.
constexpr const char* kPartialColour = "#f7d486";
// These three serve both the bars and the key of writeExpertChart, so a change of colour reaches
// both.
constexpr const char* kExpertColour = "#6a8fd8";
constexpr const char* kNoExpertColour = "#8fd694";
constexpr const char* kUnknownColour = "#cccccc";

// Placed inside the page, which keeps the report a single file. The background of an answered cell
// is not set here: it comes from kLooks as a style attribute on the cell.
const char* kStyle = R"(body{font-family:sans-serif;margin:24px;color:#222}
h1{font-size:22px}h2{font-size:17px;margin-top:28px}
table.grades{border-collapse:collapse}
table.grades th,table.grades td{border:1px solid #999;padding:3px 8px;text-align:center}
table.grades td.name{text-align:left}
td.none{background:#fff}
.legend span{display:inline-block;padding:2px 8px;margin-right:6px;border:1px solid #999}
sup.expert{color:#23489c;font-weight:bold}
svg text{font-family:sans-serif;font-size:12px}
)";

// Each row walks table.tasks(), not the student's own cells, so that all rows have the columns of
// the header in the same order and a task without an answer gets a "-" instead of shifting the
// rest.
void writeGradesTable(std::ostringstream& out, const ClassTable& table) {
  out << "<table class=\"grades\">\n<tr><th>" << htmlEscaped(orv::tr("student")) << "</th>";
  for (const std::string& task : table.tasks())
    out << "<th>" << htmlEscaped(orv::fillIn(orv::tr("task %s"), {task})) << "</th>";
  out << "<th>" << htmlEscaped(orv::tr("total")) << "</th></tr>\n";
  for (const StudentLine& s : table.students()) {
    out << "<tr><td class=\"name\">" << htmlEscaped(s.name) << "</td>";
    for (const std::string& task : table.tasks()) {
      const auto found = s.cells.find(task);
      if (found == s.cells.end()) {
        out << "<td class=\"none\" title=\"" << htmlEscaped(orv::tr("not answered")) << "\">-</td>";
        continue;
      }
      const TaskCell& cell = found->second;
      const OutcomeLook& look = lookOf(cell.outcome);
      // Amber needs a NotRight cell with points above zero: a wrong answer that earned 4 of 10 is
      // amber, one that earned nothing keeps the red of kLooks. The CSS class stays "wrong" in
      // both cases.
      const bool partial = cell.outcome == Outcome::NotRight && cell.points.num > 0;
      out << "<td class=\"" << look.cssClass
          << "\" style=\"background:" << (partial ? kPartialColour : look.colour) << "\" title=\""
          << htmlEscaped(orv::fillIn(orv::tr("%s: %s, expert %s"),
                                     {cell.kind, cell.verdicts, expertText(cell.expertRuns)}))
          << "\">" << (cell.outcome == Outcome::NotGraded ? "x" : cell.points.text());
      // The optional is tested before it is read. Zero runs and an unrecorded number both show no
      // mark; expertText in the title is given the value itself.
      if (cell.expertRuns && *cell.expertRuns > 0) out << "<sup class=\"expert\">E</sup>";
      out << "</td>";
    }
    out << "<td><b>" << s.total().text() << "</b></td></tr>\n";
  }
  out << "</table>\n<p class=\"legend\">";
  for (const OutcomeLook& l : kLooks)
    out << "<span style=\"background:" << l.colour << "\">" << htmlEscaped(orv::tr(l.legend))
        << "</span>";
  // Partly right is not an Outcome of its own, so its legend entry is written by hand beside those
  // of kLooks.
  out << "<span style=\"background:" << kPartialColour << "\">"
      << htmlEscaped(orv::tr("partly right"))
      << "</span><span>-: " << htmlEscaped(orv::tr("not answered"))
      << "</span><span><sup class=\"expert\">E</sup>: " << htmlEscaped(orv::tr("expert used"))
      << "</span></p>\n";
}

// Horizontal bars, one per line: a label, a bar of `share` of the width and
// the figure after it.
struct Bar {
  std::string label;
  double share;  // 0..1
  std::string figure;
};

// Each bar takes one line of kLine pixels: the label ends left of x = 140, a grey track of 360
// shows the full width, the coloured part lies over it and the figure follows at x = 506. The
// order of drawing matters, since SVG paints later shapes on top.
void writeBarChart(std::ostringstream& out, const std::string& title, const std::vector<Bar>& bars,
                   const char* colour) {
  constexpr int kLabel = 140, kBar = 360, kLine = 26;
  // Three bars give 3 * 26 + 10 = 88 pixels. An empty list still gets the height of one line.
  const int height = std::max<int>(1, static_cast<int>(bars.size())) * kLine + 10;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"" << kLabel + kBar + 90
      << "\" height=\"" << height << "\"><title>" << htmlEscaped(title) << "</title>\n";
  int y = 5;
  for (const Bar& b : bars) {
    // Adding 0.5 before the cast rounds to the nearest pixel: 4 of 7 gives 205.7 and so 206. A
    // share above 1 would run past the track into the figure.
    const int w = static_cast<int>(b.share * kBar + 0.5);
    out << "<text x=\"" << kLabel - 6 << "\" y=\"" << y + 16 << "\" text-anchor=\"end\">"
        << htmlEscaped(b.label) << "</text><rect x=\"" << kLabel << "\" y=\"" << y + 3
        << "\" width=\"" << kBar << "\" height=\"18\" fill=\"#eeeeee\"/><rect x=\"" << kLabel
        << "\" y=\"" << y + 3 << "\" width=\"" << w << "\" height=\"18\" fill=\"" << colour
        << "\"/><text x=\"" << kLabel + kBar + 6 << "\" y=\"" << y + 16 << "\">"
        << htmlEscaped(b.figure) << "</text>\n";
    y += kLine;
  }
  out << "</svg>\n";
}

void writeTotalsChart(std::ostringstream& out, const std::vector<TotalsBin>& bins) {
  constexpr int kWidth = 46, kHeight = 160, kBase = 180;
  // Starts at 1, so that a class whose bins are all empty gets bars of height 0 instead of a
  // division by zero.
  int most = 1;
  for (const TotalsBin& b : bins)
    most = std::max(most, b.students);
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\""
      << static_cast<int>(bins.size()) * kWidth + 40 << "\" height=\"" << kBase + 40 << "\"><title>"
      << htmlEscaped(orv::tr("students by total points")) << "</title>\n"
      << "<line x1=\"20\" y1=\"" << kBase << "\" x2=\""
      << static_cast<int>(bins.size()) * kWidth + 30 << "\" y2=\"" << kBase
      << "\" stroke=\"#666\"/>\n";
  // Each bin takes 46 pixels, a bar of 38 and a gap of 8; the image width and the base line are
  // reckoned from the same step.
  int x = 25;
  for (const TotalsBin& b : bins) {
    // Scaled so that the fullest bin is kHeight tall. Multiplying first matters in whole numbers:
    // with 4 as the most, 3 students give 3 * 160 / 4 = 120, while 3 / 4 would already be 0.
    const int h = b.students * kHeight / most;
    // SVG counts y downwards, so a bar of 120 starts at 180 - 120 = 60 and its count stands at 56.
    // The tallest bar starts at 20, which leaves room for its count above.
    out << "<rect x=\"" << x << "\" y=\"" << kBase - h << "\" width=\"" << kWidth - 8
        << "\" height=\"" << h << "\" fill=\"#6a8fd8\"/><text x=\"" << x + (kWidth - 8) / 2
        << "\" y=\"" << kBase - h - 4 << "\" text-anchor=\"middle\">" << b.students
        << "</text><text x=\"" << x + (kWidth - 8) / 2 << "\" y=\"" << kBase + 16
        << "\" text-anchor=\"middle\">" << b.from << "–" << b.to << "</text>\n";
    x += kWidth;
  }
  out << "</svg>\n";
}

void writeExpertChart(std::ostringstream& out, const std::vector<ExpertUse>& uses) {
  constexpr int kLabel = 80, kBar = 360, kLine = 26;
  // The 34 pixels beyond the lines hold the colour key. With one task the height is 60, y ends at
  // 31 and the key's squares reach from 39 to 51.
  const int height = std::max<int>(1, static_cast<int>(uses.size())) * kLine + 34;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"" << kLabel + kBar + 240
      << "\" height=\"" << height << "\"><title>" << htmlEscaped(orv::tr("expert use per task"))
      << "</title>\n";
  int y = 5;
  for (const ExpertUse& u : uses) {
    // At least 1, because it divides the counts below.
    const int all = std::max(1, u.used + u.notUsed + u.unknown);
    int x = kLabel;
    out << "<text x=\"" << kLabel - 6 << "\" y=\"" << y + 16 << "\" text-anchor=\"end\">"
        << htmlEscaped(orv::fillIn(orv::tr("task %s"), {u.task})) << "</text>";
    // Used, not used, unknown: the same order as in the figures after the bar and in the key.
    for (const auto& [count, colour] :
         {std::pair{u.used, kExpertColour}, std::pair{u.notUsed, kNoExpertColour},
          std::pair{u.unknown, kUnknownColour}}) {
      // Each part is cut down to whole pixels, so the three never pass kBar together: counts of 1,
      // 1 and 5 give 51, 51 and 257, which is 359 of 360. Moving x by the drawn width keeps the
      // parts touching.
      const int w = count * kBar / all;
      out << "<rect x=\"" << x << "\" y=\"" << y + 3 << "\" width=\"" << w
          << "\" height=\"18\" fill=\"" << colour << "\"/>";
      x += w;
    }
    out << "<text x=\"" << kLabel + kBar + 6 << "\" y=\"" << y + 16 << "\">"
        << htmlEscaped(orv::fillIn(
               orv::tr("%s used, %s not, %s unknown"),
               {std::to_string(u.used), std::to_string(u.notUsed), std::to_string(u.unknown)}))
        << "</text>\n";
    y += kLine;
  }
  int x = kLabel;
  for (const auto& [label, colour] : {std::pair{orv::tr("expert used"), kExpertColour},
                                      std::pair{orv::tr("not used"), kNoExpertColour},
                                      std::pair{orv::tr("unknown"), kUnknownColour}}) {
    out << "<rect x=\"" << x << "\" y=\"" << y + 8 << "\" width=\"12\" height=\"12\" fill=\""
        << colour << "\"/><text x=\"" << x + 16 << "\" y=\"" << y + 18 << "\">"
        << htmlEscaped(label) << "</text>";
    x += 110;
  }
  out << "\n</svg>\n";
}

}  // namespace

// Builds the whole page in memory, because the caller puts it in place with a single replaceFile.
std::string htmlReport(const ClassTable& table, const ClassSummary& summary) {
  std::string line = summaryLine(summary);
  // The summary is set into a sentence where a full stop follows at once. This relies on
  // summaryLine ending with a line end, which writeClassGrades needs as well, since it adds none.
  line.pop_back();  // its line end
  // The policy in the head lets the page load nothing. It must go on allowing inline styles, or
  // kStyle and the colours in the style attributes of the cells would be ignored.
  std::ostringstream out;
  // The language of the page: "en", or that of the catalogue in use.
  out << "<!DOCTYPE html>\n<html lang=\"" << htmlEscaped(orv::tr("en"))
      << "\"><head><meta charset=\"utf-8\">\n"
      << "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'\">\n"
      << "<title>" << htmlEscaped(orv::tr("Class report")) << "</title>\n<style>" << kStyle
      << "</style></head><body>\n"
      << "<h1>" << htmlEscaped(orv::tr("Class report")) << "</h1>\n<p>"
      << htmlEscaped(orv::fillIn(
             orv::tr("%s. Every task is worth %s points; the most a student could earn is %s."),
             {line, std::to_string(kTaskPoints), table.fullTotal().text()}))
      << "</p>\n<h2>" << htmlEscaped(orv::tr("Points per student and task")) << "</h2>\n";
  writeGradesTable(out, table);

  out << "<h2>" << htmlEscaped(orv::tr("Right answers per kind of task")) << "</h2>\n";
  // The cast avoids whole-number division: 3 of 4 gives 0.75, a bar of 270 pixels. A kind without
  // graded answers gets 0.0 instead of a division by zero, and its figure reads 0 of 0.
  std::vector<Bar> bars;
  for (const KindShare& k : table.rightByKind())
    bars.push_back(
        {k.kind, k.graded == 0 ? 0.0 : static_cast<double>(k.right) / k.graded,
         orv::fillIn(orv::tr("%s of %s"), {std::to_string(k.right), std::to_string(k.graded)})});
  writeBarChart(out, orv::tr("right answers per kind of task"), bars, "#8fd694");

  out << "<h2>" << htmlEscaped(orv::tr("Students by total points")) << "</h2>\n";
  // The chart only draws the bins it is handed; their bounds come from the model, so a change of
  // the points per task needs no change here.
  writeTotalsChart(out, table.totalsDistribution());

  out << "<h2>" << htmlEscaped(orv::tr("Expert use per task")) << "</h2>\n";
  writeExpertChart(out, table.expertByTask());
  out << "</body></html>\n";
  return out.str();
}

}  // namespace tools::reports
