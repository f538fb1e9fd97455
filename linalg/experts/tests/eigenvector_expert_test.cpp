// The eigenvector expert run headless: the eigenvalues from a list or from
// the inner polynomial and root runs, one solution table per eigenvalue, the
// vector matrix with its answer line, and the systems of a multiple of the
// identity; the vectors checked by A*v = S*v and the count of independent
// ones against the test's own ranks.
#include <gtest/gtest.h>

#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/workbench/store.h"

namespace linalg::testing {
namespace {

const std::string kClosing = "Построение собственных векторов закончено. Всего доброго!";

TEST(EigenvectorExpert, TheEdgeCases) {
  const struct {
    const char* text;
    const char* cells;
    const char* answer;
    const char* vectors;
  } cases[] = {
      {"", "2 0; 0 3", "S=2:{1,0};S=3:{0,1}.", "1 0; 0 1"},
      {"Собст{2}", "2 0; 0 2", "S=2:{1,0}{0,1}.", "1 0; 0 1"},
      {"Корни{2,3}", "2 0; 0 3", "S=2:{1,0};S=3:{0,1}.", "1 0; 0 1"},
      // 5 is no eigenvalue: the zero vector.
      {"собст {2, 5}", "2 0; 0 3", "S=2:{1,0};S=5:{0,0}.", "1 0; 0 0"},
      {"корни{3}", "3 0 0; 0 3 0; 0 0 3", "S=3:{1,0,0}{0,1,0}{0,0,1}.", "1 0 0; 0 1 0; 0 0 1"},
      // The unknowns exchanged: components still in the order X1, X2, X3.
      {"", "1 1 0; 0 1 0; 0 0 2", "S=1:{1,0,0};S=2:{0,0,1}.", "1 0; 0 0; 0 1"},
  };
  for (const auto& c : cases) {
    ExpertBench b;
    const MatrixRecord a = matrix(c.text, c.cells);
    b.setDraft({a});
    ASSERT_TRUE(b.run(eigenvectorExpert, "<Enter*800>")) << c.text << " " << c.cells;
    const MatrixRecord& v = *wb().draftCurrent;
    EXPECT_EQ(textOf(v), c.answer) << c.cells;
    EXPECT_EQ(cellsText(v), c.vectors) << c.cells;
    EXPECT_EQ(b.panel(3), std::string(9, ' ') + kClosing) << c.cells;
    // A copy of A went into the fair copy under its note.
    EXPECT_EQ(textOf(*wb().fairFirst->next), "Запоминаем текущую матрицу в чистовике.");
    EXPECT_EQ(cellsText(*wb().fairFirst->next), cellsText(a));
    EXPECT_FALSE(wb().augmentedView);
  }
}

TEST(EigenvectorExpert, InnerRunsAreCounted) {
  ExpertBench b;
  b.setDraft({matrix("", "2 0; 0 3")});
  ASSERT_TRUE(b.run(eigenvectorExpert, "<Enter*800>"));
  EXPECT_EQ(b.uses(kEigenvectorExpert), 1);
  EXPECT_EQ(b.uses(kCharpolyExpert), 1);
  EXPECT_EQ(b.uses(kDeterminantExpert), 2);
  EXPECT_EQ(b.uses(kRootsExpert), 1);
  EXPECT_EQ(b.uses(kSystemExpert), 2);
  EXPECT_TRUE(b.logged("F(x)=x^2-5x+6"));
  EXPECT_TRUE(b.logged("Строю систему: Текущая*x-2*x=0."));
  EXPECT_TRUE(b.logged("Собств. вектора для собст. знач. 3."));
}

TEST(EigenvectorExpert, TheZeroSystemGoesOnByItself) {
  ExpertBench b;
  b.setDraft({matrix("Собст{2}", "2 0; 0 2")});
  ASSERT_TRUE(b.run(eigenvectorExpert, "<Enter*100>"));
  EXPECT_LT(b.count("Удалили нулевую строку 1."), 2);
  EXPECT_EQ(textOf(*wb().draftCurrent), "S=2:{1,0}{0,1}.");
}

TEST(EigenvectorExpert, EigenvectorsOfATableOfMatrices) {
  const char* matrices[] = {
      "4 1; 2 3",
      "1 2 0; 0 3 0; 0 0 3",
      "2 1 0; 0 2 0; 0 0 5",
      "1 0 0 0; 1 2 0 0; 0 0 2 0; 0 0 1 2",
      "2 0 0 0 0; 0 2 0 0 0; 0 0 3 1 0; 0 0 0 3 0; 0 0 0 0 -1",
  };
  for (const char* cells : matrices) {
    ExpertBench b;
    const MatrixRecord a = matrix("", cells);
    b.setDraft({a});
    ASSERT_TRUE(b.run(eigenvectorExpert, "<Enter*3000>")) << cells;
    const MatrixRecord& v = *wb().draftCurrent;
    const QMatrix qa = qOf(a);
    // Each column is an eigenvector of the value its group names; together
    // they span every eigenspace: sum of n - rank(A - S*E) over the values.
    QMatrix columns = qOf(v);
    int expected = 0;
    for (int k = 0; k < wb().roots.count; ++k) {
      const orv::Fraction s = wb().roots.roots[static_cast<size_t>(k)];
      QMatrix shifted = qa;
      for (size_t i = 0; i < shifted.size(); ++i)
        shifted[i][i] = shifted[i][i] - Q(s.num, s.den);
      expected += static_cast<int>(qa.size()) - rankOf(shifted);
    }
    ASSERT_EQ(v.columns, expected) << cells;
    QMatrix transposed(static_cast<size_t>(v.columns), std::vector<Q>(static_cast<size_t>(v.rows)));
    for (int r = 0; r < v.rows; ++r)
      for (int c = 0; c < v.columns; ++c)
        transposed[static_cast<size_t>(c)][static_cast<size_t>(r)] =
            columns[static_cast<size_t>(r)][static_cast<size_t>(c)];
    EXPECT_EQ(rankOf(transposed), expected) << cells;
    for (const auto& w : transposed) {
      QMatrix col(w.size(), std::vector<Q>(1));
      for (size_t i = 0; i < w.size(); ++i)
        col[i][0] = w[i];
      const QMatrix aw = product(qa, col);
      // A*w is a multiple of w.
      Q ratio;
      bool set = false;
      for (size_t i = 0; i < w.size(); ++i) {
        if (w[i].n == 0) {
          EXPECT_EQ(aw[i][0].n, 0) << cells;
          continue;
        }
        const Q r = aw[i][0] / w[i];
        if (set) {
          EXPECT_EQ(r, ratio) << cells;
        }
        ratio = r;
        set = true;
      }
    }
  }
}

TEST(EigenvectorExpert, TooManyVectorsStopWithANotice) {
  ExpertBench b;
  b.setDraft({matrix("Собст{2,2,2}", "2 0 0; 0 2 0; 0 0 2")});
  ASSERT_TRUE(b.run(eigenvectorExpert, "<Enter*800>"));
  EXPECT_EQ(b.panel(3),
            std::string(9, ' ') + "Собственных векторов больше, чем столбцов в матрице.");
  EXPECT_NE(b.panel(3), std::string(9, ' ') + kClosing);
}

TEST(EigenvectorExpert, SixBySixWithAListStopsWithANotice) {
  ExpertBench b;
  b.setDraft({matrix(
      "Корни{1}", "1 0 0 0 0 0; 0 1 0 0 0 0; 0 0 1 0 0 0; 0 0 0 1 0 0; 0 0 0 0 1 0; 0 0 0 0 0 1")});
  ASSERT_TRUE(b.run(eigenvectorExpert, "<Enter*50>"));
  EXPECT_EQ(b.panel(3), std::string(9, ' ') + "Система уравнений не помещается в матрицу 6x6.");
}

TEST(EigenvectorExpert, EscAtThePagerAndInsideAnEigenvalue) {
  {
    ExpertBench b;
    const MatrixRecord a = matrix("", "2 0; 0 3");
    b.setDraft({a});
    ASSERT_TRUE(b.run(eigenvectorExpert, "<Esc>"));
    EXPECT_EQ(imageOf(b.draft(1)), imageOf(a));
    EXPECT_EQ(listLength(wb().draftFirst), 1);
  }
  // Pager, the fair copy, "Вспоминаем" of 2, then Esc at the system: 2 is
  // skipped, 3 is done.
  ExpertBench b;
  b.setDraft({matrix("Корни{2,3}", "2 0; 0 3")});
  ASSERT_TRUE(b.run(eigenvectorExpert, "<Enter*3><Esc><Enter*300>"));
  EXPECT_EQ(textOf(*wb().draftCurrent), "S=3:{0,1}.");
}

}  // namespace
}  // namespace linalg::testing

