// The bundled task files: each loads, its statement carries the keyword of
// its kind of task and no other, and its matrix has the answer the task
// promises.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/matrix/matrix_ops.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/matrix/silent_rank.h"
#include "linalg/program.h"
#include "linalg/testing/program_run.h"
#include "linalg/testing/workbench_fixture.h"
#include "linalg/workbench/state.h"
#include "platform/testing/harness.h"

namespace linalg {
namespace {

using namespace orv::literals;

// The keywords of the answer check, in its order.
const std::string_view kKeywords[] = {"урав"_cp, "ранг"_cp, "жорд"_cp, "обра"_cp,
                                      "собс"_cp, "хара"_cp, "опре"_cp, "орто"_cp};

struct Sample {
  int number;
  std::string_view keyword;
  int rows, columns;
};

const Sample kSamples[] = {
    {1, "ранг"_cp, 4, 4}, {2, "опре"_cp, 3, 3}, {3, "обра"_cp, 3, 3}, {4, "урав"_cp, 3, 4},
    {5, "орто"_cp, 3, 3}, {6, "хара"_cp, 3, 3}, {7, "жорд"_cp, 3, 3}, {8, "собс"_cp, 3, 3},
};

std::string sampleBytes(int n) {
  const std::string path = std::string(ORV_SAMPLES_DIR) + "/Zadanie" + std::to_string(n);
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path << " (built by the linalg_samples target)";
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Samples, EachCarriesItsKeywordAndAFittingMatrix) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.number);
    const std::string bytes = sampleBytes(s.number);
    ASSERT_EQ(bytes.size(), size_t{kRecordBytes});
    MatrixRecord m = fromImage(reinterpret_cast<const uint8_t*>(bytes.data()));
    const auto asRead = toImage(m);
    repairRecord(m);
    EXPECT_EQ(toImage(m), asRead) << "needs no repair";
    EXPECT_LE(m.textLength, kTextLineMax);
    for (std::string_view k : kKeywords) {
      EXPECT_EQ(m.text().find(k) != std::string_view::npos, k == s.keyword) << orv::fromCp866(k);
    }
    // The printout sets " = " before the last column of a "сист" matrix.
    const bool saysSystem = m.text().find("сист"_cp) != std::string_view::npos ||
                            m.text().find("Сист"_cp) != std::string_view::npos;
    EXPECT_EQ(saysSystem, s.keyword == "урав"_cp);
    EXPECT_EQ(m.rows, s.rows);
    EXPECT_EQ(m.columns, s.columns);
    for (int r = 1; r <= m.rows; ++r)
      for (int c = 1; c <= m.columns; ++c)
        EXPECT_GT(m.den(r, c), 0);
  }
}

MatrixRecord sample(int n) {
  const std::string bytes = sampleBytes(n);
  if (bytes.size() < size_t{kRecordBytes}) return blankRecord(0);
  return fromImage(reinterpret_cast<const uint8_t*>(bytes.data()));
}

using orv::Fraction;

Fraction whole(int32_t n) {
  return Fraction{n, 1};
}

// m - x * identity.
MatrixRecord shifted(MatrixRecord m, int32_t x) {
  for (int i = 1; i <= m.rows; ++i)
    setCell(m, i, i, orv::subtract(cellValue(m, i, i), whole(x)));
  return m;
}

int rankOf(MatrixRecord m) {
  return silentRank(m);
}

bool isZero(const MatrixRecord& m) {
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c)
      if (m.num(r, c) != 0) return false;
  return true;
}

// m * v for a column v.
std::vector<Fraction> times(const MatrixRecord& m, const std::vector<Fraction>& v) {
  std::vector<Fraction> out;
  for (int r = 1; r <= m.rows; ++r) {
    Fraction sum = whole(0);
    for (int c = 1; c <= static_cast<int>(v.size()); ++c)
      sum = orv::add(sum, orv::multiply(cellValue(m, r, c), v[c - 1]));
    out.push_back(sum);
  }
  return out;
}

