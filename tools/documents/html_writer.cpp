// The HTML writer: MathML Core for the mathematics, so that Chromium,
// Firefox and Safari render it without scripts or fonts of their own.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/documents/writers.h"
#include "tools/html_text.h"

namespace tools::documents {

namespace {

// The class names here must match those written by mathMatrix, writeBlock and htmlDocument. In
// print a section is kept on one page unless it has may-break, and page-break has an effect in
// print alone. The raw string passes the backslashes of the comment marker through to CSS, which
// reads them as its own escapes.
constexpr std::string_view kStyle = R"(
:root { color: #111; background: #fff; }
* { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
body { font-family: "DejaVu Serif", "Times New Roman", Georgia, serif; font-size: 12pt;
       line-height: 1.45; max-width: 46em; margin: 2em auto; padding: 0 1em; }
h1 { font-size: 1.6em; margin: 0 0 .2em; }
.subtitle { font-size: 1.15em; font-style: italic; margin: 0 0 1.2em; }
h2 { font-size: 1.15em; margin: 1.2em 0 .3em; border-bottom: 1px solid #bbb; }
section { margin: 0 0 1em; }
.comment { margin: .3em 0; }
.comment::before { content: "\00BB\2002"; color: #777; }
.warning { color: #a00000; font-weight: bold; }
.success { color: #00602a; font-weight: bold; }
.matrices { margin: .4em 0 .2em 1.5em; }
math { font-size: 1.1em; math-style: normal; }
.matrices math { display: inline-block; margin-right: 2.5em; vertical-align: middle; }
.caption { font-size: .9em; color: #444; margin: 0 0 .4em 1.5em; }
mtd { padding: .35em .6em; text-align: right; }
mtr.mark > mtd, mtd.mark { background: #fbe7a1; }
mtd.bar { border-left: 1.5px solid #333; }
pre { font-family: "DejaVu Sans Mono", monospace; font-size: 9.5pt; line-height: 1.3;
      background: #f6f6f2; padding: .6em .8em; white-space: pre-wrap; }
dl.fields { display: grid; grid-template-columns: max-content 1fr; gap: .2em 1em; }
dl.fields dt { font-weight: bold; }
dl.fields dd { margin: 0; border-bottom: 1px solid #999; min-width: 12em; }
.room { margin: .5em 0 1em; }
.room div { height: 9mm; border-bottom: 1px solid #aaa; }
@media print {
  @page { size: A4; margin: 16mm 15mm 18mm; }
  body { margin: 0; max-width: none; padding: 0; font-size: 11pt; }
  section { break-inside: avoid; page-break-inside: avoid; }
  section.may-break { break-inside: auto; page-break-inside: auto; }
  h2 { break-after: avoid; page-break-after: avoid; }
  .matrices, math { break-inside: avoid; page-break-inside: avoid; }
  .page-break { break-before: page; page-break-before: always; }
}
)";

std::string magnitude(std::int64_t v) {
  // The magnitude of a 64-bit value that came from 32-bit parts: it fits.
  return std::to_string(v < 0 ? -v : v);
}

// A number as MathML: an integer, or a built-up fraction, with its sign.
std::string mathNumber(Rational q) {
  // The sign is written as an operator of its own, in front of the whole fraction, which is why
  // magnitude drops it. Testing the numerator is enough because the denominator is positive: -3/4
  // gives a minus and then 3 over 4, and 5/1 gives a plain 5.
  std::string out;
  if (q.num < 0) out += "<mo>&#x2212;</mo>";
  if (q.den == 1) return out + "<mn>" + magnitude(q.num) + "</mn>";
  return out + "<mfrac><mn>" + magnitude(q.num) + "</mn><mn>" + std::to_string(q.den) +
         "</mn></mfrac>";
}

// Rows and columns run from 1 because MatrixView::at, the marks and barBefore count that way. The
// result is finished markup and must not be escaped again.
std::string mathMatrix(const MatrixView& m) {
  std::string out = "<math display=\"inline\"><mrow><mo>(</mo><mtable displaystyle=\"true\">";
  for (int r = 1; r <= m.rows; ++r) {
    out += m.rowMarked(r) ? "<mtr class=\"mark\">" : "<mtr>";
    for (int c = 1; c <= m.columns; ++c) {
      // A marked row is coloured through its mtr, a marked column cell by cell. A cell can need
      // both classes: column 4, when marked and with barBefore 4, gets "mark bar".
      std::string cls;
      if (m.columnMarked(c)) cls += "mark";
      // A barBefore of 0 means no bar, and it matches nothing here since c starts at 1.
      if (c == m.barBefore) cls += cls.empty() ? "bar" : " bar";
      out += cls.empty() ? "<mtd>" : "<mtd class=\"" + cls + "\">";
      out += mathNumber(m.at(r, c)) + "</mtd>";
    }
    out += "</mtr>";
  }
  out += "</mtable><mo>)</mo></mrow>";
  if (m.factor) out += "<mspace width=\"1em\"/><mi>Mn</mi><mo>=</mo>" + mathNumber(*m.factor);
  return out + "</math>";
}

// Appends one block to out. Texts of the document pass through htmlEscaped here, the one place
// where a block's characters become markup; matrices are built from numbers and need none. The
// switch has no default, so a new Kind needs a case or its blocks would leave no trace in the
// page.
void writeBlock(std::string& out, const Block& b) {
  switch (b.kind) {
    case Block::Kind::Paragraph:
      out += "<p>" + htmlEscaped(b.text) + "</p>\n";
      break;
    case Block::Kind::Comment:
      out += "<p class=\"comment\">" + htmlEscaped(b.text) + "</p>\n";
      break;
    case Block::Kind::Warning:
      out += "<p class=\"warning\">" + htmlEscaped(b.text) + "</p>\n";
      break;
    case Block::Kind::Success:
      out += "<p class=\"success\">" + htmlEscaped(b.text) + "</p>\n";
      break;
    case Block::Kind::Matrices: {
      out += "<div class=\"matrices\">";
      for (const MatrixView& m : b.matrices)
        out += mathMatrix(m);
      out += "</div>\n";
      // One caption serves the whole row of matrices: the block's own text followed by the notes
      // on each matrix. Without any, no empty paragraph is left behind.
      const std::string caption = captionOf(b);
      if (!caption.empty()) out += "<p class=\"caption\">" + htmlEscaped(caption) + "</p>\n";
      break;
    }
    case Block::Kind::Preformatted: {
      out += "<pre>";
      for (const std::string& line : b.lines)
        out += htmlEscaped(line) + "\n";
      out += "</pre>\n";
      break;
    }
    case Block::Kind::Fields: {
      out += "<dl class=\"fields\">";
      // Lines are read in pairs, and the bound i + 1 keeps the second index inside the vector.
      // With five lines the pairs are 0-1 and 2-3, and the label left over at 4 is not written.
      for (std::size_t i = 0; i + 1 < b.lines.size(); i += 2)
        out += "<dt>" + htmlEscaped(b.lines[i]) + "</dt><dd>" + htmlEscaped(b.lines[i + 1]) +
               "&#xA0;</dd>";
      out += "</dl>\n";
      break;
    }
    // Each ruled line is an empty div whose height and rule come from the .room div style, so a
    // size of 5 gives five lines of 9mm. A size of 0 leaves the frame empty.
    case Block::Kind::WritingRoom:
      out += "<div class=\"room\">";
      for (int line = 0; line < b.size; ++line)
        out += "<div></div>";
      out += "</div>\n";
      break;
  }
}

}  // namespace

// Builds the whole page in memory with the style inside it, so the file needs nothing beside it.
// Sections keep the order they have in the document.
std::string htmlDocument(const Document& doc) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
  // The title element falls back to the heading of the first section when the document has no
  // title. The test for no sections guards front(); with neither, the title stays empty.
  out += htmlEscaped(!doc.title.empty() || doc.sections.empty() ? doc.title
                                                                : doc.sections.front().heading);
  out += "</title>\n<style>";
  out += kStyle;
  out += "</style>\n</head>\n<body>\n";
  if (!doc.title.empty()) out += "<h1>" + htmlEscaped(doc.title) + "</h1>\n";
  if (!doc.subtitle.empty()) out += "<p class=\"subtitle\">" + htmlEscaped(doc.subtitle) + "</p>\n";
  for (const Section& s : doc.sections) {
    // Both flags may be set, which gives "page-break may-break": the section starts a new page and
    // may then run over several.
    std::string cls;
    if (s.pageBreakBefore) cls += "page-break";
    if (s.mayBreak) cls += cls.empty() ? "may-break" : " may-break";
    out += cls.empty() ? "<section>\n" : "<section class=\"" + cls + "\">\n";
    if (!s.heading.empty()) out += "<h2>" + htmlEscaped(s.heading) + "</h2>\n";
    for (const Block& b : s.blocks)
      writeBlock(out, b);
    out += "</section>\n";
  }
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace tools::documents