namespace linalg::testing {
namespace {

TEST(SpectralExperts, AnEmptyEigenvalueListEndsNormally) {
  {
    ExpertBench b;
    b.setDraft({matrix("Собст{}", "2 0; 0 3")});
    ASSERT_TRUE(b.run(eigenvectorExpert, "<Enter*50>"));
    // No vector matrix of no columns is left behind.
    EXPECT_EQ(textOf(*wb().draftCurrent), "Собст{}");
    EXPECT_EQ(listLength(wb().draftFirst), 1);
    EXPECT_EQ(b.panel(3), std::string(9, ' ') + kClosing);
  }
  {
    // A matrix that is not square has no polynomial and so no eigenvalues:
    // the run ends with its closing message and leaves no empty matrix on
    // which the polynomial expert would then run.
    ExpertBench b;
    b.setDraft({matrix("", "1 2 3; 4 5 6")});
    ASSERT_TRUE(b.run(eigenvectorExpert, "<Enter*50>"));
    for (const MatrixRecord* r = wb().draftFirst; r != nullptr; r = r->next)
      EXPECT_GT(r->rows * r->columns, 0);
    ASSERT_TRUE(b.run(charpolyExpert, "<Enter*50>"));
    EXPECT_FALSE(wb().charpolyRunning);
  }
  ExpertBench b;
  b.setDraft({matrix("Корни{}", "2 0; 0 3")});
  ASSERT_TRUE(b.run(jordanExpert, "<Enter*50>"));
  EXPECT_EQ(textOf(*wb().draftCurrent), "Не все указаны собственные значения.");
}

TEST(RootsExpert, NumbersTooLargeStopTheRun) {
  ExpertBench b;
  b.setDraft({matrix("F(x)=x^2-2147483647x+1", "1")});
  ASSERT_TRUE(b.run(rootsExpert, "<Enter*50>"));
  EXPECT_EQ(b.outcome(), ExpertOutcome::TooLarge);
  EXPECT_EQ(textOf(*wb().draftCurrent).rfind("Рациональн", 0), std::string::npos);
}

}  // namespace
}  // namespace linalg::testing
