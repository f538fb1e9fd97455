// The square matrices the determinant and the inverse experts are run on:
// sizes 1 to 5, with row and column exchanges, fractions, singular ones and
// ones already diagonal. The tests judge each result by their own exact
// arithmetic (expert_fixture.h), not by numbers written here.
#pragma once

#include <vector>

#include "linalg/testing/records.h"

namespace linalg::testing {

inline const std::vector<Cells>& squareMatrices() {
  static const std::vector<Cells> matrices = {
      {{F(5)}},
      {{F(2), F(1)}, {F(1), F(1)}},
      {{F(1), F(2)}, {F(3), F(4)}},
      {{F(0), F(1)}, {F(1), F(0)}},
      {{F(1, 2), F(1, 3)}, {F(1, 4), F(1, 5)}},
      {{F(2), F(0), F(1)}, {F(1), F(3), F(2)}, {F(1), F(1), F(1)}},
      {{F(2), F(0), F(1)}, {F(1), F(3), F(2)}, {F(1), F(1), F(2)}},
      {{F(0), F(0), F(2)}, {F(0), F(3), F(0)}, {F(4), F(0), F(0)}},
      {{F(0), F(2), F(1)}, {F(0), F(1), F(3)}, {F(5), F(1), F(1)}},
      {{F(1), F(2), F(0), F(1)},
       {F(0), F(1), F(3), F(0)},
       {F(2), F(0), F(1), F(1)},
       {F(1), F(1), F(1), F(1)}},
      {{F(1), F(2), F(0), F(1)},
       {F(0), F(1), F(3), F(0)},
       {F(2), F(0), F(1), F(1)},
       {F(1), F(1), F(1), F(2)}},
      {{F(3), F(1), F(4), F(1), F(5)},
       {F(9), F(2), F(6), F(5), F(3)},
       {F(5), F(8), F(9), F(7), F(9)},
       {F(3), F(2), F(3), F(8), F(4)},
       {F(6), F(2), F(6), F(4), F(3)}},
  };
  return matrices;
}

}  // namespace linalg::testing
