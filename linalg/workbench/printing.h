// Printing the fair copy at the end of work: the offer, and the layout of
// the matrices as printed text.
#pragma once

#include <string>

#include "linalg/matrix/matrix_record.h"

namespace linalg {

// The printed lines of one matrix (code page 866, CR LF line ends): the text
// line, one line per row with every cell in exactly 8 characters (" = "
// before the last column of a system), then two empty lines.
std::string printedMatrix(const MatrixRecord& m);
// Every matrix from `first` along next, then a carriage return and a line end.
std::string printedFairCopy(const MatrixRecord* first);

// Asks whether to print the fair copy and prints it on "PRN".
void offerPrinting();

}  // namespace linalg
