// The Jordan-form expert run headless: the eigenvalues from a list or from
// the inner runs, M1, M2, M3 and the rank runs, the block counts and the
// form; the form checked against block counts the test reads off ranks of
// powers it computes itself.
#include <gtest/gtest.h>

#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/store.h"
#include "platform/testing/harness.h"

namespace linalg::testing {
namespace {

const std::string kClosing = "   Построение жордановой формы закончено. Всего доброго!";

TEST(JordanExpert, TheEdgeCases) {
  const struct {
    const char* text;
    const char* cells;
    const char* form;
    const char* final;
    std::vector<const char*> steps;
  } cases[] = {
      {"Корни{2}",
       "2 1; 0 2",
       "2 1; 0 2",
       "Вот и жорданова форма.",
       {"Строю M1=(Текущая - 2*E).", "Клеток для 2 будет 2-1= 1.", "Клеток размерности 1 нет.",
        "Клеток размерности 2 равно 1.", "M2 := M1 * M2 = M1^2.",
        "Ранги 2-х последних матриц равны. Строю клетки для 2."}},
      {"Собст{3}",
       "3 0; 0 3",
       "3 0; 0 3",
       "Вот и жорданова форма.",
       {"Клеток для 3 будет 2-0= 2.", "Клеток размерности 1 равно 2."}},
      // Named twice: the blocks twice.
      {"Корни{2,2}",
       "2 1; 0 2",
       "2 1 0 0; 0 2 0 0; 0 0 2 1; 0 0 0 2",
       "Вот и жорданова форма.",
       {}},
      // From the inner runs: 1 then 3.
      {"", "1 0 0; 0 3 1; 0 0 3", "1 0 0; 0 3 1; 0 0 3", "Вот и жорданова форма.", {}},
      // Only the rational eigenvalue 1 of x^3 - x^2 - 2x... (1 and the roots of x^2 - 2).
      {"", "1 0 0; 0 0 2; 0 1 0", "1", "Не все указаны собственные значения.", {}},
  };
  for (const auto& c : cases) {
    ExpertBench b;
    b.setDraft({matrix(c.text, c.cells)});
    ASSERT_TRUE(b.run(jordanExpert, "<Enter*3000>")) << c.cells;
    const MatrixRecord& j = *wb().draftCurrent;
    EXPECT_EQ(cellsText(j), c.form) << c.cells;
    EXPECT_EQ(textOf(j), c.final) << c.cells;
    for (const char* step : c.steps)
      EXPECT_TRUE(b.logged(step)) << c.cells << " " << step;
    EXPECT_EQ(b.panel(3), std::string(9, ' ') + kClosing) << c.cells;
    EXPECT_EQ(textOf(*wb().fairFirst->next), "Запоминаем текущую матрицу в чистовике.");
  }
}

TEST(JordanExpert, AValueThatIsNoEigenvalueEndsTheRun) {
  ExpertBench b;
  b.setDraft({matrix("Корни{5,2}", "2 1; 0 2")});
  ASSERT_TRUE(b.run(jordanExpert, "<Enter*300>"));
  EXPECT_EQ(textOf(*wb().draftCurrent), "Неверно выбраны собственные значения.");
  EXPECT_TRUE(b.logged("Клеток для 5 будет 2-2= 0???"));
  EXPECT_NE(b.panel(3), std::string(9, ' ') + kClosing);
  EXPECT_EQ(b.uses(kRankExpert), 1);
}

TEST(JordanExpert, RecordsAndCounters) {
  ExpertBench b;
  b.setDraft({matrix("Корни{2}", "2 1; 0 2")});
  ASSERT_TRUE(b.run(jordanExpert, "<Enter*300>"));
  // A, then per value its copy (M1), M2 and M3.
  EXPECT_EQ(listLength(wb().draftFirst), 4);
  EXPECT_EQ(textOf(b.draft(2)), "Возвратились и отметили M1.");
  EXPECT_EQ(b.uses(kJordanExpert), 1);
  EXPECT_EQ(b.uses(kRankExpert), 3);
  EXPECT_EQ(b.uses(kCharpolyExpert), 0);
}

TEST(JordanExpert, TooManyBlocksStopWithANotice) {
  ExpertBench b;
  b.setDraft({matrix("Корни{2,2,2}", "2 0 0; 0 2 0; 0 0 2")});
  ASSERT_TRUE(b.run(jordanExpert, "<Enter*800>"));
  EXPECT_EQ(b.panel(3), std::string(9, ' ') + "Жорданова форма не помещается в матрицу 6x6.");
  EXPECT_LE(wb().zeroMatrix->rows, kMaxSize);
}

TEST(JordanExpert, EscAtThePagerChangesNothing) {
  ExpertBench b;
  const MatrixRecord a = matrix("", "2 1; 0 2");
  b.setDraft({a});
  ASSERT_TRUE(b.run(jordanExpert, "<Esc>"));
  EXPECT_EQ(imageOf(b.draft(1)), imageOf(a));
  EXPECT_EQ(listLength(wb().fairFirst), 1);
}

// The Jordan form from ranks of powers of A - x*E computed here, the
// blocks in the order of the expert's root list and by increasing size.
QMatrix expectedForm(const QMatrix& a, const RootList& roots) {
  const size_t n = a.size();
  std::vector<std::pair<Q, int>> blocks;
  for (int k = 0; k < roots.count; ++k) {
    const Q x(roots.roots[static_cast<size_t>(k)].num, roots.roots[static_cast<size_t>(k)].den);
    QMatrix m1 = a;
    for (size_t i = 0; i < n; ++i)
      m1[i][i] = m1[i][i] - x;
    std::vector<int> r{static_cast<int>(n)};
    QMatrix power = identity(n);
    for (size_t p = 1; p <= n + 1; ++p) {
      power = product(power, m1);
      r.push_back(rankOf(power));
    }
    for (size_t s = 1; s <= n; ++s) {
      const int count = r[s - 1] - 2 * r[s] + r[s + 1];
      for (int c = 0; c < count; ++c)
        blocks.push_back({x, static_cast<int>(s)});
    }
  }
  size_t size = 0;
  for (const auto& b : blocks)
    size += static_cast<size_t>(b.second);
  QMatrix j(size, std::vector<Q>(size));
  size_t d = 0;
  for (const auto& b : blocks) {
    for (int i = 0; i < b.second; ++i) {
      j[d + i][d + i] = b.first;
      if (i + 1 < b.second) j[d + i][d + i + 1] = Q(1);
    }
    d += static_cast<size_t>(b.second);
  }
  return j;
}

TEST(JordanExpert, FormsOfATableOfMatrices) {
  const char* matrices[] = {
      "3 1 0; -1 1 0; 0 0 2",
      "4 1; -1 2",
      "2 1 0 0; 0 2 1 0; 0 0 2 0; 0 0 0 2",
      "1 1 0 0 0; 0 1 0 0 0; 0 0 1 0 0; 0 0 0 -2 1; 0 0 0 0 -2",
      "5 4 2 1; 0 1 -1 -1; -1 -1 3 0; 1 1 -1 2",
  };
  for (const char* cells : matrices) {
    ExpertBench b;
    const MatrixRecord a = matrix("", cells);
    b.setDraft({a});
    ASSERT_TRUE(b.run(jordanExpert, "<Enter*6000>")) << cells;
    EXPECT_EQ(qOf(*wb().draftCurrent), expectedForm(qOf(a), wb().roots)) << cells;
    EXPECT_EQ(textOf(*wb().draftCurrent), "Вот и жорданова форма.") << cells;
  }
}

}  // namespace
}  // namespace linalg::testing

namespace linalg::testing {
namespace {

TEST(JordanExpert, TheBlocksOfTheValueShowInRed) {
  ExpertBench b;
  b.setDraft({matrix("Корни{2}", "2 1; 0 2")});
  std::vector<uint8_t> colors;
  b.console().backend().setBeforeKeyHook([&](std::size_t) {
    const MatrixRecord& m = *wb().draftCurrent;
    if (textOf(m) != "Имеем для собственного значения 2.") return;
    // Cell (1, 1) at window column 1 of its row's line; the window starts
    // one column and one line into the screen.
    colors.push_back(orv::testing::attrAt(b.console().screen(), 2, draftRowLine(m, 1) + 1));
    colors.push_back(orv::testing::attrAt(b.console().screen(), 2, draftRowLine(m, 2) + 1));
  });
  b.keys("<Enter*300>");
  jordanExpert(b.draft(1));
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(colors[0] & 0x0F, 0x04);
  EXPECT_EQ(colors[1] & 0x0F, 0x04);
}

}  // namespace
}  // namespace linalg::testing
