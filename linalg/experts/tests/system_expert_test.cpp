// The linear-system expert: elimination of the augmented matrix, the
// consistency verdict, the basic and free unknowns and the solution table.
#include <gtest/gtest.h>

#include "linalg/experts/tests/expert_fixture.h"

namespace linalg::testing {
namespace {

using orv::Fraction;

// Closing message of a run that reached a solution table; an inconsistent system must end without
// it.
const std::string kSolved = "Система линейных уравнений решена. Желаю самостоятельных успехов !";

// Checks the table against the original augmented system: the particular
// solution solves it, every fundamental solution solves the homogeneous one,
// and there are n - rank of them.
void expectSolutionTable(const Cells& system, const MatrixRecord& table) {
  const QMatrix a = qOf(system);
  const size_t n = a[0].size() - 1;
  // The rank is taken without the right-hand side, because the number of free unknowns depends on
  // the coefficients alone.
  QMatrix coefficients = a;
  for (auto& row : coefficients)
    row.pop_back();
  const int rank = testing::rankOf(coefficients);
  ASSERT_EQ(table.rows, static_cast<int>(n));
  // One column for the particular solution and one for each free unknown: a single equation in
  // three unknowns has rank 1, so 3 - 1 + 1 = 3 columns.
  ASSERT_EQ(table.columns, static_cast<int>(n) - rank + 1);
  for (int col = 1; col <= table.columns; ++col) {
    // x[label - 1] = value of the table row with that label.
    std::vector<Q> x(n);
    for (int j = 1; j <= table.rows; ++j) {
      // Column exchanges reorder the table rows, so a value is placed by its label and not by its
      // row. With labels 2, 1 the first row fills x[1] and the second x[0]. The range is asserted
      // first because the label becomes an index.
      const int label = table.unknownLabels[static_cast<size_t>(j - 1)];
      ASSERT_GE(label, 1);
      ASSERT_LE(label, static_cast<int>(n));
      x[static_cast<size_t>(label - 1)] = Q(table.num(j, col), table.den(j, col));
    }
    for (const auto& row : a) {
      Q sum;
      for (size_t k = 0; k < n; ++k)
        sum = sum + row[k] * x[k];
      // Column 1 must reproduce the right-hand side row[n]; the later columns must give 0, as
      // solutions of the homogeneous system.
      EXPECT_EQ(sum, col == 1 ? row[n] : Q(0)) << "column " << col;
    }
  }
}

// The systems here are all consistent, since an inconsistent one gets no table to check. Among
// them are dependent rows, a zero row, a column of zeros and leading zeros that force a column
// exchange.
TEST(SystemExpert, SolutionTablesOfATableOfSystems) {
  const Cells cases[] = {
      {{F(1), F(1), F(2)}, {F(1), F(-1), F(0)}},
      {{F(1), F(1), F(1), F(1)}},
      {{F(2), F(1), F(-1), F(8)}, {F(-3), F(-1), F(2), F(-11)}, {F(-2), F(1), F(2), F(-3)}},
      {{F(1), F(2), F(3), F(4), F(10)},
       {F(2), F(4), F(6), F(8), F(20)},
       {F(0), F(0), F(1), F(1), F(2)}},
      {{F(0), F(0), F(1), F(3)}, {F(1), F(1), F(0), F(2)}},
      {{F(1, 2), F(1, 3), F(1)}, {F(1, 4), F(1, 5), F(2)}},
      {{F(1), F(1), F(2)}, {F(0), F(0), F(0)}, {F(1), F(-1), F(0)}},
      {{F(0), F(1), F(1)}},
      {{F(1), F(0), F(1)}, {F(2), F(0), F(2)}, {F(3), F(0), F(3)}},
  };
  for (const Cells& cells : cases) {
    ExpertBench b;
    b.setDraft({matrixOf(cells)});
    ASSERT_TRUE(b.run(systemExpert, "<Enter*300>"));
    // The table replaces the system in the same draft record, so it is judged against the
    // untouched cells of the case.
    expectSolutionTable(cells, b.draft(1));
    EXPECT_EQ(b.panelPicture(), messagePanel(10, 3, kSolved));
    EXPECT_FALSE(wb().augmentedView);
    EXPECT_EQ(b.uses(kSystemExpert), 1);
  }
}

TEST(SystemExpert, UniqueSolution) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1), F(2)}, {F(1), F(-1), F(0)}})});
  ASSERT_TRUE(b.run(systemExpert, "<Enter*60>"));
  EXPECT_EQ(cellValues(b.draft(1)), (Cells{{F(1)}, {F(1)}}));
  EXPECT_EQ(textOf(b.draft(1)), "Неиз.  Частное  ");
  EXPECT_TRUE(b.logged("Сделали коэффициенты по диагонали единичными."));
  EXPECT_TRUE(b.logged("Ранги основной и расширенной матриц =2."));
  EXPECT_TRUE(b.logged("Следовательно система совместна."));
  EXPECT_TRUE(b.logged("Т.к. число строк = числу неизвестных -> решение единственное."));
  // The basic and free unknowns are announced only when there are infinitely many solutions.
  EXPECT_FALSE(b.logged("Главные неизвестные - X1, X2."));
  // The solution view: "X1=" and the value after one cell width.
  EXPECT_EQ(testing::windowLine(b.console().screen(), 1, 2), "X1=     1");
}

