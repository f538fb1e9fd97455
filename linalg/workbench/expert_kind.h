// The nine experts by number: the order of the expert menu (column 1 top to
// bottom, then column 2) and of the expert-use counters.
#pragma once

namespace linalg {

enum ExpertKind : int {
  kRankExpert = 0,
  kInverseExpert,
  kDeterminantExpert,
  kSystemExpert,
  kOrthogonalExpert,
  kJordanExpert,
  kCharpolyExpert,
  kRootsExpert,
  kEigenvectorExpert,
  kExpertKinds
};

}  // namespace linalg
