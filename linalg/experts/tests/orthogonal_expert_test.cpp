// The orthogonalization expert: Gram-Schmidt on the rows of the current
// matrix, its labels in the draft and its blackboard over the fair copy.
#include <gtest/gtest.h>

#include "linalg/experts/tests/expert_fixture.h"

namespace linalg::testing {
namespace {

using orv::Fraction;

Q dot(const std::vector<Q>& u, const std::vector<Q>& v) {
  Q sum;
  for (size_t j = 0; j < u.size(); ++j)
    sum = sum + u[j] * v[j];
  return sum;
}

// Screen text of the fair-copy window at column x, line y, `n` characters.
std::string fairText(ExpertBench& b, int x, int y, int n) {
  return b.console().text(41 + x, 1 + y, 40 + x + n, 1 + y)[0];
}
uint8_t fairAttr(ExpertBench& b, int x, int y) {
  return orv::testing::attrAt(b.console().screen(), 41 + x, 1 + y);
}

TEST(OrthogonalExpert, OrthogonalSystemsOfATableOfMatrices) {
  const Cells cases[] = {
      {{F(1), F(1)}, {F(1), F(0)}},
      {{F(1), F(0)}, {F(2), F(0)}, {F(3), F(0)}},
      {{F(1), F(1), F(0)}, {F(1), F(0), F(1)}, {F(0), F(1), F(1)}},
      {{F(1), F(2), F(3)}, {F(2), F(4), F(6)}, {F(1), F(0), F(-1)}},
      {{F(0), F(0), F(0)}, {F(1), F(2), F(2)}},
      {{F(1, 2), F(1, 3), F(1, 4), F(1)}, {F(1), F(-1), F(1), F(-1)}, {F(2), F(0), F(1), F(3)}},
      {{F(3), F(4)}},
  };
  for (const Cells& cells : cases) {
    ExpertBench b;
    b.setDraft({matrixOf(cells)});
    ASSERT_TRUE(b.run(orthogonalExpert, "<Enter*100>"));
    EXPECT_EQ(cellValues(b.draft(1)), cells);  // A stays
    ASSERT_EQ(listLength(wb().draftFirst), 2);
    EXPECT_EQ(wb().draftCurrent, &b.draft(2));
    const QMatrix a = qOf(cells);
    const QMatrix out = qOf(b.draft(2));
    const int rank = testing::rankOf(a);
    EXPECT_EQ(static_cast<int>(out.size()), std::max(rank, 1));
    for (size_t i = 0; i < out.size(); ++i) {
      if (rank > 0) {
        EXPECT_NE(dot(out[i], out[i]), Q(0));
      }
      for (size_t k = 0; k < i; ++k)
        EXPECT_EQ(dot(out[i], out[k]), Q(0));
    }
    // The new vectors span the same space as the old.
    QMatrix both = a;
    both.insert(both.end(), out.begin(), out.end());
    EXPECT_EQ(testing::rankOf(both), rank);
    EXPECT_EQ(textOf(b.draft(2)), "Ортогонализация системы векторов закончена.");
  }
}

TEST(OrthogonalExpert, TwoVectorsStepByStep) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1)}, {F(1), F(0)}})});
  // Stop at the wait that shows c[1] of the second vector.
  b.keys("<Enter><Enter>");
  EXPECT_THROW(orthogonalExpert(b.draft(1)), orv::ScriptEnded);
  EXPECT_EQ(textOf(b.draft(2)), "Для 2-го вектора c[1]=1/2.");
  // The blackboard: formula 2 on the line of B's row 2 (A takes lines 1-5,
  // B's text line is 6), green on blue; the caret and the coefficient below
  // it in red on blue.
  EXPECT_EQ(fairText(b, 1, 8, 14), "A[2]-c[1]*B[1]");
  EXPECT_EQ(fairAttr(b, 1, 8), 0x12);
  EXPECT_EQ(fairText(b, 6, 9, 2), "/\\");
  EXPECT_EQ(fairAttr(b, 6, 9), 0x14);
  EXPECT_EQ(fairText(b, 13, 10, 24), "=(A[2],B[1])/(B[1],B[1])");
  EXPECT_EQ(fairText(b, 1, 7, 4), "A[1]");
  EXPECT_EQ(fairAttr(b, 20, 1), 0x17);
  // The labels in the draft: A's rows, B's built row, and the row to come.
  const orv::ScreenBuffer& screen = b.console().screen();
  EXPECT_EQ(testing::windowLine(screen, 1, 2).substr(31), "= A[1]");
  EXPECT_EQ(testing::windowLine(screen, 1, 3).substr(31), "= A[2]");
  EXPECT_EQ(testing::windowLine(screen, 1, 7).substr(31), "=B[1]=");
  EXPECT_EQ(testing::windowLine(screen, 1, 8).substr(30), "?=B[2]=");

  ExpertBench c;
  c.setDraft({matrixOf({{F(1), F(1)}, {F(1), F(0)}})});
  c.keys("<Enter*3>");
  EXPECT_THROW(orthogonalExpert(c.draft(1)), orv::ScriptEnded);
  EXPECT_EQ(cellValues(c.draft(2)), (Cells{{F(1), F(1)}, {F(1, 2), F(-1, 2)}}));
  EXPECT_EQ(textOf(c.draft(2)), "Построили  2-й вектор.");
}

