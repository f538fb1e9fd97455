// The expert of the Jordan form: each run is counted, and the expert answers
// nothing yet.
#include "linalg/experts/expert_framework.h"
#include "linalg/experts/experts.h"

namespace linalg {

void jordanExpert(MatrixRecord&) {
  runExpert(kJordanExpert, [] {});
}

}  // namespace linalg
