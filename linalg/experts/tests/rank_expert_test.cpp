// The rank expert, and the elimination step it drives, run headless on small
// matrices.
#include <gtest/gtest.h>

#include "linalg/experts/elimination.h"
#include "linalg/experts/tests/expert_fixture.h"

namespace linalg::testing {
namespace {

using orv::Fraction;

TEST(RankExpert, RankOfATableOfMatrices) {
  const Cells cases[] = {
      {{F(1), F(2)}, {F(3), F(4)}},
      {{F(1), F(2), F(3)}, {F(2), F(4), F(6)}, {F(1), F(0), F(1)}},
      {{F(0), F(0), F(1)}, {F(0), F(2), F(0)}, {F(3), F(0), F(0)}},
      {{F(1, 2), F(-1, 3)}, {F(3), F(-2)}},
      {{F(1), F(1), F(1), F(1)}},
      {{F(1)}, {F(2)}, {F(3)}},
      {{F(0), F(1), F(2)}, {F(0), F(2), F(4)}, {F(0), F(3), F(7)}, {F(0), F(0), F(5)}},
      {{F(2), F(-1), F(0), F(1)}, {F(4), F(-2), F(1), F(0)}, {F(6), F(-3), F(1), F(1)}},
      {{F(1), F(2), F(3), F(4), F(5), F(6)},
       {F(6), F(5), F(4), F(3), F(2), F(1)},
       {F(1), F(0), F(1), F(0), F(1), F(0)},
       {F(0), F(1), F(0), F(1), F(0), F(1)},
       {F(7), F(7), F(7), F(7), F(7), F(7)},
       {F(1), F(-1), F(1), F(-1), F(1), F(-2)}},
  };
  for (const Cells& cells : cases) {
    ExpertBench b;
    b.setDraft({matrixOf(cells)});
    ASSERT_TRUE(b.run(rankExpert, "<Enter*200>"));
    const int rank = testing::rankOf(qOf(cells));
    const MatrixRecord& m = b.draft(1);
    EXPECT_EQ(textOf(m), "Ранг исходной матрицы = " + std::to_string(rank) + ".");
    EXPECT_EQ(m.rows, rank);
    // What is left is upper triangular with a pivot on every row.
    for (int r = 1; r <= m.rows; ++r) {
      EXPECT_NE(m.num(r, r), 0);
      for (int c = 1; c < r; ++c)
        EXPECT_EQ(m.num(r, c), 0);
    }
    EXPECT_EQ(b.uses(kRankExpert), 1);
  }
}

TEST(RankExpert, ZeroMatrices) {
  {
    ExpertBench b;
    b.setDraft({matrixOf({{F(0)}})});
    ASSERT_TRUE(b.run(rankExpert, "<Enter*5>"));
    EXPECT_EQ(textOf(b.draft(1)), "Ранг исходной матрицы =0.");
    EXPECT_EQ(b.panelPicture(), messagePanel(10, 3, kAlreadySolved));
  }
  {
    ExpertBench b;
    b.setDraft({matrixOf({{F(0), F(0), F(0)}, {F(0), F(0), F(0)}, {F(0), F(0), F(0)}})});
    ASSERT_TRUE(b.run(rankExpert, "<Enter*10>"));
    EXPECT_EQ(b.log(), (std::vector<std::string>{"", "Удалили нулевую строку 1.",
                                                 "Ранг исходной матрицы =0."}));
    EXPECT_EQ(b.keysRead(), 4u);  // theory, two deletions, closing
    EXPECT_EQ(b.draft(1).rows, 1);
    EXPECT_EQ(b.panelPicture(), messagePanel(20, 3, "Ранг найден и я надеюсь Вы довольны !"));
  }
}

TEST(RankExpert, TriangularMatrixIsAlreadySolved) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(2), F(3)}, {F(0), F(4), F(5)}, {F(0), F(0), F(6)}})});
  ASSERT_TRUE(b.run(rankExpert, "<Enter>x"));
  EXPECT_EQ(textOf(b.draft(1)), "Ранг исходной матрицы = 3.");
  EXPECT_EQ(b.panelPicture(), messagePanel(10, 3, kAlreadySolved));
  // The message goes on at the start of line 4.
  EXPECT_EQ(b.panel(4), "здоровы!");
  EXPECT_FALSE(wb().stepDemonstrated);
}

