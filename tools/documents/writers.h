// The writers of documents: one per format, each reading the whole Document.
#pragma once

#include <string>

#include "tools/documents/document.h"

namespace tools::documents {

// One self-contained HTML page (UTF-8): the matrices and fractions in
// MathML, a style for the screen and one for printing on A4 in which no
// section (a step with its matrix) is split over two pages.
std::string htmlDocument(const Document& doc);

// A LaTeX document for pdflatex or lualatex: amsmath for the matrices and
// fractions, Russian set through babel (T2A fonts under pdflatex, an
// OpenType font under lualatex), every section kept on one page.
std::string texDocument(const Document& doc);

}  // namespace tools::documents
