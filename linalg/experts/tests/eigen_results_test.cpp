// The spectral experts' own results as answers: for random integer matrices
// A = P * J * P^-1 (P unimodular, up to 5x5, with repeated eigenvalues in
// one block and in several), what the polynomial, Jordan-form and
// eigenvector experts leave, copied into the fair copy as a student would,
// passes the check of its kind; the same result with one entry changed
// fails.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "linalg/matrix/exact_integers.h"

#include "linalg/checks/verdict.h"
#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/matrix/exact_matrix.h"
#include "linalg/matrix/polynomial.h"

namespace linalg::testing {
namespace {

using IntMatrix = std::vector<std::vector<int64_t>>;

IntMatrix product(const IntMatrix& a, const IntMatrix& b) {
  const size_t n = a.size();
  IntMatrix out(n, std::vector<int64_t>(n, 0));
  for (size_t i = 0; i < n; ++i)
    for (size_t k = 0; k < n; ++k)
      for (size_t j = 0; j < n; ++j)
        out[i][j] += a[i][k] * b[k][j];
  return out;
}

// A task of the form P * J * P^-1 and the Jordan form J it was built from.
struct SpectralTask {
  MatrixRecord a;
  bool scalar;  // A = xE: every vector is an eigenvector
};

SpectralTask randomTask(std::mt19937& gen, size_t n) {
  std::uniform_int_distribution<int> value(-2, 3);
  std::uniform_int_distribution<int> blockSize(1, 3);
  // J: blocks of random sizes, the values drawn from a small set so that
  // they repeat, in one block or in several.
  IntMatrix j(n, std::vector<int64_t>(n, 0));
  std::vector<int> values;
  for (size_t d = 0; d < n;) {
    const size_t size = std::min<size_t>(static_cast<size_t>(blockSize(gen)), n - d);
    const int x = value(gen);
    for (size_t i = 0; i < size; ++i) {
      j[d + i][d + i] = x;
      if (i + 1 < size) j[d + i][d + i + 1] = 1;
      values.push_back(x);
    }
    d += size;
  }
  // P as a few row additions of the identity, and P^-1 the same undone in
  // reverse order: both whole, with small entries.
  IntMatrix p(n, std::vector<int64_t>(n, 0));
  IntMatrix inverse = p;
  for (size_t i = 0; i < n; ++i)
    p[i][i] = inverse[i][i] = 1;
  std::uniform_int_distribution<size_t> row(0, n - 1);
  const int factors[] = {-1, 1, 2};
  std::uniform_int_distribution<size_t> factor(0, 2);
  for (size_t step = 0; step < 2 * n && n > 1; ++step) {
    const size_t to = row(gen);
    const size_t from = (to + 1 + row(gen) % (n - 1)) % n;
    const int k = factors[factor(gen)];
    // row to += k * row from, on P; on P^-1 the column from -= k * column to.
    for (size_t c = 0; c < n; ++c)
      p[to][c] += k * p[from][c];
    for (size_t r = 0; r < n; ++r)
      inverse[r][from] -= k * inverse[r][to];
  }
  const IntMatrix a = product(product(p, j), inverse);
  Cells cells(n);
  for (size_t r = 0; r < n; ++r)
    for (size_t c = 0; c < n; ++c)
      cells[r].push_back(F(static_cast<int32_t>(a[r][c])));
  bool scalar = true;
  for (size_t r = 0; r < n; ++r)
    for (size_t c = 0; c < n; ++c)
      scalar = scalar && j[r][c] == (r == c ? values[0] : 0);
  return {matrixOf(cells), scalar};
}

// What an expert leaves as draftCurrent when run to its end on the task.
MatrixRecord expertResult(ExpertOutcome (*expert)(MatrixRecord&), const MatrixRecord& task) {
  ExpertBench b;
  b.setDraft({task});
  EXPECT_TRUE(b.run(expert, "<Enter*20000>"));
  return *wb().draftCurrent;
}

// The verdict of `answer` in a fair copy holding the polynomial line first.
int verdictOf(VerdictFunction verdict, const MatrixRecord& task, const MatrixRecord& polynomial,
              const MatrixRecord& answer) {
  const std::vector<MatrixRecord> fair = {task, polynomial, answer};
  return verdict({fair.front(), fair});
}

// The eigenvector answer with one component changed so that it is no
// eigenvector: in the line, or in the vector matrix for an answer that
// names its columns.
MatrixRecord changedVectors(MatrixRecord answer) {
  const std::string line(answer.text());
  const size_t open = line.find_first_of("{[");
  if (open == std::string::npos) return answer;
  if (line[open] == '[') {
    setCell(answer, 1, 1, cellValue(answer, 1, 1) + F(1));
    return answer;
  }
  const size_t end = line.find_first_of(",}", open);
  exact::BigRational component(line.substr(open + 1, end - open - 1));
  component.canonicalize();
  answer.setText(line.substr(0, open + 1) + exact::BigRational(component + 1).get_str() +
                 line.substr(end));
  return answer;
}

TEST(SpectralAnswers, TheExpertsOwnResultsPassAndOneChangedEntryFails) {
  std::mt19937 gen(24);
  int columnForms = 0;
  int stopped = 0;
  for (size_t n = 1; n <= 5; ++n) {
    for (int round = 0; round < (n < 5 ? 12 : 60); ++round) {
      const SpectralTask t = randomTask(gen, n);
      const std::string what = cellsText(t.a);
      const MatrixRecord polynomial = expertResult(charpolyExpert, t.a);
      // An expert whose 32-bit fractions overflow stops with its notice
      // and leaves no result to judge.
      if (polynomial.text().rfind("F(x)=", 0) != 0) {
        ++stopped;
        continue;
      }
      const std::vector<MatrixRecord> alone = {t.a, polynomial};
      EXPECT_EQ(charpolyVerdict({alone.front(), alone}), kVerdictRight) << what;
      if (polynomial.text().size() < static_cast<size_t>(kTextLineMax) - 2) {
        MatrixRecord wrong = polynomial;
        wrong.setText(std::string(polynomial.text()) + "+1");
        const std::vector<MatrixRecord> changed = {t.a, wrong};
        EXPECT_EQ(charpolyVerdict({changed.front(), changed}), 6) << what;
      }

      const MatrixRecord form = expertResult(jordanExpert, t.a);
      EXPECT_EQ(textOf(form), "Вот и жорданова форма.") << what;
      EXPECT_EQ(verdictOf(jordanVerdict, t.a, polynomial, form), kVerdictRight) << what;
      MatrixRecord wrongForm = form;
      setCell(wrongForm, 1, 1, cellValue(form, 1, 1) + F(1));
      EXPECT_EQ(verdictOf(jordanVerdict, t.a, polynomial, wrongForm), 2) << what;

      const MatrixRecord vectors = expertResult(eigenvectorExpert, t.a);
      EXPECT_EQ(verdictOf(eigenvectorVerdict, t.a, polynomial, vectors), kVerdictRight)
          << what << " " << textOf(vectors);
      if (vectors.text().find('[') != std::string_view::npos) ++columnForms;
      if (t.scalar) continue;
      // Adding 1 to the first component leaves an eigenvector only when the
      // first unit vector is one; then the changed vector makes the value's
      // vectors dependent or stays right, so only the other kind is judged.
      const MatrixRecord wrong = changedVectors(vectors);
      const int code = verdictOf(eigenvectorVerdict, t.a, polynomial, wrong);
      std::vector<RationalCell> e1(n, {0, 1});
      e1[0] = {1, 1};
      bool unitIsEigenvector = false;
      for (const exact::BigRational& x : rationalRoots(exactCharacteristicPolynomial(t.a)))
        unitIsEigenvector = unitIsEigenvector || exactIsEigenvector(t.a, x, e1);
      if (!unitIsEigenvector) {
        EXPECT_NE(code, kVerdictRight) << what << " " << textOf(wrong);
      }
    }
  }
  // Some of the 5x5 answers are too long for the vectors written out; few
  // tasks have numbers too large for the experts.
  EXPECT_GT(columnForms, 0);
  EXPECT_LT(stopped, 10);
}

}  // namespace
}  // namespace linalg::testing
