// The checks of the spectral tasks on 5x5 matrices (the largest the experts
// take), entries -9..9 with one fixed seed, side by side with FLINT doing the
// same mathematics in one run:
//
//   ReferencePolynomial   the task's |A - xE| alone      FLINT: fmpq_mat_charpoly, and
//                                                        fmpz_mat_charpoly alone on
//                                                        matrices built before
//   CharpolyCheck         a whole check of a right answer: the polynomial
//                         line read, the reference, the two compared
//                                                        FLINT: the reference and the
//                                                        comparison (the line read before)
//   PolynomialSearch      the search over a fair copy of four records, the
//                         right line last, and the roots of the polynomial
//   EigenvectorCheck      a whole check on an upper triangular task (five
//                         rational eigenvalues): the search, the
//                         eigenspaces' dimensions, the vector tested
//   JordanCheck           a whole check on an upper triangular task: the
//                         search, the ranks of the powers, the form
//                         compared with the answer
//
// FLINT's side reads nothing: the lines are read before its timed loop, so
// its figures are the mathematics alone. Before the timed rows the program
// cross-checks the exact results against FLINT's on random matrices of
// every size, with fractions and with entries of 31 bits, and prints how
// many differ. A whole check must stay well under 1 ms: the student waits
// for it.
#include <benchmark/benchmark.h>
#include <flint/fmpq.h>
#include <flint/fmpq_mat.h>
#include <flint/fmpq_poly.h>
#include <flint/fmpz_mat.h>
#include <flint/fmpz_poly.h>

#include <cstdio>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "bench/linalg_bench.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"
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

// The eigenvector answer of a triangular task: the first unit vector for
// the first diagonal entry.
MatrixRecord eigenvectorAnswerFor(const MatrixRecord& task) {
  MatrixRecord answer = linalg::blankRecord(0);
  answer.setText("S=" + std::to_string(task.num(1, 1)) + ":{1,0,0,0,0}.");
  return answer;
}

// A fair copy: the task, two records without a polynomial, the right line,
// the answer.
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

std::vector<std::unique_ptr<FairCopy>> fairCopies(const std::vector<MatrixRecord>& all,
                                                  MatrixRecord (*last)(const MatrixRecord&)) {
  std::vector<std::unique_ptr<FairCopy>> out;
  for (const MatrixRecord& t : all)
    out.push_back(std::make_unique<FairCopy>(t, last(t)));
  return out;
}

MatrixRecord blankAnswer(const MatrixRecord&) {
  return linalg::blankRecord(0);
}
MatrixRecord sameAnswer(const MatrixRecord& t) {
  return t;
}

// --- FLINT doing the same mathematics --------------------------------------------------------
// A square record as FLINT's rationals (a zero denominator read as 1).
class FlintMatrix {
 public:
  FlintMatrix(slong rows, slong columns) { fmpq_mat_init(m_, rows, columns); }
  explicit FlintMatrix(const MatrixRecord& a) : FlintMatrix(a.rows, a.columns) {
    linalg::bench::setFlintMatrix(m_, a);
  }
  FlintMatrix(const FlintMatrix& o) : FlintMatrix(o.rows(), o.columns()) { fmpq_mat_set(m_, o.m_); }
  FlintMatrix& operator=(const FlintMatrix& o) {
    fmpq_mat_set(m_, o.m_);
    return *this;
  }
  ~FlintMatrix() { fmpq_mat_clear(m_); }
  fmpq_mat_struct* get() { return m_; }
  const fmpq_mat_struct* get() const { return m_; }
  slong rows() const { return fmpq_mat_nrows(m_); }
  slong columns() const { return fmpq_mat_ncols(m_); }

 private:
  fmpq_mat_t m_;
};

class FlintPoly {
 public:
  FlintPoly() { fmpq_poly_init(p_); }
  ~FlintPoly() { fmpq_poly_clear(p_); }
  FlintPoly(const FlintPoly&) = delete;
  FlintPoly& operator=(const FlintPoly&) = delete;
  fmpq_poly_struct* get() { return p_; }

 private:
  fmpq_poly_t p_;
};

