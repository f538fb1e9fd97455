// tabcalc, the table calculator: a data table of 40 x 40 whole numbers, a
// template table of 6 x 6 formulas applied at the current data cell, a key
// macro, and both tables on disk.
#pragma once

#include "platform/settings.h"

namespace tabcalc {

// The whole run: the start-up screen, the main loop between the template
// editor and the data editor, and a cleared screen at the end (Ctrl-C).
int tabcalcMain(const orv::Settings& settings);

}  // namespace tabcalc
