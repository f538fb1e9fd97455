// The verdict of every check for answers built to reach each of its codes,
// and the verdicts of arithmetic that left 32 bits.
#include <gtest/gtest.h>

#include "common/fraction.h"
#include "linalg/checks/tests/verdict_cases.h"
#include "linalg/checks/verdict.h"
#include "linalg/testing/records.h"

namespace linalg {
namespace {

using testing::matrix;
using testing::VerdictCase;
using testing::VerdictTable;

class EveryVerdict : public ::testing::TestWithParam<VerdictTable> {};

TEST_P(EveryVerdict, OfTheCheck) {
  for (const VerdictCase& c : GetParam().cases()) {
    EXPECT_EQ(GetParam().verdict(c.task, c.answer), c.code) << c.what;
    EXPECT_FALSE(orv::arithmeticWrapped()) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Checks, EveryVerdict, ::testing::ValuesIn(testing::kVerdictTables),
                         [](const auto& info) { return std::string(info.param.check); });

// Products that leave 32 bits: no check may call such an answer right, and
// none can judge it exactly.
TEST(Checks, WrappedArithmeticIsNeverRight) {
  const MatrixRecord big = matrix("ранг = 2", "2147483647 2; 3 2147483647");
  EXPECT_EQ(rankVerdict(big, big), kVerdictNotExact);
  EXPECT_EQ(determinantVerdict(big, matrix("определитель = 1", "2147483647 2; 3 2147483647")),
            kVerdictNotExact);
  EXPECT_EQ(inverseVerdict(matrix("обра", "65536 0; 0 65536"), matrix("", "65536 0; 0 65536")),
            kVerdictNotExact);
  EXPECT_EQ(systemVerdict(matrix("урав", "65536 65536 0"), matrix("Частн", "0 -65536; 0 65536")),
            kVerdictNotExact);
  // 65536 * 65536 wraps to 0, which would make these rows orthogonal.
  const MatrixRecord vectors = matrix("орто", "65536 1; 65536 0");
  EXPECT_EQ(orthogonalVerdict(vectors, vectors), kVerdictNotExact);
  orv::clearArithmeticWrapped();
}

TEST(Checks, VerdictsClearAWrapLeftByEarlierWork) {
  orv::wrapMul(65536, 65536);
  ASSERT_TRUE(orv::arithmeticWrapped());
  const MatrixRecord task = matrix("ранг", "1 0; 0 1");
  EXPECT_EQ(rankVerdict(task, matrix("ранг = 2", "1 0; 0 1")), kVerdictRight);
}

}  // namespace
}  // namespace linalg
