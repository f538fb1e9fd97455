// The task generator: its random numbers, the bounds of the certification,
// every kind over many seeds (certified, within bounds, accepted by the
// checks and right by a calculation of its own, distinct, reproducible), and
// the certification refusing tasks that the experts cannot show nicely.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/checks/answer_checks.h"
#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/matrix/polynomial.h"
#include "tools/generate/certification.h"
#include "tools/generate/class_tasks.h"
#include "tools/generate/task_kinds.h"

namespace tools::generate {
namespace {

using linalg::MatrixRecord;
using linalg::testing::Q;
using linalg::testing::QMatrix;
using linalg::testing::qOf;
using namespace orv::literals;

// SplitMix64 as published: the same words on every machine.
TEST(Prng, GivesTheSplitMixWords) {
  Prng rng(0);
  EXPECT_EQ(rng.next(), 0xE220A8397B1DCDAFu);
  EXPECT_EQ(rng.next(), 0x6E789E6AA1B965F4u);
  EXPECT_EQ(rng.next(), 0x06C45D188009454Fu);
}

TEST(Prng, BetweenStaysInItsRangeAndReachesBothEnds) {
  struct Case {
    int lo, hi;
  };
  for (const Case c : {Case{-3, 3}, Case{0, 0}, Case{1, 6}, Case{-2147483647 - 1, 2147483647}}) {
    Prng rng(99);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
      const int v = rng.between(c.lo, c.hi);
      ASSERT_GE(v, c.lo);
      ASSERT_LE(v, c.hi);
      low = low || v == c.lo;
      high = high || v == c.hi;
    }
    if (static_cast<long long>(c.hi) - c.lo < 100) {
      EXPECT_TRUE(low && high) << c.lo << ".." << c.hi;
    }
  }
}

MatrixRecord cells(std::initializer_list<std::pair<int, int>> row, int width = 8) {
  MatrixRecord m = linalg::blankRecord(0);
  m.rows = 1;
  m.columns = static_cast<std::int16_t>(row.size());
  m.cellWidth = static_cast<std::int16_t>(width);
  int c = 1;
  for (const auto& [n, d] : row) {
    m.num(1, c) = n;
    m.den(1, c) = d;
    ++c;
  }
  return m;
}

// A number fits its cell with a blank to spare; the bound is on the lowest
// terms.
TEST(Certification, JudgesCellsByWidthAndBound) {
  struct Case {
    const char* name;
    MatrixRecord m;
    std::int64_t bound;
    Refusal expected;
  };
  const Case cases[] = {
      {"small fractions", cells({{-99, 98}, {0, 0}, {5, -7}}), 99, Refusal::None},
      {"numerator over the bound", cells({{100, 1}}), 99, Refusal::TooLarge},
      {"denominator over the bound", cells({{1, -100}}), 99, Refusal::TooLarge},
      {"the lowest terms count", cells({{200, 2}, {-300, -3}}), 99, Refusal::TooLarge},
      {"reduced under the bound", cells({{198, 2}}), 99, Refusal::None},
      {"seven characters fit eight", cells({{-123456, 1}}), 1000000, Refusal::None},
      {"eight characters do not", cells({{-1234567, 1}}), kLargestLimit * 10, Refusal::TooWide},
      {"a fraction too wide", cells({{-9999, 999}}), 10000, Refusal::TooWide},
      {"a narrower window", cells({{-1, 3}}, 5), 99, Refusal::None},
      {"too wide for it", cells({{-10, 37}}, 5), 99, Refusal::TooWide},
      {"the smallest 32-bit number", cells({{-2147483647 - 1, 1}}), kLargestLimit,
       Refusal::TooLarge},
  };
  for (const Case& c : cases)
    EXPECT_EQ(judgeCells(c.m, c.bound), c.expected) << c.name;
}

Shape shapeFor(const TaskKind& kind, int n) {
  return kind.sizes == SizeMeaning::System ? Shape{n, n + 1} : Shape{n, n};
}

Q valueOf(std::string_view digits) {
  const std::size_t slash = digits.find('/');
  if (slash == std::string_view::npos) return Q(std::stoll(std::string(digits)));
  return Q(std::stoll(std::string(digits.substr(0, slash))),
           std::stoll(std::string(digits.substr(slash + 1))));
}

Q dot(const std::vector<Q>& a, const std::vector<Q>& b) {
  Q sum;
  for (std::size_t i = 0; i < a.size(); ++i)
    sum = sum + a[i] * b[i];
  return sum;
}

// The result of the expert, checked against the task by a calculation of
// this test's own, for the kinds where one is short.
void expectRightByOwnCalculation(const TaskKind& kind, const MatrixRecord& task,
                                 const MatrixRecord& answer) {
  const QMatrix a = qOf(task);
  const std::string name(kind.name);
  const std::string line = orv::fromCp866(answer.text());
  if (name == "rank") {
    EXPECT_EQ(std::to_string(linalg::testing::rankOf(a)), linalg::keepOnly(answer.text(), ""));
  } else if (name == "determinant") {
    // The value after the last "=", before a reason after a comma.
    std::string value = line.substr(line.rfind('=') + 1);
    value = value.substr(0, value.find(','));
    EXPECT_EQ(valueOf(value), linalg::testing::determinantOf(a)) << line;
  } else if (name == "inverse") {
    EXPECT_EQ(linalg::testing::product(a, qOf(answer)), linalg::testing::identity(a.size()));
  } else if (name == "system" || name == "system-free") {
    // Column 1 solves the system; every further column solves it without
    // its right-hand side.
    const QMatrix x = qOf(answer);
    const std::size_t unknowns = a[0].size() - 1;
    for (std::size_t col = 0; col < x[0].size(); ++col)
      for (const std::vector<Q>& equation : a) {
        Q sum;
        for (std::size_t j = 0; j < unknowns; ++j)
          sum = sum + equation[j] * x[j][col];
        EXPECT_EQ(sum, col == 0 ? equation[unknowns] : Q(0)) << "column " << col;
      }
    EXPECT_EQ(x[0].size(), name == "system" ? 1u : unknowns + 1 - linalg::testing::rankOf(a) + 0);
  } else if (name == "system-inconsistent") {
    QMatrix coefficients = a;
    for (std::vector<Q>& row : coefficients)
      row.pop_back();
    EXPECT_LT(linalg::testing::rankOf(coefficients), linalg::testing::rankOf(a));
  } else if (name == "orthogonal") {
    const QMatrix b = qOf(answer);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < b.size(); ++i)
      for (std::size_t k = i + 1; k < b.size(); ++k)
        EXPECT_EQ(dot(b[i], b[k]), Q(0));
    QMatrix both = a;
    both.insert(both.end(), b.begin(), b.end());
    EXPECT_EQ(linalg::testing::rankOf(both), linalg::testing::rankOf(a));
  } else if (name.starts_with("jordan")) {
    // Similar matrices share their trace.
    Q trace, jordanTrace;
    for (std::size_t i = 0; i < a.size(); ++i)
      trace = trace + a[i][i];
    const QMatrix j = qOf(answer);
    for (std::size_t i = 0; i < j.size(); ++i)
      jordanTrace = jordanTrace + j[i][i];
    EXPECT_EQ(trace, jordanTrace);
  }
}