TEST(SystemExpert, OneEquationInThreeUnknowns) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1), F(1), F(1)}})});
  ASSERT_TRUE(b.run(systemExpert, "<Enter*30>"));
  // The equation gives X1 = 1 - X2 - X3. With both free unknowns 0 the first column is 1, 0, 0;
  // setting X2 = 1 in the homogeneous equation gives -1, 1, 0, and X3 = 1 gives -1, 0, 1.
  EXPECT_EQ(cellValues(b.draft(1)),
            (Cells{{F(1), F(-1), F(-1)}, {F(0), F(1), F(0)}, {F(0), F(0), F(1)}}));
  EXPECT_EQ(textOf(b.draft(1)), "Неиз.  Частное  1-фунд. 2-фунд. ");
  EXPECT_TRUE(b.logged("Т.к. число строк < числа неизвестных -> решений бесконечно много."));
  EXPECT_TRUE(b.logged("Главные неизвестные - X1."));
  EXPECT_TRUE(b.logged("Свободные неизвестные - X2, X3."));
  // This shorter caption shows that the table is built up one fundamental solution at a time.
  EXPECT_TRUE(b.logged("Неиз.  Частное  1-фунд. "));
}

TEST(SystemExpert, ExchangeOfColumnsRenamesTheUnknowns) {
  ExpertBench b;
  // The equation is 0*X1 + X2 = 1. The pivot has to come from column 2, so X2 becomes the basic
  // unknown and heads the table while X1 is free.
  b.setDraft({matrixOf({{F(0), F(1), F(1)}})});
  ASSERT_TRUE(b.run(systemExpert, "<Enter*30>"));
  EXPECT_TRUE(b.logged("Переставили местами столбцы 1 и 2."));
  EXPECT_TRUE(b.logged("Главные неизвестные - X2."));
  EXPECT_TRUE(b.logged("Свободные неизвестные - X1."));
  const MatrixRecord& t = b.draft(1);
  EXPECT_EQ(t.unknownLabels[0], 2);
  EXPECT_EQ(t.unknownLabels[1], 1);
  EXPECT_EQ(cellValues(t), (Cells{{F(1), F(0)}, {F(0), F(1)}}));
  EXPECT_EQ(testing::windowLine(b.console().screen(), 1, 2).substr(0, 3), "X2=");
  EXPECT_EQ(testing::windowLine(b.console().screen(), 1, 3).substr(0, 3), "X1=");
}

TEST(SystemExpert, ZeroRowIsDeleted) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1), F(2)}, {F(0), F(0), F(0)}, {F(1), F(-1), F(0)}})});
  ASSERT_TRUE(b.run(systemExpert, "<Enter*60>"));
  EXPECT_TRUE(b.logged("Удалили нулевую строку 2."));
  EXPECT_TRUE(b.logged("Ранги основной и расширенной матриц =2."));
  EXPECT_EQ(cellValues(b.draft(1)), (Cells{{F(1)}, {F(1)}}));
}

