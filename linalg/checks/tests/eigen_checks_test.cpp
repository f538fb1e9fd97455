// The checks that take the eigenvalues from the student's polynomial: the
// polynomial search over the fair copy and every verdict of the eigenvector
// check, on fair copies built for each (the records in order, as the
// workbench hands them to the checks).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/checks/verdict.h"
#include "linalg/testing/records.h"

namespace linalg {
namespace {

using testing::imageOf;
using testing::matrix;

// A fair copy: the task, then the records in order; the last is the answer.
class FairCopy {
 public:
  // The task goes in first because records() takes front() as the task. With an empty list the
  // task would be the only record, and so the last one too.
  FairCopy(const MatrixRecord& task, std::initializer_list<MatrixRecord> after) {
    records_.push_back(task);
    records_.insert(records_.end(), after.begin(), after.end());
  }
  // The task is handed over twice, as the task and as the first of the records. The second part is
  // a view into records_, so the FairCopy must outlive the checks that read it; a temporary one
  // lasts to the end of its full expression, which is enough for a direct call.
  AnswerRecords records() const { return {records_.front(), records_}; }
  // One printable image per record, in order. Tests take it before and after a verdict and
  // compare, so a check that reduces a matrix in place instead of in a copy is caught.
  std::vector<std::string> images() const {
    std::vector<std::string> out;
    for (const MatrixRecord& r : records_)
      out.push_back(imageOf(r));
    return out;
  }