// Whether the determinant or the eigenvalues of a task stand on its diagonal.
bool triangular(const MatrixRecord& m) {
  bool upper = true, lower = true;
  for (int i = 1; i <= m.rows; ++i)
    for (int j = 1; j <= m.columns; ++j) {
      upper = upper && (i <= j || m.num(i, j) == 0);
      lower = lower && (i >= j || m.num(i, j) == 0);
    }
  return upper || lower;
}

// Every kind at every size it allows, over several seeds: each task is
// certified within the bound, its statement starts the check of its kind and
// that check accepts the answer, the tasks of a class differ, and the same
// seed gives the same class.
TEST(Generator, EveryKindEverySizeManySeeds) {
  for (const TaskKind& kind : taskKinds()) {
    for (int n = 1; n <= linalg::kMaxSize; ++n) {
      const Shape shape = shapeFor(kind, n);
      if (shape.columns > linalg::kMaxSize || kind.refuse(shape) != nullptr) continue;
      for (const std::uint64_t seed : {1u, 2u, 77u}) {
        SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(n) + " seed " +
                     std::to_string(seed));
        const int count = n == 1 ? 1 : 4;
        std::string why;
        const auto tasks = generateClassTasks({&kind, shape, count, seed, 99}, &why);
        ASSERT_TRUE(tasks) << why;
        ASSERT_EQ(tasks->size(), static_cast<std::size_t>(count));
        std::set<std::string> distinct;
        for (const GeneratedTask& t : *tasks) {
          EXPECT_EQ(t.task.rows, shape.rows);
          EXPECT_EQ(t.task.columns, shape.columns);
          EXPECT_EQ(judgeCells(t.task, 99), Refusal::None);
          for (const MatrixRecord& m : t.answer)
            EXPECT_EQ(judgeCells(m, 99), Refusal::None);
          std::vector<MatrixRecord> fair{t.task};
          fair.insert(fair.end(), t.answer.begin(), t.answer.end());
          int asked = 0;
          for (const linalg::AnswerCheck& check : linalg::checksAskedFor(t.task.text())) {
            ++asked;
            EXPECT_EQ(linalg::judgeAnswer(check, {t.task, fair}).code, linalg::kVerdictRight);
          }
          EXPECT_EQ(asked, 1);
          expectRightByOwnCalculation(kind, t.task, t.answer.back());
          const std::string name(kind.name);
          if (n > 1 && (name == "determinant" || name == "charpoly" || name.starts_with("jordan") ||
                        name == "eigenvectors")) {
            EXPECT_FALSE(triangular(t.task));
          }
          const auto image = linalg::toImage(t.task);
          distinct.insert(std::string(image.begin(), image.end()));
        }
        EXPECT_EQ(distinct.size(), tasks->size());
        const auto again = generateClassTasks({&kind, shape, count, seed, 99}, &why);
        ASSERT_TRUE(again);
        for (std::size_t i = 0; i < tasks->size(); ++i)
          EXPECT_EQ(linalg::toImage((*tasks)[i].task), linalg::toImage((*again)[i].task));
      }
    }
  }
}