TEST(OrthogonalExpert, CaretStepsWithTheVectorIndex) {
  // Five vectors of two components: A takes lines 1-8, B's row 5 stands on
  // line 14 and the caret line is 15.
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(0)}, {F(0), F(1)}, {F(1), F(1)}, {F(1), F(2)}, {F(2), F(1)}})});
  // theory, B[1], 2 + 3 + 4 waits for vectors 2 to 4, then c[1], c[2] of 5.
  b.keys("<Enter*12>");
  EXPECT_THROW(orthogonalExpert(b.draft(1)), orv::ScriptEnded);
  EXPECT_EQ(textOf(b.draft(2)).rfind("Для 5-го вектора c[2]=", 0), 0u) << textOf(b.draft(2));
  EXPECT_EQ(fairText(b, 1, 14, 36), "A[5]-c1*B[1]-c2*B[2]-c3*B[3]-c4*B[4]");
  EXPECT_EQ(fairText(b, 14, 15, 2), "/\\");
  EXPECT_EQ(fairText(b, 6, 15, 2), "  ");
  EXPECT_EQ(fairText(b, 13, 16, 24), "=(A[5],B[2])/(B[2],B[2])");
}

TEST(OrthogonalExpert, DependentVectorsAreRemoved) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(0)}, {F(2), F(0)}, {F(3), F(0)}})});
  std::vector<std::string> deletions;
  b.console().backend().setBeforeKeyHook([&](std::size_t) {
    const std::string t = textOf(*wb().draftCurrent);
    if (t.find("нулевой") != std::string::npos) deletions.push_back(t);
  });
  ASSERT_TRUE(b.run(orthogonalExpert, "<Enter*20>"));
  EXPECT_EQ(deletions, (std::vector<std::string>{"2-й вектор нулевой -> его исключаем.",
                                                 "2-й вектор нулевой -> его исключаем."}));
  EXPECT_EQ(cellValues(b.draft(2)), (Cells{{F(1), F(0)}}));
}

TEST(OrthogonalExpert, FinalWaitCopiesOnF1Only) {
  for (const char* key : {"<F1>", "C"}) {
    ExpertBench b;
    b.setDraft({matrixOf({{F(1), F(1)}, {F(1), F(0)}})});
    const int fairBefore = listLength(wb().fairFirst);
    ASSERT_TRUE(b.run(orthogonalExpert, std::string("<Enter*4>") + key)) << key;
    const bool copied = std::string(key) == "<F1>";
    EXPECT_EQ(listLength(wb().fairFirst), fairBefore + (copied ? 1 : 0)) << key;
    if (copied) {
      EXPECT_EQ(cellValues(*wb().fairCurrent), cellValues(b.draft(2)));
    }
    // The blackboard is gone.
    EXPECT_EQ(fairAttr(b, 20, 1) & 0xF0, 0) << key;
  }
}

TEST(OrthogonalExpert, CopyAtAStepWaitWipesTheBlackboard) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1)}, {F(1), F(0)}})});
  b.keys("<Enter>C");
  EXPECT_THROW(orthogonalExpert(b.draft(1)), orv::ScriptEnded);
  EXPECT_EQ(listLength(wb().fairFirst), 2);
  EXPECT_EQ(cellValues(*wb().fairCurrent), (Cells{{F(1), F(1)}}));
  // The next formula goes onto the redrawn window.
  EXPECT_EQ(fairText(b, 1, 8, 14), "A[2]-c[1]*B[1]");
}

TEST(OrthogonalExpert, EscLeavesTheHalfBuiltSystem) {
  {
    ExpertBench b;
    b.setDraft({matrixOf({{F(1), F(1)}, {F(1), F(0)}})});
    ASSERT_TRUE(b.run(orthogonalExpert, "<Enter><Enter><Esc>"));
    EXPECT_EQ(b.draft(2).rows, 1);
    EXPECT_EQ(textOf(b.draft(2)), "Для 2-го вектора c[1]=1/2.");
    EXPECT_EQ(fairAttr(b, 20, 1), 0x17);  // the blackboard stays
  }
  for (const char* key : {"<Esc>", "<Ctrl-C>"}) {
    ExpertBench b;
    b.setDraft({matrixOf({{F(1), F(1)}, {F(1), F(0)}})});
    ASSERT_TRUE(b.run(orthogonalExpert, key));
    EXPECT_EQ(listLength(wb().draftFirst), 1) << key;
    EXPECT_EQ(b.uses(kOrthogonalExpert), 1) << key;
  }
}

TEST(OrthogonalExpert, SixVectorsUseTheSixthFormula) {
  Cells cells(6, std::vector<Fraction>(6, F(0)));
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j <= i; ++j)
      cells[static_cast<size_t>(i)][static_cast<size_t>(j)] = F(1);
  ExpertBench b;
  b.setDraft({matrixOf(cells)});
  // theory, B[1], then 2 + 3 + 4 + 5 waits for vectors 2 to 5, c[1] of 6.
  b.keys("<Enter*16>");
  EXPECT_THROW(orthogonalExpert(b.draft(1)), orv::ScriptEnded);
  EXPECT_EQ(textOf(b.draft(2)).rfind("Для 6-го вектора c[1]=", 0), 0u) << textOf(b.draft(2));
  EXPECT_EQ(fairText(b, 1, 16, 36), "A[6]-c1*B1-c2*B2-c3*B3-c4*B4-c5*B[5]");
}

TEST(OrthogonalExpert, NoRecordLeftEndsTheRunWithTheErrorBeep) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(1)}, {F(1), F(0)}})});
  orv::RecordBudget::instance().reset(0);
  ASSERT_TRUE(b.run(orthogonalExpert, "<Enter>"));
  EXPECT_EQ(listLength(wb().draftFirst), 1);
  EXPECT_EQ(b.beeps(70), 4);
}

}  // namespace
}  // namespace linalg::testing
