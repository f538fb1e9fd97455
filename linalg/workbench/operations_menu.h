// The operations menu (F9 of the main menu): sum and product of the marked
// matrices, multiplication by a number, transpose, exchange of the marks,
// paired mode and the division of a row polynomial by x - a. Results replace
// the content of draftCurrent.
#pragma once

namespace linalg {

// The operations menu until Esc or its return item.
void operationsMenuLoop();

}  // namespace linalg