TEST(Generator, SeedsAndKindsGiveDifferentTasks) {
  const TaskKind& rank = *findTaskKind("rank");
  const TaskKind& determinant = *findTaskKind("determinant");
  std::string why;
  const auto a = generateClassTasks({&rank, {4, 4}, 1, 1, 99}, &why);
  const auto b = generateClassTasks({&rank, {4, 4}, 1, 2, 99}, &why);
  const auto c = generateClassTasks({&determinant, {4, 4}, 1, 1, 99}, &why);
  ASSERT_TRUE(a && b && c);
  EXPECT_NE((*a)[0].task.numerators, (*b)[0].task.numerators);
  EXPECT_NE((*a)[0].task.numerators, (*c)[0].task.numerators);
}

// The certified kinds with their structure: systems with free unknowns have
// them, inconsistent ones say so, the Jordan kinds have their blocks.
TEST(Generator, KindsHaveTheStructureTheyPromise) {
  std::string why;
  for (const std::uint64_t seed : {3u, 4u, 5u}) {
    const auto free = generateClassTasks({findTaskKind("system-free"), {4, 5}, 3, seed, 99}, &why);
    ASSERT_TRUE(free) << why;
    for (const GeneratedTask& t : *free)
      EXPECT_GE(t.answer.back().columns, 2);  // the particular and a fundamental solution
    const auto none =
        generateClassTasks({findTaskKind("system-inconsistent"), {4, 5}, 3, seed, 99}, &why);
    ASSERT_TRUE(none) << why;
    for (const GeneratedTask& t : *none)
      EXPECT_NE(t.answer.back().text().find("несов"_cp), std::string_view::npos);

    // The blocks of the forms of a class and their distinct eigenvalues: a 1
    // above the diagonal joins two cells of one block.
    const auto eachForm = [&](const char* kind, auto expect) {
      const auto set = generateClassTasks({findTaskKind(kind), {4, 4}, 3, seed, 99}, &why);
      ASSERT_TRUE(set) << why;
      for (const GeneratedTask& t : *set) {
        const MatrixRecord& j = t.answer.back();
        std::set<int> values;
        int blocks = 0;
        for (int i = 1; i <= j.rows; ++i) {
          if (i == 1 || j.num(i - 1, i) != 1) ++blocks;
          values.insert(j.num(i, i));
        }
        expect(static_cast<int>(values.size()), blocks);
      }
    };
    eachForm("jordan", [](int values, int blocks) { EXPECT_EQ(values, blocks); });
    eachForm("jordan-blocks", [](int values, int blocks) { EXPECT_LT(values, blocks); });
  }
}

