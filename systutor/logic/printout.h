// The printout of a run: every state of the history with, beside it from
// column 40, its twin when the twin was shown.
#pragma once

#include <string>
#include <vector>

#include "systutor/logic/tutor.h"

namespace systutor {

// The lines of the printout (code page 866, without line ends), the first
// one `firstLine`, each state followed by an empty line.
std::vector<std::string> printoutLines(const Tutor& t, const std::string& firstLine);

}  // namespace systutor
