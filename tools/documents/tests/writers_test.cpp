// The two writers on small documents: what they escape, how they set
// numbers and matrices, and how they keep sections whole.
#include "tools/documents/writers.h"

#include <gtest/gtest.h>

#include <string>

namespace tools::documents {
namespace {

// A plain substring search: it shows that the exact text occurs somewhere, not where or how often.
// Checks that care about position therefore put the neighbouring text into `part`.
bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Cells run row by row as numerator and denominator: 1 and -1/2, then 3/4 and 0. That covers a
// whole number, a negative fraction, a positive one and zero.
MatrixView twoByTwo() {
  MatrixView m;
  m.rows = m.columns = 2;
  m.cells = {{1, 1}, {-1, 2}, {3, 4}, {0, 1}};
  return m;
}

// The section's flags keep their defaults; a test that needs a page break or a splittable section
// sets them itself.
Document oneSection(Block block) {
  Document d;
  d.title = "T";
  Section s;
  s.heading = "H";
  s.blocks.push_back(std::move(block));
  d.sections.push_back(std::move(s));
  return d;
}

TEST(HtmlWriter, EscapesTextAndSetsNumbersInMathML) {
  const std::string page = htmlDocument(oneSection(paragraph("a <b> & \"c\" </p><script>")));
  EXPECT_TRUE(holds(page, "a &lt;b&gt; &amp; &quot;c&quot; &lt;/p&gt;&lt;script&gt;"));
  EXPECT_FALSE(holds(page, "<script>"));
  EXPECT_TRUE(holds(page, "<meta charset=\"utf-8\">"));

  const std::string m = htmlDocument(oneSection(matrices({twoByTwo()})));
  // The sign stands as its own operator before the fraction, so -1/2 is a minus followed by 1 over
  // 2.
  EXPECT_TRUE(holds(m, "<mo>&#x2212;</mo><mfrac><mn>1</mn><mn>2</mn></mfrac>"));
  EXPECT_TRUE(holds(m, "<mfrac><mn>3</mn><mn>4</mn></mfrac>"));
  EXPECT_TRUE(holds(m, "<mn>0</mn>"));
}

TEST(HtmlWriter, MarksBarFactorAndPrintRules) {
  MatrixView m = twoByTwo();
  // Rows and columns count from 1, so this marks the bottom row and the left column, and the bar
  // falls between the two columns.
  m.markedRows = {2};
  m.markedColumns = {1};
  m.barBefore = 2;
  m.unknowns = {1};
  m.factor = Rational{-1, 1};
  Document d = oneSection(matrices({m}));
  d.sections[0].pageBreakBefore = true;
  const std::string page = htmlDocument(d);
  EXPECT_TRUE(holds(page, "<mtr class=\"mark\">"));
  EXPECT_TRUE(holds(page, "<mtd class=\"mark\">"));
  EXPECT_TRUE(holds(page, "<mtd class=\"bar\">"));
  EXPECT_TRUE(holds(page, "<mi>Mn</mi><mo>=</mo><mo>&#x2212;</mo><mn>1</mn>"));
  // The caption says in words what the picture shows: the column before the bar belongs to x1, the
  // one after it holds the free terms.
  EXPECT_TRUE(holds(page, "Столбцы: x1 | свободные члены. Отмечена строка 2. Отмечен столбец 1."));
  EXPECT_TRUE(holds(page, "<section class=\"page-break\">"));
  EXPECT_TRUE(holds(page, "@page { size: A4;"));
  EXPECT_TRUE(holds(page, "section { break-inside: avoid;"));
}

TEST(TexWriter, EscapesEverySpecialCharacter) {
  struct Case {
    std::string text;
    std::string tex;
  };
  // Raw text beside its expected LaTeX. Box-drawing lines and the true minus sign come down to
  // bars and hyphens, and a sign with no replacement becomes a question mark.
  const Case cases[] = {
      {"50% & $5 #1 a_b", "50\\% \\& \\$5 \\#1 a\\_b"},
      {"{x} \\ ^ ~", "\\{x\\} \\textbackslash{} \\textasciicircum{} \\textasciitilde{}"},
      {"a<b>c|d", "a\\textless{}b\\textgreater{}c\\textbar{}d"},
      {"x--y", "x-{}-{}y"},
      {"Ранг «А» — №1…", "Ранг «А» — №1…"},
      {"│ 1 ─ −2", "\\textbar{} 1 -{} -{}2"},
      {"←↑", "\\ensuremath{\\leftarrow}\\ensuremath{\\uparrow}"},
      {"☺", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string doc = texDocument(oneSection(paragraph(c.text)));
    // Including the closing \par pins the end of the paragraph, so stray output after the last
    // character fails too. The failure message starts at the heading to skip the long preamble.
    EXPECT_TRUE(holds(doc, c.tex + "\\par")) << doc.substr(doc.find("\\subsection*"));
  }
}

TEST(TexWriter, MatricesAndSections) {
  MatrixView m = twoByTwo();
  m.markedRows = {1};
  m.barBefore = 2;
  Document d = oneSection(matrices({m}));
  Section next;
  next.heading = "Next";
  next.pageBreakBefore = true;
  // A section that may break gets no minipage, which is why \clearpage is expected directly before
  // its heading below.
  next.mayBreak = true;
  d.sections.push_back(next);
  const std::string doc = texDocument(d);
  EXPECT_TRUE(holds(doc,
                    "\\left(\\begin{array}{r|r}\n\\rowcolor{marked}1 & -\\frac{1}{2} \\\\\n"
                    "\\frac{3}{4} & 0\n\\end{array}\\right)"));
  EXPECT_TRUE(holds(doc, "\\noindent\\begin{minipage}{\\linewidth}\n\\subsection*{H}"));
  EXPECT_TRUE(holds(doc, "\\clearpage\n\\subsection*{Next}"));
  EXPECT_TRUE(holds(doc, "\\usepackage[russian]{babel}"));
  EXPECT_TRUE(doc.ends_with("\\end{document}\n"));
}

}  // namespace
}  // namespace tools::documents