 private:
  std::vector<MatrixRecord> records_;
};

// A record whose text is what matters; the single cell 1 only makes it a valid matrix.
MatrixRecord line(const char* text) {
  return matrix(text, "1");
}

// The codes agree with those of the characteristic polynomial cases: 4 for a power above 5, 5 for
// syntax, 6 for another polynomial; 7 is for no polynomial line found. The task gives (2-x)(3-x) =
// x^2-5x+6, so the negated line -x^2+5x-6 is right as well. In "the last one tried" the first line
// alone would give 4 for x^7 and the second gives 6, so 6 shows that the later failure is the one
// reported.
TEST(PolynomialSearch, FindsARightLineAnywhereAndFillsTheRoots) {
  const MatrixRecord task = matrix("собс", "2 0; 0 3");
  const struct {
    const char* what;
    std::vector<MatrixRecord> after;
    int code;
    // The distinct eigenvalues in ascending order; they stay empty when no right line is found.
    std::vector<exact::BigRational> roots;
  } cases[] = {
      {"none", {line("ответ")}, 7, {}},
      {"right first", {line("F(x)=x^2-5x+6"), line("x"), line("y")}, 0, {2, 3}},
      {"right after a wrong one", {line("F(x)=x^2"), line("F(x)=-x^2+5x-6"), line("y")}, 0, {2, 3}},
      {"the last one tried", {line("F(x)=x^2-5x+6x^7"), line("F(x)=x^2")}, 6, {}},
      {"exponent", {line("F(x)=x^9")}, 4, {}},
      {"syntax", {line("F(x)=2xx")}, 5, {}},
      // The task itself is not searched.
      {"the task's own line", {}, 7, {}},
  };
  for (const auto& c : cases) {
    std::vector<MatrixRecord> fair = c.after;
    MatrixRecord t = task;
    // The comparison goes through std::string because == on two char pointers compares addresses.
    // The task here carries a right polynomial and nothing follows it, so 7 proves that its text
    // was passed over.
    if (std::string(c.what) == "the task's own line") t.setText("F(x)=x^2-5x+6 собс");
    // The insertion may move the vector's elements, so the reference from front() and the view of
    // the records are taken only after it.
    fair.insert(fair.begin(), t);
    // A fresh vector for each case; roots left from an earlier case would hide a search that fills
    // in nothing.
    std::vector<exact::BigRational> roots;
    EXPECT_EQ(polynomialSearch({fair.front(), fair}, roots), c.code) << c.what;
    EXPECT_EQ(roots, c.roots) << c.what;
  }
}

// The determinant of A - xE is (-x)(-x)(2-x) = -x^3+2x^2, and the line gives its negative. The
// root 0 is double but is expected once, and it must not be lost for being zero.
TEST(PolynomialSearch, RootsOfRepeatedAndZeroEigenvalues) {
  std::vector<exact::BigRational> roots;
  const FairCopy fair(matrix("собс", "0 1 0; 0 0 0; 0 0 2"),  // -x^3+2x^2
                      {line("F(x)=x^3-2x^2")});
  EXPECT_EQ(polynomialSearch(fair.records(), roots), 0);
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(roots, (std::vector<exact::BigRational>{0, 2}));
}

// A check's case: the task, the polynomial line before the answer, the
// answer and the verdict it must get.
struct SpectralCase {
  const char* what;
  MatrixRecord task;
  MatrixRecord poly;
  // The eigenvector cases put the text of the answer line here, the Jordan cases the cells of the
  // answer matrix.
  const char* answer;
  int code;
};

// The cases for 3 to 6 place their fault after a complete right answer, since a fault that costs a
// needed vector gives 1: "2:{1,0};S=3:{0,1}." is 1, not 3. The order of the groups matters too:
// the wrong vector (1,1) for 2 gives 2 when it comes after S=3:{0,1} and 1 when it comes before.
TEST(EigenvectorCheck, EveryVerdict) {
  const MatrixRecord task = matrix("Найти собственные вектора", "2 0; 0 3");
  const MatrixRecord poly = line("F(x)=x^2-5x+6");
  // Every nonzero vector is an eigenvector of 2E, so any three independent ones are a right
  // answer, such as (1,1,0), (0,1,1), (1,0,1), whose determinant is 2.
  const MatrixRecord scalar = matrix("собс", "2 0 0; 0 2 0; 0 0 2");
  const MatrixRecord scalarPoly = line("F(x)=-x^3+6x^2-12x+8");
  const SpectralCase cases[] = {
      {"right", task, poly, "S=2:{1,0};S=3:{0,1}.", 0},
      {"without the end", task, poly, "S=2:{1,0};S=3:{0,1}", 0},
      {"a multiple", task, poly, "S=2:{2,0};S=3:{0,-1/3}.", 0},
      {"lower case, blanks and words", task, poly, "s = 3 : {0, 1}; s = 2 : {1, 0}.", 0},
      {"no separator between groups", task, poly, "S=2:{1,0}S=3:{0,1}", 0},
      {"the task 2E: unit vectors", scalar, scalarPoly, "S=2:{1,0,0}{0,1,0}{0,0,1}.", 0},
      {"2E with another basis", scalar, scalarPoly, "S=2:{1,1,0}{0,1,1}{1,0,1}.", 0},
      {"one value missing", task, poly, "S=2:{1,0}.", 1},
      // Each value's vectors a basis of its eigenspace: no more, no fewer.
      {"a dependent extra vector", task, poly, "S=2:{1,0}{5,0};S=3:{0,1}.", 1},
      {"one value's vectors for another", task, poly, "S=2:{1,0};S=3:{1,0}.", 2},
      {"dependent vectors", task, poly, "S=2:{1,0}{2,0}.", 1},
      {"a word with a colon first", task, poly, "Ответ: S=2:{1,0};S=3:{0,1}.", 1},
      {"a zero vector", task, poly, "S=2:{0,0};S=3:{0,1}.", 1},
      {"2E with too few", scalar, scalarPoly, "S=2:{1,0,0}{0,1,0}.", 1},
      {"more vectors than a matrix holds", scalar, scalarPoly,
       "S=2:{1,0,0}{0,1,0}{0,0,1}{1,0,0}{0,1,0}{0,0,1}{1,1,1}", 1},
      {"not an eigenvector", task, poly, "S=3:{0,1};S=2:{1,1}.", 2},
      {"not an eigenvector, the rank short", task, poly, "S=2:{1,1};S=3:{0,1}.", 1},
      {"wrong value", task, poly, "S=5:{1,0};S=3:{0,1}.", 1},
      {"too few components", task, poly, "S=2:{1};S=3:{0,1}.", 1},
      {"no S", task, poly, "2:{1,0};S=3:{0,1}.", 1},
      {"no S after the vectors", task, poly, "S=2:{1,0},S=3:{0,1}.", 1},
      {"no S, the rest right", task, poly, "S=2:{1,0};S=3:{0,1};2", 3},
      {"no =", task, poly, "S=2:{1,0};S=3:{0,1};S3:{0,1}", 4},
      {"value not a number", task, poly, "S=2:{1,0};S=3:{0,1};S=1/:{0,1}", 5},
      {"component not a number", task, poly, "S=2:{1,0};S=3:{0,1};S=3:{0,1/0}", 5},
      {"component too large", task, poly, "S=2:{1,0};S=3:{0,1};S=3:{0,99999999999}", 5},
      {"no brace", task, poly, "S=2:{1,0};S=3:{0,1};S=3:0,1", 6},
      {"ends inside a vector", task, poly, "S=2:{1,0};S=3:{0,1};S=3:{0,1", 6},
  };
  for (const auto& c : cases) {
    // The record between the polynomial and the answer holds no polynomial, so the search has to
    // look further than the answer's neighbour.
    const FairCopy fair(c.task, {c.poly, line("x"), line(c.answer)});
    const auto before = fair.images();
    EXPECT_EQ(eigenvectorVerdict(fair.records()), c.code) << c.what;
    EXPECT_EQ(fair.images(), before) << c.what;
  }
  EXPECT_EQ(eigenvectorMessage(6), "");
}

// The expert's answer for a line too short for its vectors names the
// columns of its vector matrix: "S=2:[1,2];S=3:[3]." reads them there.
TEST(EigenvectorCheck, VectorsFromTheColumnsOfTheAnswerMatrix) {
  const MatrixRecord task = matrix("собс", "2 0 0; 0 2 0; 0 0 3");
  // This is (2-x)^2(3-x); the double value 2 needs two independent vectors and 3 needs one.
  const MatrixRecord poly = line("F(x)=-x^3+7x^2-16x+12");
  const struct {
    const char* what;
    const char* answer;
    // The numbers in square brackets count these columns from 1. In the first case [1,2] picks
    // (1,0,0) and (1,-1,0) for 2, and [3] picks (0,0,5) for 3.
    const char* cells;
    int code;
  } cases[] = {
      {"columns", "S=2:[1,2];S=3:[3].", "1 1 0; 0 -1 0; 0 0 5", 0},
      {"columns in another order", "S=3:[1];S=2:[3,2].", "0 0 1; 0 1 0; 7 0 0", 0},
      {"columns and vectors", "S=2:[1]{0,1,0};S=3:{0,0,1}.", "1 0 0; 0 0 0; 0 0 0", 0},
      {"a column of another value", "S=3:[3];S=2:[1,2].", "1 0 0; 0 0 0; 0 1 1", 2},
      {"dependent columns", "S=2:[1,2];S=3:[3].", "1 2 0; 0 0 0; 0 0 1", 1},
      // Faults after a right answer (before it, the vectors missing give 1).
      {"no such column", "S=2:[1,2];S=3:[3];S=3:[4].", "1 0 0; 0 1 0; 0 0 1", 2},
      {"a column number not whole", "S=2:[1,2];S=3:[3];S=3:[3/2]", "1 0 0; 0 1 0; 0 0 1", 5},
      {"no closing bracket", "S=2:[1,2];S=3:[3];S=3:[3", "1 0 0; 0 1 0; 0 0 1", 6},
  };
  for (const auto& c : cases) {
    const FairCopy fair(task, {poly, matrix(c.answer, c.cells)});
    EXPECT_EQ(eigenvectorVerdict(fair.records()), c.code) << c.what;
  }
}

// Each eigenvalue's vectors are a criterion of their own, beside the
// polynomial and the form of the line.
TEST(EigenvectorCheck, CriteriaPerEigenvalue) {
  const MatrixRecord task = matrix("собс", "2 0; 0 3");
  // Runs the judgement on a fair copy of the task and these records and returns each criterion
  // with its result. The names are converted from CP866 so that they compare with the plain
  // literals below.
  const auto held = [&](std::initializer_list<MatrixRecord> after) {
    std::vector<std::pair<std::string, bool>> out;
    // The range names a member of the returned judgement directly, which keeps that temporary
    // alive for the whole loop.
    for (const Criterion& c : eigenvectorJudgement(FairCopy(task, after).records()).criteria)
      out.push_back({orv::fromCp866(c.name), c.held});
    return out;
  };
  using Held = std::vector<std::pair<std::string, bool>>;
  // The task maps (1,1) to (2,3), not to (3,3), so only the criterion for 3 fails. The criteria
  // follow the eigenvalues in ascending order, also when the line below gives S=3 first.
  EXPECT_EQ(held({line("F(x)=x^2-5x+6"), line("S=2:{1,0};S=3:{1,1}.")}),
            (Held{{"Характеристический многочлен", true},
                  {"Запись ответа", true},
                  {"Векторы для S=2", true},
                  {"Векторы для S=3", false}}));
  // Without the polynomial the vectors are still judged.
  EXPECT_EQ(held({line("S=3:{0,5};S=2:{1,0}.")}), (Held{{"Характеристический многочлен", false},
                                                        {"Запись ответа", true},
                                                        {"Векторы для S=2", true},
                                                        {"Векторы для S=3", true}}));
}

TEST(JordanCheck, CriteriaPerEigenvalue) {
  const MatrixRecord task = matrix("жорд", "3 1 0; -1 1 0; 0 0 2");  // blocks (2), (2 1; 0 2)
  const MatrixRecord poly = line("F(x)=-x^3+6x^2-12x+8");
  const auto held = [&](const char* cells) {
    std::vector<std::pair<std::string, bool>> out;
    for (const Criterion& c :
         jordanJudgement(FairCopy(task, {poly, matrix("", cells)}).records()).criteria)
      out.push_back({orv::fromCp866(c.name), c.held});
    return out;
  };
  using Held = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(held("2 1 0; 0 2 0; 0 0 2"), (Held{{"Характеристический многочлен", true},
                                               {"Размерность ответа", true},
                                               {"Клетки для 2", true}}));
  // Three blocks of size 1 have the right eigenvalue and size, but the task needs one of size 1
  // and one of size 2, so the blocks for 2 fail.
  EXPECT_EQ(held("2 0 0; 0 2 0; 0 0 2"), (Held{{"Характеристический многочлен", true},
                                               {"Размерность ответа", true},
                                               {"Клетки для 2", false}}));
  // The task has the values 2 and 3, the answer 2 and 4. The block for 3 is missing, and the stray
  // 4 adds no criterion: four are expected in all.
  const MatrixRecord two = matrix("жорд", "2 0; 1 3");
  const FairCopy fair(two, {line("F(x)=x^2-5x+6"), matrix("", "2 0; 0 4")});
  std::vector<bool> blocks;
  for (const Criterion& c : jordanJudgement(fair.records()).criteria)
    blocks.push_back(c.held);
  EXPECT_EQ(blocks, (std::vector<bool>{true, true, true, false}));
}

// A right answer does not make up for a missing polynomial. The search's own code is added to
// kSearchFailed, 7 for no polynomial and 6 for a wrong constant, so these verdicts stay apart from
// the check's own, and the message is the one for the polynomial.
TEST(EigenvectorCheck, WithoutARightPolynomialTheSearchAnswers) {
  const MatrixRecord task = matrix("собс", "2 0; 0 3");
  const char* answer = "S=2:{1,0};S=3:{0,1}.";
  EXPECT_EQ(eigenvectorVerdict(FairCopy(task, {line(answer)}).records()), kSearchFailed + 7);
  const FairCopy wrong(task, {line("F(x)=x^2-5x-6"), line(answer)});
  EXPECT_EQ(eigenvectorVerdict(wrong.records()), kSearchFailed + 6);
  EXPECT_EQ(eigenvectorMessage(kSearchFailed + 7), charpolyMessage(7));
}

TEST(JordanCheck, EveryVerdict) {
  const MatrixRecord task = matrix("Постройте жорданову форму", "3 1 0; -1 1 0; 0 0 2");
  const MatrixRecord poly = line("F(x)=-x^3+6x^2-12x+8");
  const MatrixRecord block = matrix("жорд", "2 1; 0 2");
  // This is (2-x)^2. It is also the polynomial of 2E, so it cannot tell the block from the
  // diagonal form; the case "the diagonal form" has to fail on the blocks.
  const MatrixRecord blockPoly = line("F(x)=x^2-4x+4");
  const SpectralCase cases[] = {
      {"right", task, poly, "2 0 0; 0 2 1; 0 0 2", 0},
      // Blocks in another order along the diagonal: the form is unique up to
      // that order.
      {"blocks in another order", task, poly, "2 1 0; 0 2 0; 0 0 2", 0},
      {"one block", block, blockPoly, "2 1; 0 2", 0},
      {"unreduced fraction", block, blockPoly, "4/2 1; 0 2", 0},
      {"3E", matrix("жорд", "3 0; 0 3"), line("F(x)=x^2-6x+9"), "3 0; 0 3", 0},
      {"two values", matrix("жорд", "2 0; 1 3"), line("F(x)=x^2-5x+6"), "2 0; 0 3", 0},
      // The answer as a whole matrix: its rows in another order are no
      // Jordan form, nor is a matrix whose one row matches two.
      {"rows in another order", task, poly, "0 2 1; 0 0 2; 2 0 0", 2},
      {"a repeated row", matrix("жорд", "0 0; 0 0"), line("F(x)=x^2"), "0 0; 7 7", 2},
      {"the ones below the diagonal", block, blockPoly, "2 0; 1 2", 2},
      {"a one between different values", matrix("жорд", "2 0; 0 3"), line("F(x)=x^2-5x+6"),
       "2 1; 0 3", 2},
      {"more columns", block, blockPoly, "2 1 0; 0 2 0", 1},
      {"other size", task, poly, "2 1; 0 2", 1},
      {"the diagonal form", block, blockPoly, "2 0; 0 2", 2},
      {"wrong value", block, blockPoly, "3 1; 0 3", 2},
  };
  // The size is judged apart from the form: 1 is for other dimensions, 2 for a matrix of the right
  // size that is not the task's Jordan form.
  for (const auto& c : cases) {
    const FairCopy fair(c.task, {c.poly, matrix("Ответ", c.answer)});
    const auto before = fair.images();
    EXPECT_EQ(jordanVerdict(fair.records()), c.code) << c.what;
    EXPECT_EQ(fair.images(), before) << c.what;
  }
  const FairCopy none(task, {matrix("Ответ", "2 0 0; 0 2 1; 0 0 2")});
  EXPECT_EQ(jordanVerdict(none.records()), kSearchFailed + 7);
  EXPECT_EQ(jordanMessage(kSearchFailed + 7), charpolyMessage(7));
}

}  // namespace
}  // namespace linalg
