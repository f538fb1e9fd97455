// The LaTeX writer. The preamble chooses the fonts by engine: under
// pdflatex the T2A Cyrillic fonts (with cmap, so that the PDF's text can be
// copied and searched), under lualatex fontspec with DejaVu.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/codepage.h"
#include "tools/documents/writers.h"

namespace tools::documents {

namespace {

// Ends just after \begin{document}, so the body can be appended directly. The colour names and the
// two \orv commands are used by the block writer below and must be renamed together with it.
// \orvroom counts its argument down and draws one full-width rule for each step; its counter has @
// in its name, hence \makeatletter around it.
constexpr std::string_view kPreamble = R"(\documentclass[a4paper,11pt]{article}
\usepackage{iftex}
\ifPDFTeX
  \usepackage{cmap}
  \usepackage[T2A]{fontenc}
  \usepackage[utf8]{inputenc}
\else
  \usepackage{fontspec}
  \setmainfont{DejaVu Serif}
  \setsansfont{DejaVu Sans}
  \setmonofont{DejaVu Sans Mono}[Scale=0.9]
\fi
\usepackage[russian]{babel}
\usepackage{amsmath}
\usepackage[table]{xcolor}
\usepackage[a4paper,margin=17mm]{geometry}
\definecolor{marked}{HTML}{FBE7A1}
\definecolor{warning}{HTML}{A00000}
\definecolor{success}{HTML}{00602A}
\setlength{\parindent}{0pt}
\setlength{\parskip}{4pt}
\pagestyle{plain}
\newcommand{\orvcomment}[1]{\par\guillemotright~#1\par}
\makeatletter
\newcommand{\orvroom}[1]{\par\@tempcnta=#1\relax
  \loop\ifnum\@tempcnta>0 \noindent\rule{0pt}{9mm}\rule{\linewidth}{0.3pt}\par\nointerlineskip
  \advance\@tempcnta by -1 \repeat}
\makeatother
\begin{document}
)";

// A character of text as LaTeX: the specials escaped, the few signs of the
// screen that the T2A fonts lack replaced by their nearest.
void escapeChar(std::string& out, char32_t c) {
  // Signs that need a replacement return from the switch; the rest go on to the list of plain
  // characters. The empty braces end a command name, so that a blank after it is not swallowed.
  switch (c) {
    case '\\':
      out += "\\textbackslash{}";
      return;
    case '{':
    case '}':
    case '$':
    case '&':
    case '#':
    case '%':
    case '_':
      out += '\\';
      out += static_cast<char>(c);
      return;
    case '^':
      out += "\\textasciicircum{}";
      return;
    case '~':
      out += "\\textasciitilde{}";
      return;
    case '<':
      out += "\\textless{}";
      return;
    case '>':
      out += "\\textgreater{}";
      return;
    case '|':
      out += "\\textbar{}";
      return;
    case '"':
      // Babel's Russian makes the straight double quote a shorthand character that would act on
      // what follows it, so two apostrophes stand in.
      out += "''";
      return;
    case '-':
      out += "-{}";  // never a ligature: "--" stays two signs
      return;
    case U'\u2212':
      out += "-{}";
      return;
    case U'\u2502':
    case U'\u2551':
      out += "\\textbar{}";
      return;
    case U'\u2500':
    case U'\u2550':
      out += "-{}";
      return;
    case U'\u00A0':
      out += "~";
      return;
    default:
      break;
  }
  // Only listed characters pass unchanged. The range 0x410 to 0x44F is А to я; Ё and ё lie outside
  // it and are named separately. Control characters, tab and newline among them, are not plain and
  // end as a question mark.
  const bool plain = (c >= 0x20 && c < 0x7F) || (c >= 0x410 && c <= 0x44F) || c == 0x401 ||
                     c == 0x451 || c == U'«' || c == U'»' || c == U'—' || c == U'–' || c == U'№' ||
                     c == U'…';
  if (plain) {
    orv::appendUtf8(out, c);
  } else if (c == U'\u2190') {
    // The arrows are math symbols, and \ensuremath lets them stand in running text.
    out += "\\ensuremath{\\leftarrow}";
  } else if (c == U'\u2192') {
    out += "\\ensuremath{\\rightarrow}";
  } else if (c == U'\u2191') {
    out += "\\ensuremath{\\uparrow}";
  } else if (c == U'\u2193') {
    out += "\\ensuremath{\\downarrow}";
  } else {
    out += '?';
  }
}

std::string escaped(std::string_view text) {
  std::string out;
  // The loop has no step of its own: decodeUtf8 moves `pos` past the character it reads.
  for (std::size_t pos = 0; pos < text.size();)
    escapeChar(out, orv::decodeUtf8(text, pos));
  return out;
}

// A line of the screen in the typewriter face, its blanks kept.
std::string typewriterLine(std::string_view text) {
  std::string out;
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t c = orv::decodeUtf8(text, pos);
    if (c == ' ') {
      out += "\\ ";
    } else {
      escapeChar(out, c);
    }
  }
  return out;
}

std::string magnitude(std::int64_t v) {
  return std::to_string(v < 0 ? -v : v);
}

std::string texNumber(Rational q) {
  // The sign comes from the numerator alone and stands before the fraction, so the denominator
  // must be positive: -1/2 gives -\frac{1}{2}, and -3/1 gives -3.
  std::string out = q.num < 0 ? "-" : "";
  if (q.den == 1) return out + magnitude(q.num);
  return out + "\\frac{" + magnitude(q.num) + "}{" + std::to_string(q.den) + "}";
}

std::string texMatrix(const MatrixView& m) {
  std::string columns;
  for (int c = 1; c <= m.columns; ++c) {
    // With three columns and barBefore 3 the specification is rr|r. A value outside 1 to `columns`
    // draws no bar.
    if (c == m.barBefore) columns += '|';
    columns += 'r';
  }
  std::string out = "\\left(\\begin{array}{" + columns + "}\n";
  for (int r = 1; r <= m.rows; ++r) {
    // \rowcolor has to open the row, before the first cell's contents.
    if (m.rowMarked(r)) out += "\\rowcolor{marked}";
    for (int c = 1; c <= m.columns; ++c) {
      if (c > 1) out += " & ";
      // A cell in a marked row already has the same colour from \rowcolor, so a marked column
      // colours just the other rows.
      if (m.columnMarked(c) && !m.rowMarked(r)) out += "\\cellcolor{marked}";
      out += texNumber(m.at(r, c));
    }
    out += r < m.rows ? " \\\\\n" : "\n";
  }
  out += "\\end{array}\\right)";
  if (m.factor) out += "\\qquad \\mathrm{Mn}=" + texNumber(*m.factor);
  return out;
}

// The outer braces around a block keep its colour, size or spacing from reaching the next one. The
// \par stands inside them so that the paragraph is set while the font size still holds.
void writeBlock(std::string& out, const Block& b) {
  switch (b.kind) {
    case Block::Kind::Paragraph:
      out += escaped(b.text) + "\\par\n";
      break;
    case Block::Kind::Comment:
      out += "\\orvcomment{" + escaped(b.text) + "}\n";
      break;
    case Block::Kind::Warning:
      out += "{\\color{warning}\\bfseries " + escaped(b.text) + "\\par}\n";
      break;
    case Block::Kind::Success:
      out += "{\\color{success}\\bfseries " + escaped(b.text) + "\\par}\n";
      break;
    case Block::Kind::Matrices: {
      // The taller rows give stacked fractions room. The block's matrices share one display
      // formula, set side by side.
      out += "{\\renewcommand{\\arraystretch}{1.5}\\[\n";
      for (std::size_t i = 0; i < b.matrices.size(); ++i) {
        if (i > 0) out += "\\qquad\n";
        out += texMatrix(b.matrices[i]);
      }
      out += "\n\\]}\n";
      const std::string caption = captionOf(b);
      if (!caption.empty()) out += "{\\small " + escaped(caption) + "\\par}\n";
      break;
    }
    case Block::Kind::Preformatted: {
      out += "{\\ttfamily\\footnotesize\\setlength{\\parskip}{0pt}\\raggedright\n";
      // The \mbox keeps a screen line from being wrapped, and for an empty line it still gives the
      // line break something to end.
      for (const std::string& line : b.lines)
        out += "\\mbox{" + typewriterLine(line) + "}\\\\\n";
      out += "\\par}\n";
      break;
    }
    case Block::Kind::Fields: {
      out += "\\begin{tabular}{@{}ll@{}}\n";
      // Lines come in pairs, label then value. The bound i + 1 drops a last label without a value:
      // of five lines, two rows are written.
      for (std::size_t i = 0; i + 1 < b.lines.size(); i += 2) {
        out += "\\textbf{" + escaped(b.lines[i]) + "} & ";
        // An empty value becomes a 70 mm rule to write on.
        out += b.lines[i + 1].empty() ? "\\rule{70mm}{0.3pt}"
                                      : "\\underline{" + escaped(b.lines[i + 1]) + "}";
        out += " \\\\[4pt]\n";
      }
      out += "\\end{tabular}\\par\n";
      break;
    }
    case Block::Kind::WritingRoom:
      // Here `size` is the number of ruled lines; zero draws none.
      out += "\\orvroom{" + std::to_string(b.size) + "}\n";
      break;
  }
}

}  // namespace

std::string texDocument(const Document& doc) {
  std::string out(kPreamble);
  if (!doc.title.empty()) out += "{\\Large\\bfseries " + escaped(doc.title) + "\\par}\n";
  if (!doc.subtitle.empty()) out += "{\\large\\itshape " + escaped(doc.subtitle) + "\\par}\n";
  out += "\\medskip\n";
  for (const Section& s : doc.sections) {
    // The page break must come before the minipage opens, since a page cannot end inside one.
    if (s.pageBreakBefore) out += "\\clearpage\n";
    // A minipage is never split: the heading stays with the step.
    if (!s.mayBreak) out += "\\noindent\\begin{minipage}{\\linewidth}\n";
    if (!s.heading.empty()) out += "\\subsection*{" + escaped(s.heading) + "}\n";
    for (const Block& b : s.blocks)
      writeBlock(out, b);
    // Must test the same flag as the opening above, or the environments no longer match. A section
    // taller than a page needs mayBreak, because a minipage would run off the page.
    if (!s.mayBreak) out += "\\end{minipage}\\par\\medskip\n";
  }
  out += "\\end{document}\n";
  return out;
}

}  // namespace tools::documents
