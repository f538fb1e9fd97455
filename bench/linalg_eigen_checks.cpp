// The checks of the spectral tasks on 5x5 matrices (the largest the experts
// take), entries -9..9 with one fixed seed: the reference polynomial of a
// task alone, a whole characteristic-polynomial check of a right answer, the
// polynomial search over a fair copy of four records with the right line
// last, and whole eigenvector and Jordan-form checks on upper triangular
// tasks (five rational eigenvalues each, so that the roots are found and the
// eigenspaces and the powers ranked).
// A whole check must stay well under 1 ms: the student waits for it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/polynomial.h"
#include "linalg/testing/records.h"

namespace {

using linalg::MatrixRecord;

constexpr int kMatrices = 64;
constexpr int kSize = 5;

const std::vector<MatrixRecord>& tasks() {
  static const std::vector<MatrixRecord> all = linalg::testing::randomMatrices(kMatrices, kSize);
  return all;
}

// Upper triangular tasks: five rational eigenvalues each.
const std::vector<MatrixRecord>& triangularTasks() {
  static const std::vector<MatrixRecord> all =
      linalg::testing::randomMatrices(kMatrices, kSize, true);
  return all;
}

// The answer the expert leaves: "F(x)=-x^5..." from the exact coefficients.
MatrixRecord answerFor(const MatrixRecord& task) {
  const std::vector<mpq_class> p = linalg::exactCharacteristicPolynomial(task);
  std::string line = "F(x)=-x^5";
  for (int k = kSize - 1; k >= 0; --k) {
    const mpq_class& a = p[static_cast<size_t>(k)];
    if (a == 0) continue;
    if (a > 0) line += "+";
    line += a.get_str();
    if (k == 1) line += "x";
    if (k >= 2) line += "x^" + std::to_string(k);
  }
  MatrixRecord answer = linalg::blankRecord(0);
  answer.rows = answer.columns = 1;
  answer.setText(line);
  return answer;
}

void BM_ReferencePolynomial(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(linalg::exactCharacteristicPolynomial(tasks()[i++ % kMatrices]));
  }
}
BENCHMARK(BM_ReferencePolynomial)->Unit(benchmark::kMicrosecond);

void BM_CharpolyCheck(benchmark::State& state) {
  std::vector<MatrixRecord> answers;
  for (const MatrixRecord& t : tasks())
    answers.push_back(answerFor(t));
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ % kMatrices;
    if (linalg::charpolyVerdict({tasks()[k], std::span(&answers[k], 1)}) != linalg::kVerdictRight)
      state.SkipWithError("the expert's polynomial was judged wrong");
  }
}
BENCHMARK(BM_CharpolyCheck)->Unit(benchmark::kMicrosecond);

// A fair copy: the task, two records without a polynomial, the right line.
struct FairCopy {
  std::vector<MatrixRecord> records;
  explicit FairCopy(const MatrixRecord& task, const MatrixRecord& last) : records(5) {
    records[0] = task;
    records[1] = linalg::blankRecord(0);
    records[2] = linalg::blankRecord(0);
    records[3] = answerFor(task);
    records[4] = last;
  }
  linalg::AnswerRecords checked() const { return {records[0], records}; }
  FairCopy(const FairCopy&) = delete;
  FairCopy& operator=(const FairCopy&) = delete;
};

void BM_PolynomialSearch(benchmark::State& state) {
  std::vector<std::unique_ptr<FairCopy>> fair;
  for (const MatrixRecord& t : tasks())
    fair.push_back(std::make_unique<FairCopy>(t, linalg::blankRecord(0)));
  std::vector<mpq_class> roots;
  size_t i = 0;
  for (auto _ : state) {
    if (linalg::polynomialSearch(fair[i++ % kMatrices]->checked(), roots) != linalg::kVerdictRight)
      state.SkipWithError("the expert's polynomial was not found");
  }
}
BENCHMARK(BM_PolynomialSearch)->Unit(benchmark::kMicrosecond);

void BM_EigenvectorCheck(benchmark::State& state) {
  std::vector<std::unique_ptr<FairCopy>> fair;
  for (const MatrixRecord& t : triangularTasks()) {
    MatrixRecord answer = linalg::blankRecord(0);
    answer.setText("S=" + std::to_string(t.num(1, 1)) + ":{1,0,0,0,0}.");
    fair.push_back(std::make_unique<FairCopy>(t, answer));
  }
  size_t i = 0;
  for (auto _ : state) {
    const FairCopy& f = *fair[i++ % kMatrices];
    benchmark::DoNotOptimize(linalg::eigenvectorVerdict(f.checked()));
  }
}
BENCHMARK(BM_EigenvectorCheck)->Unit(benchmark::kMicrosecond);

void BM_JordanCheck(benchmark::State& state) {
  std::vector<std::unique_ptr<FairCopy>> fair;
  for (const MatrixRecord& t : triangularTasks())
    fair.push_back(std::make_unique<FairCopy>(t, t));
  size_t i = 0;
  for (auto _ : state) {
    const FairCopy& f = *fair[i++ % kMatrices];
    benchmark::DoNotOptimize(linalg::jordanVerdict(f.checked()));
  }
}
BENCHMARK(BM_JordanCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