TEST(RankExpert, TheoryPageAndPromptLine) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1)}})});
  b.keys("<Esc>");
  EXPECT_THROW(
      {
        b.console().backend().setBeforeKeyHook([&](std::size_t k) {
          if (k != 0) return;
          EXPECT_EQ(
              b.panel(1),
              "  Для  нахождения  ранга текущей матрицы необходимо привести ее к треугольному");
          EXPECT_EQ(
              b.panel(2),
              "виду,  воспользовавшись  методом  Гаусса.  Я  займусь этой работой в пошаговом");
          EXPECT_EQ(b.panel(4),
                    "[Esc - прервать] [C  - по ходу копировать] [Ret - продолжить] [? - сюда]");
          EXPECT_EQ(orv::testing::attrAt(b.console().screen(), 2, 23), 0x02);
          throw orv::ScriptEnded{};
        });
        rankExpert(b.draft(1));
      },
      orv::ScriptEnded);
}

// An exchange of rows: both marks, then the exchange and the new marking.
TEST(RankExpert, ExchangeOfRows) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(0), F(1)}, {F(1), F(0)}})});
  ASSERT_TRUE(b.run(rankExpert, "<Enter*10>"));
  EXPECT_EQ(b.log(),
            (std::vector<std::string>{"", "Отметим строку 1.", "Отметим строку 2.",
                                      "Переотмечаем строки 1 и 2.", "Ранг исходной матрицы = 2."}));
  EXPECT_EQ(cellValues(b.draft(1)), (Cells{{F(1), F(0)}, {F(0), F(1)}}));
  EXPECT_EQ(b.draft(1).factor.num, -1);
  EXPECT_EQ(b.draft(1).markedRow1, -1);
  EXPECT_EQ(b.panelPicture(), messagePanel(20, 3, "Ранг найден и я надеюсь Вы довольны !"));
}

TEST(RankExpert, ExchangeOfColumnsCarriesTheLabels) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(0), F(1)}, {F(0), F(2)}})});
  ASSERT_TRUE(b.run(rankExpert, "<Enter*20>"));
  const MatrixRecord& m = b.draft(1);
  EXPECT_EQ(m.unknownLabels[0], 2);
  EXPECT_EQ(m.unknownLabels[1], 1);
  EXPECT_EQ(m.factor.num, -1);
  EXPECT_TRUE(b.logged("Отметим столбец 1."));
  EXPECT_TRUE(b.logged("Отметим столбец 2."));
  EXPECT_TRUE(b.logged("Переставили местами столбцы 1 и 2."));
  EXPECT_TRUE(b.logged("Переотмечаем столбцы 1 и 2."));
  EXPECT_TRUE(b.logged("Удалили нулевую строку 2."));
  EXPECT_EQ(textOf(m), "Ранг исходной матрицы = 1.");
}

// The elimination: the pivot row marked with its multiplier, the target with
// 1, the combination, the new marking; "*" marks stand at column 30.
TEST(RankExpert, EliminationWithMarksAndMultipliers) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(2), F(1)}, {F(3), F(5)}})});
  std::vector<std::string> row1Marks;
  std::vector<std::string> row2Marks;
  b.console().backend().setBeforeKeyHook([&](std::size_t) {
    // Row r stands on window line 1 + r, screen line 2 + r; column 30 is
    // screen column 31.
    row1Marks.push_back(b.console().text(31, 3, 34, 3)[0]);
    row2Marks.push_back(b.console().text(31, 4, 34, 4)[0]);
  });
  b.keys("<Enter*3>");
  EXPECT_THROW(rankExpert(b.draft(1)), orv::ScriptEnded);
  EXPECT_EQ(textOf(b.draft(1)), "Строка 2= строка 1 * -3/2 + строка 2.");
  EXPECT_EQ(row1Marks[1], "*-3/");
  EXPECT_EQ(row2Marks[2], "*1  ");
  EXPECT_EQ(b.draft(1).markedRow1, 1);
  EXPECT_EQ(b.draft(1).markedRow2, 2);
  EXPECT_EQ(cellValues(b.draft(1)), (Cells{{F(2), F(1)}, {F(0), F(7, 2)}}));
}