// The rank, by FLINT's fraction-free rank of the rows made whole.
slong flintRank(const FlintMatrix& a) {
  fmpz_mat_t whole;
  fmpz_mat_init(whole, a.rows(), a.columns());
  fmpq_mat_get_fmpz_mat_rowwise(whole, nullptr, a.get());
  const slong rank = fmpz_mat_rank(whole);
  fmpz_mat_clear(whole);
  return rank;
}

mpq_class toMpq(const fmpq_t x) {
  mpq_class q;
  fmpq_get_mpq(q.get_mpq_t(), x);
  return q;
}

// The student's line read before: its terms and degree.
struct ReadLine {
  std::vector<linalg::PolynomialTerm> terms;
  int degree = 0;
};
ReadLine readLine(const MatrixRecord& r) {
  ReadLine out;
  linalg::readPolynomial(linalg::polynomialText(r.text()), out.terms, out.degree);
  return out;
}

// The lines of the expert's answers to `all`, read.
std::vector<ReadLine> readLines(const std::vector<MatrixRecord>& all) {
  std::vector<ReadLine> out;
  for (const MatrixRecord& t : all)
    out.push_back(readLine(answerFor(t)));
  return out;
}

// Whether the student's polynomial is the task's up to a factor, as the
// check compares; `reference` is left the task's polynomial, made monic.
bool flintPolynomialRight(const FlintMatrix& a, const ReadLine& line, FlintPoly& reference) {
  fmpq_mat_charpoly(reference.get(), a.get());
  FlintPoly student;
  fmpq_t c;
  fmpq_init(c);
  for (const linalg::PolynomialTerm& t : line.terms) {
    fmpq_poly_get_coeff_fmpq(c, student.get(), t.power);
    fmpq_t term;
    fmpq_init(term);
    fmpq_set_si(term, t.num, static_cast<ulong>(t.den < 0 ? -t.den : t.den));
    if (t.den < 0) fmpq_neg(term, term);
    fmpq_add(c, c, term);
    fmpq_poly_set_coeff_fmpq(student.get(), t.power, c);
    fmpq_clear(term);
  }
  fmpq_clear(c);
  if (fmpq_poly_degree(student.get()) != fmpq_poly_degree(reference.get())) return false;
  fmpq_poly_make_monic(student.get(), student.get());
  return fmpq_poly_equal(student.get(), reference.get()) != 0;
}

// The listed candidates of the monic reference that are roots.
std::vector<mpq_class> flintRoots(FlintPoly& p) {
  std::vector<mpq_class> roots;
  slong low = 0;
  fmpq_t c;
  fmpq_init(c);
  fmpq_poly_get_coeff_fmpq(c, p.get(), low);
  while (fmpq_is_zero(c)) {
    fmpq_poly_get_coeff_fmpq(c, p.get(), ++low);
  }
  if (low > 0) roots.push_back(0);
  const mpq_class last = toMpq(c);
  fmpq_t x;
  fmpq_t value;
  fmpq_init(x);
  fmpq_init(value);
  for (const linalg::Candidate& k :
       linalg::listedCandidates(last.get_num().get_si(), last.get_den().get_si())) {
    fmpq_set_si(x, k.num, static_cast<ulong>(k.den));
    fmpq_poly_evaluate_fmpq(value, p.get(), x);
    if (fmpq_is_zero(value)) roots.push_back(toMpq(x));
  }
  fmpq_clear(x);
  fmpq_clear(value);
  fmpq_clear(c);
  return roots;
}

FlintMatrix shifted(const FlintMatrix& a, const mpq_class& x) {
  FlintMatrix m = a;
  fmpq_t v;
  fmpq_init(v);
  fmpq_set_mpq(v, x.get_mpq_t());
  for (slong i = 0; i < m.rows(); ++i)
    fmpq_sub(fmpq_mat_entry(m.get(), i, i), fmpq_mat_entry(m.get(), i, i), v);
  fmpq_clear(v);
  return m;
}

