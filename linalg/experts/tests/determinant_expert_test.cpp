// The determinant expert: Mn, the diagonal form and the product of the
// diagonal, run headless; its results checked by an elimination of the
// test's own.
#include <gtest/gtest.h>

#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/experts/tests/square_matrices.h"

namespace linalg::testing {
namespace {

TEST(DeterminantExpert, DeterminantOfATableOfMatrices) {
  for (const Cells& cells : testing::squareMatrices()) {
    ExpertBench b;
    b.setDraft({matrixOf(cells)});
    ASSERT_TRUE(b.run(determinantExpert, "<Enter*300>"));
    // The expected value comes from a separate elimination in 64-bit fractions, so it shares no
    // arithmetic with the expert.
    const Q det = testing::determinantOf(qOf(cells));
    const MatrixRecord& m = b.draft(1);
    // After the run the factor of the matrix holds the determinant itself, including 0 for a
    // singular one.
    EXPECT_EQ(Q(m.factor.num, m.factor.den), det) << textOf(m);
    const std::string text = textOf(m);
    // A singular matrix stops at its zero row, so neither the diagonal form nor the closing
    // message can be expected of it.
    if (det.n == 0) {
      EXPECT_EQ(text.rfind("Определитель=0, т.к. встретилась нулевая строка ", 0), 0u) << text;
      continue;
    }
    const std::string tail =
        "=" + orv::formatFraction(static_cast<int32_t>(det.n), static_cast<int32_t>(det.d));
    // This must be an ASSERT: with a shorter text the unsigned subtraction below would wrap around
    // and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail) << text;
    EXPECT_EQ(text.rfind("Определитель=", 0), 0u) << text;
    // Diagonal form.
    for (int r = 1; r <= m.rows; ++r)
      for (int c = 1; c <= m.columns; ++c)
        if (r != c) {
          // The diagonal may hold other values than 1; its product is covered by the factor check
          // above.
          EXPECT_EQ(m.num(r, c), 0) << text;
        }
    EXPECT_EQ(b.panelPicture(),
              messagePanel(15, 3, "Определитель найден. Будьте самостоятельней !"));
  }
}

// The single row exchange turns Mn from 1 to -1, and the diagonal is then 1, 1, which gives the
// line -1*1*1=-1.
TEST(DeterminantExpert, PermutationGivesMinusOne) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(0), F(1)}, {F(1), F(0)}})});
  ASSERT_TRUE(b.run(determinantExpert, "<Enter*20>"));
  EXPECT_EQ(textOf(b.draft(1)), "Определитель=-1*1*1=-1");
  EXPECT_EQ(b.draft(1).factor.num, -1);
  // Entry 0 is the text of the matrix at the theory page, so the first line of the expert is entry
  // 1.
  EXPECT_EQ(b.log()[1], "Присвоили множителю матрицы Mn = 1.");
  EXPECT_TRUE(b.logged("Перемножаем элементы диагонали и Mn."));
}

TEST(DeterminantExpert, FactorShownBesideTheMiddleRowAfterEachStep) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(0), F(1), F(0)}, {F(1), F(0), F(0)}, {F(0), F(0), F(1)}})});
  std::vector<std::string> mn;
  b.console().backend().setBeforeKeyHook([&](std::size_t) {
    // Row 2 ((3 div 2) + 1) on window line 3, screen line 4; column 32 is 33.
    mn.push_back(b.console().text(33, 4, 37, 4)[0]);
  });
  // theory, Mn = 1, two marks, the Mn= wait
  b.keys("<Enter*4>");
  // The expert is called directly because the script is meant to run out. The hook runs before
  // each read, so four Enters and the read that finds no key make five entries, the last one at
  // the Mn= wait.
  EXPECT_THROW(determinantExpert(b.draft(1)), orv::ScriptEnded);
  ASSERT_EQ(mn.size(), 5u);
  EXPECT_EQ(mn[4], "Mn=-1");
}

// Row 2 is twice row 1, so elimination turns it into the zero row that the message names.
TEST(DeterminantExpert, SingularStopsAtTheZeroRow) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(2), F(3)}, {F(2), F(4), F(6)}, {F(1), F(1), F(1)}})});
  ASSERT_TRUE(b.run(determinantExpert, "<Enter*100>"));
  EXPECT_EQ(b.draft(1).factor.num, 0);
  EXPECT_EQ(textOf(b.draft(1)), "Определитель=0, т.к. встретилась нулевая строка 2.");
  // The closing message must not appear on any panel line after this early stop.
  for (int line = 1; line <= 5; ++line)
    EXPECT_EQ(b.panel(line).find("Определитель"), std::string::npos);
}

TEST(DeterminantExpert, NonSquareIsRefusedAndCounted) {
  ExpertBench b;
  const MatrixRecord m = matrixOf({{F(1), F(2), F(3)}, {F(4), F(5), F(6)}});
  b.setDraft({m});
  ASSERT_TRUE(b.run(determinantExpert, "x"));
  EXPECT_EQ(testing::imageOf(b.draft(1)), testing::imageOf(m));
  // A refused run still counts as a use.
  EXPECT_EQ(b.uses(kDeterminantExpert), 1);
  EXPECT_EQ(b.panel(2), "    Стыдно не знать, что определитель матрицы ищется только тогда, когда");
  EXPECT_EQ(b.panel(3), "    она квадратная. Читайте соответствующую литературу. Всего хорошего !");
  EXPECT_EQ(b.beeps(50), 3);  // the red wipe
}

TEST(DeterminantExpert, ClosingDuringTheCharacteristicPolynomial) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(2), F(1)}, {F(1), F(1)}})});
  // Set by hand to stand for an outer run; it changes the closing message, while the determinant
  // 2*1-1*1 = 1 is found as usual.
  wb().charpolyRunning = true;
  ASSERT_TRUE(b.run(determinantExpert, "<Enter*30>"));
  EXPECT_EQ(b.panelPicture(), messagePanel(15, 3, "Определитель я нашла !"));
  EXPECT_EQ(b.draft(1).factor.num, 1);
}

// The text left in the matrix shows where each run stopped. In the third case the first Esc only
// cuts the exchange short, before its second mark is shown, and the second Esc ends the run.
TEST(DeterminantExpert, EscAtEveryKindOfWait) {
  // The zero in the corner forces a row exchange, without which the waits at the marks and at Mn=
  // would not come up.
  const Cells cells = {{F(0), F(1)}, {F(2), F(3)}};
  const struct {
    const char* keys;
    const char* text;
  } cases[] = {
      {"<Esc>", "task"},
      {"<Enter><Esc>", "Присвоили множителю матрицы Mn = 1."},
      {"<Enter><Enter><Esc><Esc>", "Отметим строку 1."},  // inside the exchange, then Mn=
      {"<Enter*4><Esc>", "Переотмечаем строки 1 и 2."},   // at Mn=
  };
  for (const auto& c : cases) {
    ExpertBench b;
    b.setDraft({matrixOf(cells, orv::toCp866("task"))});
    ASSERT_TRUE(b.run(determinantExpert, c.keys)) << c.keys;
    EXPECT_EQ(textOf(b.draft(1)), c.text) << c.keys;
    EXPECT_EQ(b.panel(3).find("Определитель"), std::string::npos) << c.keys;
  }
}

}  // namespace
}  // namespace linalg::testing
