// The silent rank and determinant of the answer checks on 10 000 random 6x6
// matrices (entries -9..9, one fixed seed), side by side in one run:
//
//   Exact       the checks' exact engine (exactReduction)
//   Literal32   the 32-bit elimination (silentRank on a record), as the
//               checks computed before the exact engine
//   Flint       FLINT's fmpq_mat_rref and fmpq_mat_det, the reference
//
// and, on 1 000 matrices whose elimination leaves 64 bits (6x6, entries of
// 31 bits; and entries of 21 bits over denominators 1..3):
//
//   ExactOverflow   exactReduction, which goes on in big integers from the
//                   step where 64 bits stopped sufficing
//   FlintFflu       FLINT's fraction-free LU, fmpz_mat_fflu, on the rows
//                   made whole beforehand (outside the timing)
//
// Before the timed rows the program surveys the same matrices: the median
// time per matrix of each way, how many matrices each leaves unjudged, whether
// every exact result equals FLINT's, and how often each expert stops with
// "Числа слишком велики" when it runs on them (the experts themselves, run
// headless on the same matrices).
#include <benchmark/benchmark.h>
#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpz_mat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "bench/linalg_bench.h"
#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/experts/experts.h"
#include "linalg/matrix/exact_matrix.h"
#include "linalg/matrix/silent_rank.h"
#include "linalg/testing/workbench_fixture.h"
#include "platform/console.h"

namespace {

using linalg::MatrixRecord;

constexpr int kMatrices = 10000;
constexpr int kSize = 6;

const std::vector<MatrixRecord>& matrices() {
  static const std::vector<MatrixRecord> all = linalg::testing::randomMatrices(kMatrices, kSize);
  return all;
}

// FLINT's matrices of the same entries, built once.
class FlintMatrices {
 public:
  FlintMatrices() {
    for (const MatrixRecord& m : matrices()) {
      fmpq_mat_struct a;
      fmpq_mat_init(&a, kSize, kSize);
      linalg::bench::setFlintMatrix(&a, m);
      all_.push_back(a);
    }
    fmpq_mat_init(&work_, kSize, kSize);
    fmpq_init(det_);
  }
  ~FlintMatrices() {
    for (fmpq_mat_struct& a : all_)
      fmpq_mat_clear(&a);
    fmpq_mat_clear(&work_);
    fmpq_clear(det_);
  }
  // Rank and determinant of matrix k; the determinant stays in det().
  int rankAndDeterminant(size_t k) {
    const int rank = static_cast<int>(fmpq_mat_rref(&work_, &all_[k]));
    fmpq_mat_det(det_, &all_[k]);
    return rank;
  }
  mpq_class det() const {
    mpq_class q;
    fmpq_get_mpq(q.get_mpq_t(), det_);
    return q;
  }

 private:
  std::vector<fmpq_mat_struct> all_;
  fmpq_mat_struct work_;
  fmpq_t det_;
};

FlintMatrices& flint() {
  static FlintMatrices f;
  return f;
}

// Matrices whose elimination leaves 64 bits: kind 0 whole entries of 31
// bits, kind 1 entries of 21 bits over denominators 1..3.
constexpr int kOverflowMatrices = 1000;

const std::vector<MatrixRecord>& overflowMatrices(int kind) {
  static const std::vector<MatrixRecord> all[2] = {
      [] {
        std::mt19937 gen(31);
        std::uniform_int_distribution<int32_t> value(-2147483647, 2147483647);
        std::vector<MatrixRecord> out;
        for (int k = 0; k < kOverflowMatrices; ++k) {
          MatrixRecord m = linalg::blankRecord(0);
          m.rows = m.columns = kSize;
          for (int r = 1; r <= kSize; ++r)
            for (int c = 1; c <= kSize; ++c)
              m.num(r, c) = value(gen);
          out.push_back(m);
        }
        return out;
      }(),
      [] {
        std::mt19937 gen(21);
        std::uniform_int_distribution<int32_t> value(-(1 << 20), 1 << 20);
        std::uniform_int_distribution<int32_t> den(1, 3);
        std::vector<MatrixRecord> out;
        for (int k = 0; k < kOverflowMatrices; ++k) {
          MatrixRecord m = linalg::blankRecord(0);
          m.rows = m.columns = kSize;
          for (int r = 1; r <= kSize; ++r)
            for (int c = 1; c <= kSize; ++c) {
              m.num(r, c) = value(gen);
              m.den(r, c) = den(gen);
            }
          out.push_back(m);
        }
        return out;
      }(),
  };
  return all[kind];
}

// FLINT's whole rows of the overflow matrices, and its fraction-free LU.
class FlintWholeRows {
 public:
  explicit FlintWholeRows(int kind) {
    fmpq_mat_t q;
    fmpq_mat_init(q, kSize, kSize);
    for (const MatrixRecord& m : overflowMatrices(kind)) {
      linalg::bench::setFlintMatrix(q, m);
      fmpz_mat_struct a;
      fmpz_mat_init(&a, kSize, kSize);
      fmpq_mat_get_fmpz_mat_rowwise(&a, nullptr, q);
      all_.push_back(a);
    }
    fmpq_mat_clear(q);
    fmpz_mat_init(lu_, kSize, kSize);
    fmpz_init(den_);
  }
  ~FlintWholeRows() {
    for (fmpz_mat_struct& a : all_)
      fmpz_mat_clear(&a);
    fmpz_mat_clear(lu_);
    fmpz_clear(den_);
  }
  FlintWholeRows(const FlintWholeRows&) = delete;
  FlintWholeRows& operator=(const FlintWholeRows&) = delete;
  // The rank of matrix k by fmpz_mat_fflu; the last pivot stays in den().
  int fflu(size_t k) {
    slong perm[kSize];
    return static_cast<int>(fmpz_mat_fflu(lu_, den_, perm, &all_[k], 0));
  }