MatrixRecord taskOf(const TaskKind& kind, const linalg::testing::Cells& rows) {
  MatrixRecord m = linalg::testing::matrixOf(rows);
  m.setText(kind.statement);
  return m;
}

// What the experts cannot show nicely is refused, each for its reason.
TEST(Certification, RefusesWhatTheExpertCannotShowNicely) {
  using linalg::testing::F;
  Certifier loose(kLargestLimit);
  Certifier tight(99);
  const TaskKind& inverse = *findTaskKind("inverse");
  const TaskKind& eigenvectors = *findTaskKind("eigenvectors");
  const TaskKind& rank = *findTaskKind("rank");

  // Products that leave 32 bits: the expert stops with its notice.
  const MatrixRecord huge = taskOf(inverse, {{F(46340), F(46341)}, {F(46339), F(46340)}});
  EXPECT_FALSE(loose.certify(inverse, huge));
  EXPECT_EQ(loose.refusal(), Refusal::TooWide);
  Certifier unbounded(std::int64_t{1} << 40);
  // In cells wide enough to show them, such numbers stop the expert with
  // its notice.
  MatrixRecord wraps = taskOf(rank, {{F(2147483647), F(2)}, {F(3), F(2147483647)}});
  wraps.cellWidth = 30;
  EXPECT_FALSE(unbounded.certify(rank, wraps));
  EXPECT_EQ(unbounded.refusal(), Refusal::NotFinished);

  // Working of 3 and 7: the numbers grow past 99.
  const MatrixRecord thirds =
      taskOf(inverse, {{F(3), F(7), F(1)}, {F(7), F(3), F(5)}, {F(1), F(5), F(9)}});
  EXPECT_FALSE(tight.certify(inverse, thirds));
  EXPECT_EQ(tight.refusal(), Refusal::TooLarge);
  EXPECT_TRUE(loose.certify(inverse, thirds));

  // A task entry over the bound is refused before any run.
  EXPECT_FALSE(tight.certify(rank, taskOf(rank, {{F(100), F(1)}})));
  EXPECT_EQ(tight.refusal(), Refusal::TooLarge);

  // A singular matrix has no inverse to check: the expert repeats its
  // message until the keys run out.
  EXPECT_FALSE(loose.certify(inverse, taskOf(inverse, {{F(1), F(2)}, {F(2), F(4)}})));
  EXPECT_EQ(loose.refusal(), Refusal::NotFinished);

  // Five eigenvalues with five vectors make an answer line longer than a
  // text line: the expert then names the columns of its vector matrix, and
  // the check accepts that form.
  const MatrixRecord five = taskOf(eigenvectors, {{F(1), F(0), F(0), F(0), F(0)},
                                                  {F(0), F(2), F(0), F(0), F(0)},
                                                  {F(0), F(0), F(3), F(0), F(0)},
                                                  {F(0), F(0), F(0), F(-1), F(0)},
                                                  {F(0), F(0), F(0), F(0), F(-2)}});
  EXPECT_TRUE(loose.certify(eigenvectors, five));
}

// Random 6x6 tasks are what the experts stop on; the generated ones of the
// same size are certified one after another.
TEST(Certification, RandomSixBySixIsRefusedGeneratedIsNot) {
  Certifier certifier(99);
  Prng rng(11);
  for (const char* name : {"inverse", "orthogonal"}) {
    const TaskKind& kind = *findTaskKind(name);
    int certified = 0;
    for (int t = 0; t < 20; ++t) {
      IntMatrix m;
      m.rows = m.columns = 6;
      for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
          m.cells[i][j] = rng.between(-9, 9);
      certified += certifier.certify(kind, taskRecord(kind, m)) ? 1 : 0;
    }
    EXPECT_EQ(certified, 0) << name;
    std::string why;
    EXPECT_TRUE(generateClassTasks({&kind, {6, 6}, 10, 5, 99}, &why)) << why;
  }
}

TEST(Generator, TooTightABoundIsToldNotLooped) {
  std::string why;
  EXPECT_FALSE(generateClassTasks({findTaskKind("jordan"), {5, 5}, 3, 1, 1}, &why));
  EXPECT_NE(why.find("distinct certified tasks"), std::string::npos) << why;
}

}  // namespace
}  // namespace tools::generate
