// The expert menu until the experts join the workbench: F8 comes straight
// back to the main menu.
#include "linalg/experts.h"

namespace linalg {

void expertMenuLoop() {}

}  // namespace linalg
