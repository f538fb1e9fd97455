// The rational-root expert run headless: the monic row, the candidates, the
// divisions with multiplicities, the root list and the final line, its
// refusals, and polynomials whose constant term is large.
#include <gtest/gtest.h>

#include <vector>

#include "linalg/experts/tests/expert_fixture.h"

namespace linalg::testing {
namespace {

struct Root {
  orv::Fraction value;
  int32_t multiplicity;
};

// Copies the first count entries of two parallel arrays into pairs, so the tests compare values,
// multiplicities and their stored order together; slots past count are ignored.
std::vector<Root> rootList() {
  std::vector<Root> out;
  const RootList& r = wb().roots;
  for (int i = 0; i < r.count; ++i)
    out.push_back({r.roots[static_cast<size_t>(i)], r.multiplicity[static_cast<size_t>(i)]});
  return out;
}

TEST(RootsExpert, ThePolynomialsOfTheEdgeCases) {
  const struct {
    const char* line;
    const char* candidates;
    std::vector<Root> roots;
    const char* final;
    std::vector<const char*> steps;
  } cases[] = {
      {"F(x)=x^2-1",
       "Делители={1,-1}",
       {{F(1), 1}, {F(-1), 1}},
       "Рациональные корни:{1, -1}.",
       {"Рациональные корни ищу среди делителей свободного члена!",
        "(1-я строка)/(x-1)->остаток=0->x=1 - корень!"}},
      {"F(x)=x^3-x^2",
       "Делители={1,-1}",
       {{F(0), 2}, {F(1), 1}},
       "Рациональные корни:{0 кратности 2, 1}.",
       {"Рациональные корни ищу среди делителей коэффициента при x^2"}},
      {"F(x)=2x^2-1/2",
       "Делители={1,-1,1/2,-1/2,1/4,-1/4}",
       {{F(1, 2), 1}, {F(-1, 2), 1}},
       "Рациональные корни:{1/2, -1/2}.",
       {"(1-я строка)/(x-1/4)->остаток<>0->x=1/4 -некорень!"}},
      {"F(x)=x^2-2x+1",
       "Делители={1,-1}",
       {{F(1), 2}},
       "Рациональные корни:{1 кратности 2}.",
       {"(1-я строка)/(x-1)->остаток<>0->x=1 -некорень!",
        "2-я стр. в 1-ю стр. и повторяю все заново!"}},
      {"F(x)=x^2+1", "Делители={1,-1}", {}, "Рациональных корней нет.", {}},
      // A highest power that sums to 0 leaves the polynomial of lower degree.
      {"F(x)=x^3-x^3+x-3", "Делители={1,-1,3,-3}", {{F(3), 1}}, "Рациональные корни:{3}.", {}},
      // A polynomial whose monic form has fractions: the candidates of the
      // rational root theorem for the whole polynomial (the divisors of its
      // constant over those of its leading coefficient) find every root.
      {"F(x)=2x^2-11x+12",
       "Делители={1,-1,1/2,-1/2,2,-2,3,-3,3/2,-3/2,4,-4,6,-6,12,-12}",
       {{F(3, 2), 1}, {F(4), 1}},
       "Рациональные корни:{3/2, 4}.",
       {"(1-я строка)/(x-3/2)->остаток=0->x=3/2 - корень!"}},
      {"F(x)=6x^3-5x^2+x",
       "Делители={1,-1,1/2,-1/2,1/3,-1/3,1/6,-1/6}",
       {{F(0), 1}, {F(1, 2), 1}, {F(1, 3), 1}},
       "Рациональные корни:{0, 1/2, 1/3}.",
       {}},
      {"F(x)=(2x-1)^2(x+1)",
       "Делители={1,-1,1/2,-1/2,1/4,-1/4}",
       {{F(-1), 1}, {F(1, 2), 2}},
       "Рациональные корни:{-1, 1/2 кратности 2}.",
       {}},
      // The first prime below 2^31 as the constant term: found at once.
      {"F(x)=x-2147483647",
       "Делители={1,-1,2147483647,-2147483647}",
       {{F(2147483647), 1}},
       "Рациональные корни:{2147483647}.",
       {}},
  };
  for (const auto& c : cases) {
    ExpertBench b;
    b.setDraft({matrix(c.line, "1")});
    ASSERT_TRUE(b.run(rootsExpert, "<Enter*200>")) << c.line;
    EXPECT_EQ(b.uses(kRootsExpert), 1);
    EXPECT_TRUE(
        b.logged("Образовали матрицу в 1-й строке - коэффициенты приведенного Вашего "
                 "многочлена."))
        << c.line;
    EXPECT_TRUE(b.logged(c.candidates)) << c.line;
    for (const char* step : c.steps)
      EXPECT_TRUE(b.logged(step)) << c.line << " " << step;
    EXPECT_EQ(textOf(*wb().draftCurrent), c.final) << c.line;
    const std::vector<Root> roots = rootList();
    ASSERT_EQ(roots.size(), c.roots.size()) << c.line;
    for (size_t i = 0; i < roots.size(); ++i) {
      EXPECT_EQ(roots[i].value, c.roots[i].value) << c.line;
      EXPECT_EQ(roots[i].multiplicity, c.roots[i].multiplicity) << c.line;
    }
    EXPECT_EQ(listLength(wb().draftFirst), 2) << c.line;
  }
}

TEST(RootsExpert, TheMonicRowAndADoubleRoot) {
  {
    ExpertBench b;
    b.setDraft({matrix("F(x)=2x^2-4x+2", "1")});
    // Two keys are too few to finish, so run returns false and the matrix is seen before the first
    // division: 2 -4 2 divided by 2 in row 1, zeros in row 2.
    EXPECT_FALSE(b.run(rootsExpert, "<Enter*2>"));  // the pager, the row, then stopped
    EXPECT_EQ(cellsText(b.draft(2)), "1 -2 1; 0 0 0");
  }
  ExpertBench b;
  b.setDraft({matrix("F(x)=x^2-2x+1", "1")});
  // Dividing 1 -2 1 by x-1 gives 1 -1, and dividing that gives 1. A third try leaves the remainder
  // 1, so the candidate 1 ends with multiplicity 2 and -1 is tried on what is left.
  ASSERT_TRUE(b.run(rootsExpert, "<Enter*200>"));
  // Two successes and then the failure, all on the candidate 1.
  EXPECT_EQ(b.count("(1-я строка)/(x-1)->остаток=0->x=1 - корень!"), 2);
  EXPECT_EQ(b.count("(1-я строка)/(x-1)->остаток<>0->x=1 -некорень!"), 1);
  EXPECT_EQ(cellsText(b.draft(2)), "1; 1");  // the last division, by x + 1
}

TEST(RootsExpert, ManyDivisorsAreCutAt75Characters) {
  ExpertBench b;
  b.setDraft({matrix("F(x)=x-720720", "1")});
  ASSERT_TRUE(b.run(rootsExpert, "<Enter*400>"));
  std::string candidates;
  for (const std::string& l : b.log())
    if (l.rfind("Делители={", 0) == 0) candidates = l;
  ASSERT_FALSE(candidates.empty());
  // The candidates stop once the line passes 75 characters; the text line
  // keeps its first 78.
  EXPECT_EQ(orv::toCp866(candidates).size(), 78u);
  EXPECT_EQ(candidates.rfind("Делители={1,-1,2,-2,3,-3,4,-4,5,-5,6,-6,7,-7,8,-8,9,-9,10,-10,", 0),
            0u);
  // The root beyond the line is tried after the listed candidates.
  EXPECT_TRUE(b.logged("(1-я строка)/(x-720720)->остаток=0->x=720720 - корень!"));
  EXPECT_EQ(textOf(*wb().draftCurrent), "Рациональные корни:{720720}.");
}

// The number 4294967298 is 2^32 + 2, too large for 32 bits, and x^2-x^2 cancels to nothing; both
// are answered with the syntax message.
TEST(RootsExpert, RefusalsAndErrors) {
  const struct {
    const char* line;
    int x;
    const char* message;
  } cases[] = {
      {"x^2-1", 10, "В текстовой строке текущей матрицы отсутствует F(x)=..."},
      {"F(x)=x^7", 20, "У Вас плохой показатель степени при x."},
      {"F(x)=2xx", 20, "У Вас синтаксическая ошибка."},
      {"F(x)=x^2-5x-4294967298", 20, "У Вас синтаксическая ошибка."},
      {"F(x)=x^2-x^2", 20, "У Вас синтаксическая ошибка."},
  };
  for (const auto& c : cases) {
    ExpertBench b;
    const MatrixRecord m = matrix(c.line, "1");
    b.setDraft({m});
    ASSERT_TRUE(b.run(rootsExpert, "<Enter>x")) << c.line;
    // The x of a case is a 1-based column, so x - 1 blanks precede the message.
    EXPECT_EQ(b.panel(3), std::string(static_cast<size_t>(c.x - 1), ' ') + c.message) << c.line;
    EXPECT_EQ(listLength(wb().draftFirst), 1) << c.line;
    // A refusal must leave the task record identical and add no working matrix, yet the use is
    // still counted.
    EXPECT_EQ(imageOf(b.draft(1)), imageOf(m)) << c.line;
    EXPECT_EQ(b.uses(kRootsExpert), 1);
  }
}

TEST(RootsExpert, EscAtThePagerGoesOnAndEscAtAStepStops) {
  ExpertBench b;
  b.setDraft({matrix("F(x)=x^2-1", "1")});
  // Esc at the pager acts like any other key, so the run still reaches its final line. In the
  // second run the Esc falls on the wait after the monic row, and that row's text stays as the
  // last one.
  ASSERT_TRUE(b.run(rootsExpert, "<Esc><Enter*200>"));
  EXPECT_EQ(textOf(*wb().draftCurrent), "Рациональные корни:{1, -1}.");
  ExpertBench c;
  c.setDraft({matrix("F(x)=x^2-1", "1")});
  ASSERT_TRUE(c.run(rootsExpert, "<Enter><Esc>"));
  EXPECT_EQ(textOf(*wb().draftCurrent),
            "Образовали матрицу в 1-й строке - коэффициенты приведенного Вашего многочлена.");
}

}  // namespace
}  // namespace linalg::testing