std::vector<Fraction> scaled(std::vector<Fraction> v, int32_t x) {
  for (Fraction& f : v)
    f = orv::multiply(f, whole(x));
  return v;
}

TEST(Samples, RankAndDeterminant) {
  EXPECT_EQ(rankOf(sample(1)), 2);
  MatrixRecord d = sample(2);
  EXPECT_EQ(silentRank(d), 3);
  EXPECT_EQ(toFraction(d.factor), whole(8));
}

TEST(Samples, InverseHasWholeEntries) {
  const MatrixRecord a = sample(3);
  MatrixRecord inverse = blankRecord(0);
  MatrixRecord work = blankRecord(1);
  MatrixRecord identity = blankRecord(0);
  for (int i = 1; i <= kMaxSize; ++i)
    setCell(identity, i, i, whole(1));
  ASSERT_TRUE(invertByGaussJordan(a, inverse, work, identity));
  MatrixRecord product = blankRecord(0);
  ASSERT_TRUE(multiplyMatrices(a, inverse, product));
  for (int r = 1; r <= a.rows; ++r) {
    for (int c = 1; c <= a.columns; ++c) {
      EXPECT_EQ(inverse.den(r, c), 1) << r << "," << c;
      EXPECT_EQ(cellValue(product, r, c), whole(r == c ? 1 : 0)) << r << "," << c;
    }
  }
}

TEST(Samples, SystemHasTheOneSolution123) {
  const MatrixRecord m = sample(4);
  MatrixRecord coefficients = m;
  coefficients.columns = static_cast<int16_t>(m.columns - 1);
  EXPECT_EQ(rankOf(coefficients), 3);
  const auto left = times(coefficients, {whole(1), whole(2), whole(3)});
  for (int r = 1; r <= m.rows; ++r)
    EXPECT_EQ(left[r - 1], cellValue(m, r, m.columns)) << "equation " << r;
}

TEST(Samples, VectorsToOrthogonalizeAreIndependent) {
  EXPECT_EQ(rankOf(sample(5)), 3);
}

TEST(Samples, SpectralTasksHaveWholeEigenvalues) {
  // Characteristic polynomial: eigenvalues 1, 3, 3 (trace 7), 3 twice over.
  const MatrixRecord p = sample(6);
  EXPECT_EQ(rankOf(shifted(p, 1)), 2);
  EXPECT_EQ(rankOf(shifted(p, 3)), 1);
  EXPECT_EQ(orv::add(orv::add(cellValue(p, 1, 1), cellValue(p, 2, 2)), cellValue(p, 3, 3)),
            whole(7));
  // Jordan form: B = A - 2 is not zero but B^2 is, so the eigenvalue 2 has a
  // block of size 2 and, as B has rank 1, one of size 1.
  const MatrixRecord b = shifted(sample(7), 2);
  MatrixRecord square = blankRecord(0);
  ASSERT_TRUE(multiplyMatrices(b, b, square));
  EXPECT_FALSE(isZero(b));
  EXPECT_TRUE(isZero(square));
  EXPECT_EQ(rankOf(b), 1);
  // Eigenvectors: (1,0,0) for 2, (0,2,1) for 5, (0,1,-2) for -5.
  const MatrixRecord e = sample(8);
  const struct {
    int32_t value;
    std::vector<Fraction> vector;
  } pairs[] = {{2, {whole(1), whole(0), whole(0)}},
               {5, {whole(0), whole(2), whole(1)}},
               {-5, {whole(0), whole(1), whole(-2)}}};
  for (const auto& pair : pairs) {
    SCOPED_TRACE(pair.value);
    EXPECT_EQ(times(e, pair.vector), scaled(pair.vector, pair.value));
  }
}

