// blank: clears the text screen and ends. It keeps the skeleton of the
// student list (two list pointers and a main step) without its work.
#pragma once

#include "platform/settings.h"

namespace blank {

// The program: clears the screen (cursor to the top-left corner), sets the
// two list pointers to none, runs the empty step and returns 0. Arguments
// are ignored.
int blankMain(const orv::Settings& settings);

}  // namespace blank
