// The workbench's records as the documents show them.
#pragma once

#include <string>
#include <string_view>

#include "linalg/matrix/matrix_record.h"
#include "tools/documents/document.h"

namespace tools::documents {

// How much of a record's marks a view carries.
struct ViewOptions {
  bool marks = true;       // the marked rows and columns
  bool augmented = false;  // a bar before the last column and the unknowns over the columns
};

// The cells of `m` (its sizes brought into 1..6), with its marks and its
// factor when that is not 1.
MatrixView viewOf(const linalg::MatrixRecord& m, ViewOptions options = {});

// A code page 866 text of the workbench as the screen shows it, in UTF-8:
// control codes as their glyphs, trailing blanks cut.
std::string screenText(std::string_view cp866);

// The text line of a record as the screen shows it.
inline std::string lineOf(const linalg::MatrixRecord& m) {
  return screenText(m.text());
}

}  // namespace tools::documents