TEST(SystemExpert, InconsistentSystemEndsAtItsRow) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1), F(1)}, {F(0), F(0), F(5)}})});
  ASSERT_TRUE(b.run(systemExpert, "<Enter*3>"));
  // One of the three Enters stays unread: the verdict takes a single key and no closing message
  // follows.
  EXPECT_EQ(b.keysRead(), 2u);  // theory, the verdict
  EXPECT_EQ(textOf(b.draft(1)), "Система несовместна. Смотри строку 2.");
  EXPECT_FALSE(wb().augmentedView);
  EXPECT_EQ(b.draft(1).columns, 3);  // no solution table
  for (int line = 1; line <= 5; ++line)
    EXPECT_EQ(b.panel(line).find("решена"), std::string::npos);

  // Found on the way: x + y = 1, x + y = 2.
  ExpertBench c;
  // Subtracting row 1 from row 2 leaves 0 0 1, that is 0 = 1, so the contradiction appears only
  // after an elimination step.
  c.setDraft({matrixOf({{F(1), F(1), F(1)}, {F(1), F(1), F(2)}})});
  ASSERT_TRUE(c.run(systemExpert, "<Enter*30>"));
  EXPECT_EQ(textOf(c.draft(1)), "Система несовместна. Смотри строку 2.");
  EXPECT_EQ(cellValues(c.draft(1)), (Cells{{F(1), F(1), F(1)}, {F(0), F(0), F(1)}}));
}

TEST(SystemExpert, OneZeroRowRepeatsItsDeletionUntilEsc) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(0), F(0), F(0)}})});
  ASSERT_TRUE(b.run(systemExpert, "<Enter*5><Esc>"));
  EXPECT_EQ(b.keysRead(), 6u);
  EXPECT_EQ(textOf(b.draft(1)), "Удалили нулевую строку 1.");
  EXPECT_EQ(b.draft(1).rows, 1);
  EXPECT_TRUE(wb().augmentedView);  // an abandoned run leaves it on
}

TEST(SystemExpert, EscLeavesTheAugmentedViewOn) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1), F(2)}, {F(1), F(-1), F(0)}})});
  // Enter leaves the theory page, the first Esc ends the demonstration at its first mark and the
  // second ends the run at the expert's own wait. The multiplier shown is -1/1 = -1, the one that
  // clears the 1 below the pivot.
  ASSERT_TRUE(b.run(systemExpert, "<Enter><Esc><Esc>"));
  EXPECT_TRUE(wb().augmentedView);
  EXPECT_EQ(textOf(b.draft(1)), "Отметим строку 1 домножив ее на -1.");
  // "=" in the last place of the cell before the right-hand side: window
  // column 16 of row 1.
  EXPECT_EQ(orv::testing::charAt(b.console().screen(), 17, 3), '=');
  EXPECT_EQ(orv::testing::charAt(b.console().screen(), 17, 4), '=');
}

TEST(SystemExpert, EscAtTheConsistencyReport) {
  // Already diagonal with units, so no elimination waits come first and the third key falls on the
  // ranks.
  const Cells diagonal = {{F(1), F(0), F(1)}, {F(0), F(1), F(2)}};
  {
    // Esc at the ranks ends the run.
    ExpertBench b;
    b.setDraft({matrixOf(diagonal)});
    // The spare Enters would carry the run further if Esc did not end it, so the ranks text
    // staying in place is the proof.
    ASSERT_TRUE(b.run(systemExpert, "<Enter><Enter><Esc><Enter*5>"));
    EXPECT_EQ(textOf(b.draft(1)), "Ранги основной и расширенной матриц =2.");
    EXPECT_TRUE(wb().augmentedView);
  }
  {
    // Esc at "совместна" has no special effect.
    ExpertBench b;
    b.setDraft({matrixOf(diagonal)});
    // The fourth key meets the consistency line, and the run continues to the table X1 = 1, X2 =
    // 2.
    ASSERT_TRUE(b.run(systemExpert, "<Enter><Enter><Enter><Esc><Enter*3>"));
    EXPECT_EQ(b.panelPicture(), messagePanel(10, 3, kSolved));
    EXPECT_EQ(cellValues(b.draft(1)), (Cells{{F(1)}, {F(2)}}));
  }
  {
    ExpertBench b;
    b.setDraft({matrixOf(diagonal, orv::toCp866("task"))});
    ASSERT_TRUE(b.run(systemExpert, "<Esc>"));
    EXPECT_EQ(textOf(b.draft(1)), "task");
    // The augmented view is switched on only after the theory page, so leaving there keeps it off.
    EXPECT_FALSE(wb().augmentedView);
  }
}

TEST(SystemExpert, OneColumnIsRefused) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1)}, {F(2)}})});
  // A single key is enough: the refusal comes without a theory page, though the use is still
  // counted.
  ASSERT_TRUE(b.run(systemExpert, "x"));
  EXPECT_EQ(b.panelPicture(),
            messagePanel(25, 3, "Стыдно не знать, что это не система. Всего хорошего !"));
  EXPECT_FALSE(wb().augmentedView);
  EXPECT_EQ(b.uses(kSystemExpert), 1);
}

}  // namespace
}  // namespace linalg::testing