// The ranks of the powers of a - xE as the Jordan-form check takes them.
std::vector<int> flintPowerRanks(const FlintMatrix& a, const mpq_class& x) {
  const int n = static_cast<int>(a.rows());
  const FlintMatrix m1 = shifted(a, x);
  std::vector<int> r{n, static_cast<int>(flintRank(m1))};
  if (r[1] == n) return r;
  FlintMatrix power = m1;
  FlintMatrix next(n, n);
  while (r.size() < 3 || r[r.size() - 1] != r[r.size() - 2]) {
    fmpq_mat_mul(next.get(), power.get(), m1.get());
    power = next;
    r.push_back(static_cast<int>(flintRank(power)));
  }
  return r;
}

int flintCharpolyCheck(const MatrixRecord& task, const ReadLine& line) {
  FlintPoly reference;
  return flintPolynomialRight(FlintMatrix(task), line, reference) ? 0 : 6;
}

// The search's roots, the eigenspaces' dimensions, the vector (the first
// unit vector for the value a(1,1)) tested and the vectors ranked.
int flintEigenvectorCheck(const MatrixRecord& task, const ReadLine& line) {
  const FlintMatrix a(task);
  FlintPoly reference;
  if (!flintPolynomialRight(a, line, reference)) return 106;
  const slong n = a.rows();
  slong expected = 0;
  for (const mpq_class& x : flintRoots(reference))
    expected += n - flintRank(shifted(a, x));
  FlintMatrix w(n, 1);
  fmpq_set_si(fmpq_mat_entry(w.get(), 0, 0), 1, 1);
  FlintMatrix aw(n, 1);
  fmpq_mat_mul(aw.get(), a.get(), w.get());
  fmpq_t value;
  fmpq_init(value);
  fmpq_set_si(value, task.num(1, 1), 1);
  fmpq_mat_scalar_mul_fmpq(w.get(), w.get(), value);
  fmpq_clear(value);
  if (!fmpq_mat_equal(aw.get(), w.get())) return 2;
  FlintMatrix vectors(1, n);
  fmpq_set_si(fmpq_mat_entry(vectors.get(), 0, 0), 1, 1);
  return flintRank(vectors) == expected ? 0 : 1;
}

// The search's roots, the ranks of the powers, the blocks, and each row of
// the form found among the answer's (the task itself here).
int flintJordanCheck(const MatrixRecord& task, const ReadLine& line, const FlintMatrix& answer) {
  const FlintMatrix a(task);
  FlintPoly reference;
  if (!flintPolynomialRight(a, line, reference)) return 106;
  std::vector<std::pair<mpq_class, slong>> blocks;
  for (const mpq_class& x : flintRoots(reference)) {
    const std::vector<int> r = flintPowerRanks(a, x);
    for (size_t s = 1; s + 1 < r.size(); ++s)
      for (int k = 0; k < r[s - 1] - 2 * r[s] + r[s + 1]; ++k)
        blocks.push_back({x, static_cast<slong>(s)});
  }
  slong size = 0;
  for (const auto& b : blocks)
    size += b.second;
  if (size != answer.rows()) return 1;
  FlintMatrix j(size, size);
  slong d = 0;
  for (const auto& [x, s] : blocks) {
    for (slong i = 0; i < s; ++i) {
      fmpq_set_mpq(fmpq_mat_entry(j.get(), d + i, d + i), x.get_mpq_t());
      if (i + 1 < s) fmpq_one(fmpq_mat_entry(j.get(), d + i, d + i + 1));
    }
    d += s;
  }
  for (slong row = 0; row < size; ++row) {
    bool found = false;
    for (slong r = 0; r < answer.rows() && !found; ++r) {
      found = true;
      for (slong c = 0; c < size && found; ++c)
        found = fmpq_equal(fmpq_mat_entry(j.get(), row, c), fmpq_mat_entry(answer.get(), r, c));
    }
    if (!found) return 2;
  }
  return 0;
}

// --- the cross-check ----------------------------------------------------------------------
MatrixRecord randomRecord(std::mt19937& gen, int n, int32_t high, int32_t maxDen,
                          bool upperTriangular) {
  std::uniform_int_distribution<int32_t> value(-high, high);
  std::uniform_int_distribution<int32_t> den(1, maxDen);
  MatrixRecord m = linalg::blankRecord(0);
  m.rows = m.columns = static_cast<int16_t>(n);
  for (int r = 1; r <= n; ++r)
    for (int c = upperTriangular ? r : 1; c <= n; ++c) {
      m.num(r, c) = value(gen);
      m.den(r, c) = den(gen);
    }
  return m;
}

