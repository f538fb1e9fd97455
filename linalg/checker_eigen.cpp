// The checks of the characteristic polynomial, the Jordan form and the
// eigenvectors. Their keywords are dispatched already; until these checks
// are written they show no verdict and read no key.
#include "linalg/checker.h"

namespace linalg {

void checkJordanForm() {}

void checkEigenvectors() {}

void checkCharPolynomial() {}

}  // namespace linalg