// The workbench loads a sample into both windows.
TEST(Samples, LoadIntoTheWorkbench) {
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.number);
    const std::string bytes = sampleBytes(s.number);
    orv::testing::RunOptions options;
    options.settings.fast = true;
    options.prepare = [&](const std::string& dir) {
      orv::testing::writeFile(dir, "Zadanie" + std::to_string(s.number), bytes);
    };
    const auto run = orv::testing::run(linalgMain, std::to_string(s.number), {}, options);
    EXPECT_TRUE(run.scriptEnded);
    ASSERT_NE(wb().fairFirst, nullptr);
    ASSERT_NE(wb().draftFirst, nullptr);
    const auto expected = toImage(fromImage(reinterpret_cast<const uint8_t*>(bytes.data())));
    EXPECT_EQ(toImage(*wb().fairFirst), expected);
    EXPECT_EQ(toImage(*wb().draftFirst), expected);
    // The statement shows on the text line of the draft (window line 1).
    const std::string statement = orv::fromCp866(wb().draftFirst->text());
    EXPECT_EQ(run.text(2, 2, 2 + 36, 2)[0].substr(0, 10), statement.substr(0, 10));
  }
}

}  // namespace
}  // namespace linalg

namespace linalg {
namespace {

// A whole session on a sample: the expert of its kind from the expert menu
// run to its end (Enter leaves its theory pager, x continues at every wait
// and does nothing in the menu),
// its result copied with C, the end of work without printing, the verdict
// with the remark, and the end.
struct SampleSession {
  int number;
  const char* expertKey;
  const char* success;  // from column 10 of panel line 3
};

class SampleSessions : public ::testing::TestWithParam<SampleSession> {};

TEST_P(SampleSessions, TheExpertsResultIsARightAnswer) {
  const SampleSession& c = GetParam();
  std::vector<std::vector<std::string>> panels;
  orv::testing::RunOptions options;
  options.beforeKey = [&](orv::Console& con, size_t) {
    std::vector<std::string> lines;
    for (int y = 1; y <= 5; ++y)
      lines.push_back(testing::infoLine(con.screen(), y));
    panels.push_back(lines);
  };
  const std::string keys =
      "<F8>" + std::string(c.expertKey) + "<Enter>" + std::string(600, 'x') + "C<Esc><Esc>nxxy";
  auto r = testing::runTask(sampleBytes(c.number), keys, options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.scriptEnded);
  bool found = false;
  for (const auto& lines : panels) {
    if (lines[2] != std::string(9, ' ') + c.success) continue;
    found = true;
    EXPECT_EQ(lines[1], std::string(32, ' ') + "Внимание!!!");
    EXPECT_EQ(lines[3],
              std::string(11, ' ') + "Замечу однако, что Вы пользовались услугами експерта.");
  }
  EXPECT_TRUE(found);
  const auto answer = r.file("Alo1");
  ASSERT_TRUE(answer.has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SampleSessions,
    ::testing::Values(SampleSession{
        6, "<F7>", "Поздравляю с успешным построением характеристического многочлена."}),
    [](const auto& info) { return "Sample" + std::to_string(info.param.number); });

}  // namespace
}  // namespace linalg

namespace linalg {
namespace {

// The Jordan-form and eigenvector tasks: the expert run to its end, the
// polynomial its inner run builds copied with C at its last wait, and the
// result copied at the end. The pagers of the inner runs need Enter, which
// in the menu would run the expert again: a first run finds at which keys
// the polynomial and the closing message stand.
struct SpectralSession {
  int number;
  const char* expertKey;
  const char* closing;  // from column 10 of panel line 3
  std::string success;  // panel line 3
};

class SpectralSessions : public ::testing::TestWithParam<SpectralSession> {};

TEST_P(SpectralSessions, TheExpertsResultIsARightAnswer) {
  const SpectralSession& c = GetParam();
  const std::string closing = std::string(9, ' ') + c.closing;
  // Keys 1 to 3: the task digit, F8, the expert's key.
  const std::string start = "<F8>" + std::string(c.expertKey);
  size_t polynomialKey = 0;
  size_t closingKey = 0;
  {
    size_t keys = 0;
    orv::testing::RunOptions options;
    options.beforeKey = [&](orv::Console& con, size_t) {
      ++keys;
      const MatrixRecord* m = wb().draftCurrent;
      if (polynomialKey == 0 && m != nullptr && m->text().rfind("F(x)=", 0) == 0)
        polynomialKey = keys;
      if (closingKey == 0 && testing::infoLine(con.screen(), 3) == closing) closingKey = keys;
    };
    testing::runTask(sampleBytes(c.number), start + std::string(6000, '\r'), options);
    ASSERT_GT(polynomialKey, 3u);
    ASSERT_GT(closingKey, polynomialKey);
  }
  std::string enters(closingKey - 3, '\r');
  enters[polynomialKey - 4] = 'C';
  std::vector<std::vector<std::string>> panels;
  orv::testing::RunOptions options;
  options.beforeKey = [&](orv::Console& con, size_t) {
    std::vector<std::string> lines;
    for (int y = 1; y <= 5; ++y)
      lines.push_back(testing::infoLine(con.screen(), y));
    panels.push_back(lines);
  };
  const std::string keys = start + enters + "C<Esc><Esc>nxxy";
  auto r = testing::runTask(sampleBytes(c.number), keys, options);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_FALSE(r.scriptEnded);
  bool found = false;
  for (const auto& lines : panels) {
    if (lines[2] != c.success) continue;
    found = true;
    EXPECT_EQ(lines[3],
              std::string(11, ' ') + "Замечу однако, что Вы пользовались услугами експерта.");
  }
  EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SpectralSessions,
    ::testing::Values(
        SpectralSession{
            7, "<F6>", "   Построение жордановой формы закончено. Всего доброго!",
            std::string(9, ' ') + "Поздравляю Вас  с успешным построением жордановой формы."},
        SpectralSession{8, "<F9>", "Построение собственных векторов закончено. Всего доброго!",
                        std::string(2, ' ') + "Вы правильно нашли собственные вектора и "
                                              "собственные значения. Поздравляю."}),
    [](const auto& info) { return "Sample" + std::to_string(info.param.number); });

}  // namespace
}  // namespace linalg

namespace linalg {
namespace {

using namespace orv::literals;

// A key walk on bundled task 1 that once left an empty matrix behind the
// eigenvector expert (on a matrix that is not square) and ran the
// polynomial expert on it through the Jordan expert, indexing before its
// table of inverses. No matrix of the draft is ever empty, and the
// polynomial expert never builds its inverse for one.
TEST(SampleWalks, NoExpertLeavesOrTakesAnEmptyMatrix) {
  bool empty = false;
  bool inverseOfNothing = false;
  orv::testing::RunOptions options;
  options.beforeKey = [&](orv::Console&, size_t) {
    for (const MatrixRecord* r = wb().draftFirst; r != nullptr; r = r->next) {
      empty = empty || r->rows < 1 || r->columns < 1;
      inverseOfNothing = inverseOfNothing ||
                         (r->rows < 1 && r->text() == "Строим ей обратную и запоминаем ее."_cp);
    }
  };
  testing::runTask(sampleBytes(1),
                   "<F8><F5><F6><Alt-X><F8><F2><Enter>0<F2><Ins><BS><Ctrl-J><Ctrl-S><End><Alt-T>"
                   "<Alt-H><F9><Enter><BS>n<Up><F8>0<F10><F9><F4><F8><F8><F9><Enter><Del><PgUp>05"
                   "<Right><F6><Ctrl-M><Home><Enter><Right>",
                   options);
  EXPECT_FALSE(empty);
  EXPECT_FALSE(inverseOfNothing);
}

}  // namespace
}  // namespace linalg