 private:
  std::vector<fmpz_mat_struct> all_;
  fmpz_mat_t lu_;
  fmpz_t den_;
};

FlintWholeRows& flintWholeRows(int kind) {
  static FlintWholeRows rows[2] = {FlintWholeRows(0), FlintWholeRows(1)};
  return rows[kind];
}

// The ways, each on matrix k. literalJudged is false when the 32-bit
// elimination cannot judge the matrix (it wrapped).
int exactWay(size_t k) {
  const linalg::ExactReduction e = linalg::exactReduction(matrices()[k]);
  benchmark::DoNotOptimize(e.factor);
  return e.rank;
}

bool literalJudged(size_t k) {
  MatrixRecord m = matrices()[k];
  orv::clearArithmeticWrapped();
  bool complete = true;
  benchmark::DoNotOptimize(linalg::silentRank(m, &complete));
  return complete && !orv::arithmeticWrapped();
}

int flintWay(size_t k) {
  return flint().rankAndDeterminant(k);
}

// Median over the matrices of the time of one, each timed over `repeat`
// runs so that the clock's own cost does not count.
template <class Way>
double medianNanoseconds(Way way) {
  constexpr int repeat = 20;
  std::vector<double> times;
  for (size_t k = 0; k < matrices().size(); ++k) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repeat; ++i)
      way(k);
    const auto end = std::chrono::steady_clock::now();
    times.push_back(std::chrono::duration<double, std::nano>(end - start).count() / repeat);
  }
  std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
  return times[times.size() / 2];
}

struct ExpertRow {
  const char* name;
  linalg::ExpertOutcome (*expert)(MatrixRecord&);
  // The task the expert gets: the matrix itself, or the matrix as a system.
  const char* task;
};

// How many of the matrices make `expert` stop because its numbers wrapped.
int expertStops(const ExpertRow& row) {
  int stops = 0;
  for (const MatrixRecord& m : matrices()) {
    linalg::testing::Workbench b(m);
    b.keys("<Enter*1500><Esc*4>");
    try {
      if (row.expert(*linalg::wb().draftCurrent) == linalg::ExpertOutcome::TooLarge) ++stops;
    } catch (const orv::ScriptEnded&) {
    }
  }
  return stops;
}

// Whether the rank and determinant checks call FLINT's rank and determinant
// of matrix k right.
bool checksJudgeRight(size_t k, int rank, const mpq_class& det) {
  MatrixRecord task = matrices()[k];
  task.setText(orv::toCp866("Найти ранг и определитель"));
  MatrixRecord answer = task;
  answer.setText(orv::toCp866("ранг = " + std::to_string(rank)));
  const bool rankRight =
      linalg::rankVerdict({task, std::span(&answer, 1)}) == linalg::kVerdictRight;
  answer.setText(orv::toCp866("определитель = " + det.get_str()));
  return rankRight &&
         linalg::determinantVerdict({task, std::span(&answer, 1)}) == linalg::kVerdictRight;
}

