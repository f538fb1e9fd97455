// Printing the fair copy at the end of work: the offer, and the layout of
// the matrices as printed text.
#pragma once

#include <string>
#include <string_view>

#include "linalg/matrix/matrix_record.h"

namespace linalg {

// The printed lines of one matrix (code page 866, CR LF line ends): the text
// line, one line per row with every cell in exactly 8 characters (" = "
// before the last column of a system), then two empty lines.
std::string printedMatrix(const MatrixRecord& m);
// Every matrix from `first` along next, then a carriage return and a line end.
std::string printedFairCopy(const MatrixRecord* first);
// The lines a printout starts with (code page 866, CR LF): who, when and
// what, then an empty line:
//   Студент: <student>
//   Дата: <when>
//   Задание: <task file> <statement>
std::string printoutHeading(std::string_view student, std::string_view when,
                            std::string_view taskFile, std::string_view statement);
// The student's name for the printout (code page 866): the setting
// "student" (--set student=NAME), else the user's name from the system.
std::string studentName();

// Asks whether to print the fair copy and prints it on "PRN", under the
// heading; a printout that did not go is reported in the keyboard-and-theory
// panel with the reason (what the printer command said).
void offerPrinting();

}  // namespace linalg