TEST(RankExpert, CopiesAtStepWaitsButNotInsideTheFirstTwoDemonstrationWaits) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1)}, {F(1), F(2)}})});
  // theory, demo wait 1 (C: nothing), demo wait 2 (C: nothing), step wait 5
  // of the demonstration (C), the expert's wait (C), closing.
  ASSERT_TRUE(b.run(rankExpert, "<Enter>CCCC<Enter>"));
  EXPECT_EQ(listLength(wb().fairFirst), 3);
  // The snapshots: after the combination, with both rows still marked, and
  // after the new marking.
  EXPECT_EQ(textOf(b.fair(2)), "Строка 2= строка 1 * -1 + строка 2.");
  EXPECT_EQ(b.fair(2).markedRow2, 2);
  EXPECT_EQ(textOf(b.fair(3)), "Переотмечаем строки 1 и 2.");
  EXPECT_EQ(wb().fairCurrent, &b.fair(3));
}

TEST(RankExpert, FiveCopiesAreFiveSnapshots) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(0), F(1)}, {F(1), F(0)}, {F(1), F(1)}})});
  // Row exchange: two step waits and the expert's wait, all C.
  ASSERT_FALSE(b.run(rankExpert, "<Enter>CCC<Enter><Enter>CC"));
  EXPECT_EQ(listLength(wb().fairFirst), 6);
  EXPECT_EQ(textOf(b.fair(2)), "Отметим строку 1.");
  EXPECT_EQ(textOf(b.fair(3)), "Отметим строку 2.");
  EXPECT_EQ(textOf(b.fair(4)), "Переотмечаем строки 1 и 2.");
  EXPECT_EQ(cellValue(b.fair(2), 1, 1), F(0));
  EXPECT_EQ(cellValue(b.fair(4), 1, 1), F(1));
  EXPECT_EQ(textOf(b.fair(5)), "Строка 3= строка 1 * -1 + строка 3.");
  EXPECT_EQ(textOf(b.fair(6)), "Переотмечаем строки 1 и 3.");
}

// Esc inside a demonstration ends only the demonstration; the expert's own
// wait comes next, where Esc ends the run.
TEST(RankExpert, EscInsideADemonstration) {
  const struct {
    const char* keys;
    bool combined;
  } cases[] = {
      {"<Enter><Esc><Esc>", false},               // first mark
      {"<Enter><Enter><Esc><Esc>", false},        // second mark
      {"<Enter><Enter><Enter><Esc><Esc>", true},  // after the combination
  };
  for (const auto& c : cases) {
    ExpertBench b;
    b.setDraft({matrixOf({{F(1), F(1)}, {F(2), F(3)}})});
    ASSERT_TRUE(b.run(rankExpert, c.keys)) << c.keys;
    EXPECT_EQ(cellValue(b.draft(1), 2, 1), c.combined ? F(0) : F(2)) << c.keys;
    EXPECT_EQ(b.draft(1).markedRow1, 1) << c.keys;  // the marks stay
    EXPECT_EQ(wb().stepDemonstrated, c.combined) << c.keys;
    EXPECT_EQ(b.panel(3).find("Ранг найден"), std::string::npos) << c.keys;
  }
  // Another key at the expert's wait goes on: the same work is found again.
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1)}, {F(2), F(3)}})});
  ASSERT_TRUE(b.run(rankExpert, "<Enter><Esc><Enter><Enter*8>"));
  // theory, the first mark (Esc), the expert's wait, the whole demonstration
  // (three waits), the expert's wait, closing
  EXPECT_EQ(b.keysRead(), 8u);
  EXPECT_EQ(textOf(b.draft(1)), "Ранг исходной матрицы = 2.");
}

TEST(RankExpert, EscAtTheTheoryChangesNothing) {
  ExpertBench b;
  const MatrixRecord m = matrixOf({{F(0), F(1)}, {F(1), F(0)}}, "task");
  b.setDraft({m});
  ASSERT_TRUE(b.run(rankExpert, "<Esc>"));
  EXPECT_EQ(testing::imageOf(b.draft(1)), testing::imageOf(m));
  EXPECT_EQ(b.uses(kRankExpert), 1);
}

}  // namespace
}  // namespace linalg::testing