void survey() {
  int unjudgedLiteral = 0;
  int differFromFlint = 0;
  int notJudgedRight = 0;
  for (size_t k = 0; k < matrices().size(); ++k) {
    if (!literalJudged(k)) ++unjudgedLiteral;
    const linalg::ExactReduction e = linalg::exactReduction(matrices()[k]);
    const int rank = flint().rankAndDeterminant(k);
    const mpq_class det = flint().det();
    if (e.rank != rank || e.factor != det) ++differFromFlint;
    if (!checksJudgeRight(k, rank, det)) ++notJudgedRight;
  }
  orv::clearArithmeticWrapped();
  std::printf("%d random 6x6 matrices, entries -9..9\n", kMatrices);
  std::printf(
      "  median per matrix, rank + determinant: exact %.0f ns, 32-bit %.0f ns, FLINT %.0f ns\n",
      medianNanoseconds(exactWay), medianNanoseconds(literalJudged), medianNanoseconds(flintWay));
  std::printf("  exact results different from FLINT's: %d\n", differFromFlint);
  std::printf("  unjudged by the 32-bit elimination (it wrapped): %d\n", unjudgedLiteral);
  std::printf("  FLINT's rank and determinant not judged right by the checks: %d\n",
              notJudgedRight);
  // The overflow path against FLINT's rank and determinant of the same
  // rationals.
  int overflowDiffers = 0;
  fmpq_mat_t q;
  fmpq_mat_t work;
  fmpq_t det;
  fmpq_mat_init(q, kSize, kSize);
  fmpq_mat_init(work, kSize, kSize);
  fmpq_init(det);
  for (int kind = 0; kind < 2; ++kind)
    for (const MatrixRecord& m : overflowMatrices(kind)) {
      linalg::bench::setFlintMatrix(q, m);
      const int rank = static_cast<int>(fmpq_mat_rref(work, q));
      fmpq_mat_det(det, q);
      mpq_class theirs;
      fmpq_get_mpq(theirs.get_mpq_t(), det);
      const linalg::ExactReduction e = linalg::exactReduction(m);
      if (e.rank != rank || e.factor != theirs) ++overflowDiffers;
    }
  fmpq_mat_clear(q);
  fmpq_mat_clear(work);
  fmpq_clear(det);
  std::printf("%d matrices whose elimination leaves 64 bits: results different from FLINT's: %d\n",
              2 * kOverflowMatrices, overflowDiffers);
  const ExpertRow experts[] = {
      {"rank", linalg::rankExpert, "the matrix"},
      {"determinant", linalg::determinantExpert, "the matrix"},
      {"inverse", linalg::inverseExpert, "the matrix"},
      {"system", linalg::systemExpert, "the matrix as 6 equations in 5 unknowns"},
      {"orthogonalization", linalg::orthogonalExpert, "the 6 rows as vectors"},
  };
  std::printf("  experts that stop (numbers beyond 32 bits), run headless on the matrices:\n");
  for (const ExpertRow& row : experts) {
    const int stops = expertStops(row);
    std::printf("    %-18s %5d of %d (%.1f %%), task: %s\n", row.name, stops, kMatrices,
                100.0 * stops / kMatrices, row.task);
  }
  std::fflush(stdout);
}

template <class Way>
void timeWay(benchmark::State& state, Way way) {
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(way(k));
    if (++k == matrices().size()) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void ExactOverflow(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  size_t k = 0;
  for (auto _ : state) {
    const linalg::ExactReduction e = linalg::exactReduction(overflowMatrices(kind)[k]);
    benchmark::DoNotOptimize(e.factor);
    if (++k == kOverflowMatrices) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
void FlintFflu(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(flintWholeRows(kind).fflu(k));
    if (++k == kOverflowMatrices) k = 0;
  }
  state.SetItemsProcessed(state.iterations());
}

void Exact(benchmark::State& state) {
  timeWay(state, exactWay);
}
void Literal32(benchmark::State& state) {
  timeWay(state, literalJudged);
}
void Flint(benchmark::State& state) {
  timeWay(state, flintWay);
}
BENCHMARK(Exact);
BENCHMARK(Literal32);
BENCHMARK(Flint);
BENCHMARK(ExactOverflow)->Arg(0)->Arg(1);
BENCHMARK(FlintFflu)->Arg(0)->Arg(1);

}  // namespace

int main(int argc, char** argv) {
  return linalg::bench::mainWithSurvey(argc, argv, survey);
}