void survey() {
  std::mt19937 gen(20270102);
  int matrices = 0;
  int polynomialsDiffer = 0;
  int ranksDiffer = 0;
  struct Kind {
    int32_t high;
    int32_t maxDen;
  };
  for (const Kind kind :
       {Kind{9, 1}, Kind{9, 4}, Kind{2147483647, 1}, Kind{2147483647, 2147483647}})
    for (int n = 1; n <= linalg::kMaxSize; ++n)
      for (int k = 0; k < 200; ++k) {
        ++matrices;
        const MatrixRecord m = randomRecord(gen, n, kind.high, kind.maxDen, k % 2 == 1);
        const FlintMatrix a(m);
        FlintPoly p;
        fmpq_mat_charpoly(p.get(), a.get());
        // FLINT's |xE - A| is (-1)^n times the checks' |A - xE|.
        const std::vector<mpq_class> ours = linalg::exactCharacteristicPolynomial(m);
        fmpq_t c;
        fmpq_init(c);
        for (int power = 0; power <= n; ++power) {
          fmpq_poly_get_coeff_fmpq(c, p.get(), power);
          const mpq_class theirs = n % 2 == 0 ? toMpq(c) : mpq_class(-toMpq(c));
          if (ours[static_cast<size_t>(power)] != theirs) {
            ++polynomialsDiffer;
            break;
          }
        }
        fmpq_clear(c);
        // The diagonal entries are eigenvalues of the triangular ones.
        const mpq_class x = linalg::exactValue(m.num(1, 1), m.den(1, 1));
        const std::vector<int> theirRanks = flintPowerRanks(a, x);
        if (linalg::exactPowerRanks(m, x) != theirRanks ||
            linalg::exactEigenspaceDimension(m, x) != n - theirRanks[1])
          ++ranksDiffer;
      }
  // The timed checks give FLINT's verdicts.
  int verdictsDiffer = 0;
  const auto eigen = fairCopies(triangularTasks(), eigenvectorAnswerFor);
  const auto jordan = fairCopies(triangularTasks(), sameAnswer);
  for (size_t k = 0; k < kMatrices; ++k) {
    const MatrixRecord& t = triangularTasks()[k];
    const ReadLine line = readLine(answerFor(t));
    const MatrixRecord answer = answerFor(tasks()[k]);
    if (linalg::charpolyVerdict({tasks()[k], std::span(&answer, 1)}) !=
            flintCharpolyCheck(tasks()[k], readLine(answerFor(tasks()[k]))) ||
        linalg::eigenvectorVerdict(eigen[k]->checked()) != flintEigenvectorCheck(t, line) ||
        linalg::jordanVerdict(jordan[k]->checked()) != flintJordanCheck(t, line, FlintMatrix(t)))
      ++verdictsDiffer;
  }
  std::printf("%d random matrices of sizes 1..6, whole and fractional, entries up to 9 and 2^31:\n",
              matrices);
  std::printf("  characteristic polynomials different from FLINT's: %d\n", polynomialsDiffer);
  std::printf("  eigenspace dimensions or ranks of powers different from FLINT's: %d\n",
              ranksDiffer);
  std::printf("  timed tasks whose verdicts differ from FLINT's: %d of %d\n", verdictsDiffer,
              kMatrices);
  std::fflush(stdout);
}

// --- the timed rows ---------------------------------------------------------------------------
void BM_ReferencePolynomial(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(linalg::exactCharacteristicPolynomial(tasks()[i++ % kMatrices]));
  }
}
BENCHMARK(BM_ReferencePolynomial)->Unit(benchmark::kMicrosecond);

void BM_ReferencePolynomialFlint(benchmark::State& state) {
  size_t i = 0;
  FlintPoly p;
  for (auto _ : state) {
    fmpq_mat_charpoly(p.get(), FlintMatrix(tasks()[i++ % kMatrices]).get());
    benchmark::DoNotOptimize(p.get());
  }
}
BENCHMARK(BM_ReferencePolynomialFlint)->Unit(benchmark::kMicrosecond);

