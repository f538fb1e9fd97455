// zadanie generate: its options, the class folder it writes and the key.
//
//   zadanie generate KIND (--count N | --class LIST) [--size n | --rows r --cols c]
//                   [--seed S] [--max-entry M] [--task C] OUTDIR
//
// The class folder: OUTDIR/FOLDER/ per student with Zadanie<C>, its readable
// source Zadanie<C>.txt and, for a named student, name.txt (the name, one
// UTF-8 line); the teacher's key OUTDIR/key/FOLDER.txt gains a section per
// task with the fair copy the checks accept. Exit codes: 0 written, 1 the
// tasks could not be found, a folder already holds the task, or a file
// could not be written or read, 2 a bad argument.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "linalg/matrix/matrix_record.h"

namespace tools::generate {

extern const char* const kGenerateUsage;

// The arguments after "generate".
int generateMain(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// The section of the key for one task: a comment line naming the task file
// and the kind, then the records of `answer` as readable source, each
// followed by an empty line.
std::string keySection(char taskCharacter, std::string_view kind,
                       const std::vector<linalg::MatrixRecord>& answer);

}  // namespace tools::generate
