// The experts of the Jordan form and the eigenvectors:
// each run is counted, and the expert answers nothing yet.
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"

namespace linalg {

void jordanExpert(MatrixRecord&) {
  runExpert(kJordanExpert, [] {});
}

void eigenvectorExpert(MatrixRecord&) {
  runExpert(kEigenvectorExpert, [] {});
}

}  // namespace linalg