// FLINT's kernel alone: fmpz_mat_charpoly on the (whole) tasks built
// beforehand.
void BM_ReferencePolynomialFlintKernel(benchmark::State& state) {
  std::vector<fmpz_mat_struct> whole(kMatrices);
  for (size_t k = 0; k < kMatrices; ++k) {
    fmpz_mat_init(&whole[k], kSize, kSize);
    for (int r = 0; r < kSize; ++r)
      for (int c = 0; c < kSize; ++c)
        fmpz_set_si(fmpz_mat_entry(&whole[k], r, c), tasks()[k].num(r + 1, c + 1));
  }
  fmpz_poly_t p;
  fmpz_poly_init(p);
  size_t i = 0;
  for (auto _ : state) {
    fmpz_mat_charpoly(p, &whole[i++ % kMatrices]);
    benchmark::DoNotOptimize(p);
  }
  fmpz_poly_clear(p);
  for (fmpz_mat_struct& m : whole)
    fmpz_mat_clear(&m);
}
BENCHMARK(BM_ReferencePolynomialFlintKernel)->Unit(benchmark::kMicrosecond);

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

void BM_CharpolyCheckFlint(benchmark::State& state) {
  const std::vector<ReadLine> lines = readLines(tasks());
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ % kMatrices;
    if (flintCharpolyCheck(tasks()[k], lines[k]) != 0)
      state.SkipWithError("FLINT judged the expert's polynomial wrong");
  }
}
BENCHMARK(BM_CharpolyCheckFlint)->Unit(benchmark::kMicrosecond);

void BM_PolynomialSearch(benchmark::State& state) {
  const auto fair = fairCopies(tasks(), blankAnswer);
  std::vector<mpq_class> roots;
  size_t i = 0;
  for (auto _ : state) {
    if (linalg::polynomialSearch(fair[i++ % kMatrices]->checked(), roots) != linalg::kVerdictRight)
      state.SkipWithError("the expert's polynomial was not found");
  }
}
BENCHMARK(BM_PolynomialSearch)->Unit(benchmark::kMicrosecond);

void BM_EigenvectorCheck(benchmark::State& state) {
  const auto fair = fairCopies(triangularTasks(), eigenvectorAnswerFor);
  size_t i = 0;
  for (auto _ : state) {
    const FairCopy& f = *fair[i++ % kMatrices];
    benchmark::DoNotOptimize(linalg::eigenvectorVerdict(f.checked()));
  }
}
BENCHMARK(BM_EigenvectorCheck)->Unit(benchmark::kMicrosecond);

void BM_EigenvectorCheckFlint(benchmark::State& state) {
  const std::vector<ReadLine> lines = readLines(triangularTasks());
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ % kMatrices;
    benchmark::DoNotOptimize(flintEigenvectorCheck(triangularTasks()[k], lines[k]));
  }
}
BENCHMARK(BM_EigenvectorCheckFlint)->Unit(benchmark::kMicrosecond);

void BM_JordanCheck(benchmark::State& state) {
  const auto fair = fairCopies(triangularTasks(), sameAnswer);
  size_t i = 0;
  for (auto _ : state) {
    const FairCopy& f = *fair[i++ % kMatrices];
    benchmark::DoNotOptimize(linalg::jordanVerdict(f.checked()));
  }
}
BENCHMARK(BM_JordanCheck)->Unit(benchmark::kMicrosecond);

void BM_JordanCheckFlint(benchmark::State& state) {
  const std::vector<ReadLine> lines = readLines(triangularTasks());
  std::vector<std::unique_ptr<FlintMatrix>> answers;
  for (const MatrixRecord& t : triangularTasks())
    answers.push_back(std::make_unique<FlintMatrix>(t));
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ % kMatrices;
    benchmark::DoNotOptimize(flintJordanCheck(triangularTasks()[k], lines[k], *answers[k]));
  }
}
BENCHMARK(BM_JordanCheckFlint)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return linalg::bench::mainWithSurvey(argc, argv, survey);
}
