// What the linalg benchmarks share: a record's cells as FLINT's rationals,
// and a main that prints a survey before the timed rows.
#pragma once

#include <benchmark/benchmark.h>
#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>

#include "linalg/matrix/matrix_record.h"

namespace linalg::bench {

// Sets `out` (of m's size) to m's cells num/den, a zero denominator read
// as 1.
inline void setFlintMatrix(fmpq_mat_t out, const MatrixRecord& m) {
  for (int r = 0; r < m.rows; ++r)
    for (int c = 0; c < m.columns; ++c) {
      const int64_t num = m.num(r + 1, c + 1);
      const int64_t den = m.den(r + 1, c + 1) == 0 ? 1 : m.den(r + 1, c + 1);
      fmpq_set_si(fmpq_mat_entry(out, r, c), den < 0 ? -num : num,
                  static_cast<ulong>(den < 0 ? -den : den));
    }
}

// Google Benchmark's main with `survey` run before the timed rows.
inline int mainWithSurvey(int argc, char** argv, void (*survey)()) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  survey();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace linalg::bench
