// The expert menu: its items and keys, the counters, the focus rule, and a
// run of the whole program from the main menu.
#include <gtest/gtest.h>

#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/testing/program_run.h"
#include "linalg/workbench/menu.h"

namespace linalg::testing {
namespace {

using orv::Fraction;

const Cells k22 = {{F(1), F(2)}, {F(3), F(4)}};

TEST(ExpertMenu, ShowsItsNineItems) {
  ExpertBench b;
  b.setDraft({matrixOf(k22)});
  b.keys("<Esc>");
  expertMenuLoop();
  // Column 1 from panel column 1, column 2 from panel column 41.
  const auto& c = b.console();
  EXPECT_EQ(c.text(2, 20, 24, 20)[0], "F1  -найду ранг матрицы");
  EXPECT_EQ(c.text(42, 20, 67, 20)[0], "F6  -строю жорданову форму");
  EXPECT_EQ(c.text(2, 24, 38, 24)[0], "F5  -ортогонализирую систему векторов");
  EXPECT_EQ(c.text(42, 24, 72, 24)[0], "Esc -возврат к предыдущему меню");
  // The highlighted item in black on light grey.
  EXPECT_EQ(orv::testing::attrAt(b.console().screen(), 2, 20), 0x70);
}

TEST(ExpertMenu, EveryItemCountsItsRun) {
  ExpertBench b;
  const MatrixRecord m = matrixOf(k22, orv::toCp866("task"));
  b.setDraft({m});
  b.keys("<F1><Esc><F2><Esc><F3><Esc><F4><Esc><F5><Esc><F6><Esc><F7><Esc><F8>x<F9><Esc><F10>");
  expertMenuLoop();
  for (int k = 0; k < kExpertKinds; ++k)
    EXPECT_EQ(wb().expertUses[static_cast<size_t>(k)], 1) << k;
  EXPECT_EQ(listLength(wb().draftFirst), 1);
  EXPECT_EQ(testing::imageOf(b.draft(1)), testing::imageOf(m));
  EXPECT_EQ(b.console().backend().keysLeft(), 0u);
}

TEST(ExpertMenu, EnterAndTabRunTheHighlightedItem) {
  ExpertBench b;
  b.setDraft({matrixOf(k22)});
  // F3 runs the determinant and stays highlighted; Enter runs it again; Down
  // and Tab run the system; Right, Tab the eigenvectors (Esc at their page).
  b.keys("<F3><Esc><Enter><Esc><Down><Tab><Esc><Right><Tab><Esc><Esc>");
  expertMenuLoop();
  EXPECT_EQ(b.uses(kDeterminantExpert), 2);
  EXPECT_EQ(b.uses(kSystemExpert), 1);
  EXPECT_EQ(b.uses(kEigenvectorExpert), 1);
  EXPECT_EQ(b.uses(kRankExpert), 0);
}

// The Enters still pressed after a run that ended by itself do not start it
// again; an arrow before Enter, or the expert's F-key, does.
TEST(ExpertMenu, EnterAfterARunThatEndedDoesNotStartItAgain) {
  ExpertBench b;
  b.setDraft({matrixOf(k22)});
  b.keys("<F1><Enter*30><Esc>");
  expertMenuLoop();
  EXPECT_EQ(b.uses(kRankExpert), 1);
  EXPECT_EQ(b.console().backend().keysLeft(), 0u);
  b.keys("<F1><Enter*30><Down><Up><Enter><Enter*30><F1><Enter*30><Esc>");
  expertMenuLoop();
  EXPECT_EQ(b.uses(kRankExpert), 4);
}

// End at any wait takes the run to its end, the runs it calls included; its
// last screen waits for one key, and the next run waits at every step again.
TEST(ExpertMenu, EndRunsTheExpertToItsEnd) {
  {
    ExpertBench b;
    b.setDraft({matrixOf(k22)});
    b.keys("<F1><End>x<Esc>");
    expertMenuLoop();
    EXPECT_EQ(textOf(b.draft(1)), "Ранг исходной матрицы = 2.");
    EXPECT_EQ(b.console().backend().keysLeft(), 0u);
    EXPECT_FALSE(wb().expert.toEnd);
    // Next time each step waits again: Esc at the first wait leaves.
    b.keys("<F1><Esc><Esc>");
    expertMenuLoop();
    EXPECT_EQ(b.uses(kRankExpert), 2);
    EXPECT_EQ(b.console().backend().keysLeft(), 0u);
  }
  // The characteristic polynomial runs the determinant inside it: End there
  // takes the outer run to its end too, with the Enters of every wait.
  ExpertBench byEnd;
  byEnd.setDraft({matrixOf(k22)});
  byEnd.keys("<F7><Enter><End>x<Esc>");
  expertMenuLoop();
  EXPECT_EQ(byEnd.uses(kCharpolyExpert), 1);
  EXPECT_EQ(byEnd.console().backend().keysLeft(), 0u);
  EXPECT_FALSE(wb().expert.toEnd);
  EXPECT_EQ(wb().expert.depth, 0);
  std::vector<Cells> draft;
  for (const MatrixRecord* m = wb().draftFirst; m != nullptr; m = m->next)
    draft.push_back(cellValues(*m));
  ExpertBench byEnter;
  byEnter.setDraft({matrixOf(k22)});
  byEnter.keys("<F7><Enter*300><Esc>");
  expertMenuLoop();
  std::vector<Cells> expected;
  for (const MatrixRecord* m = wb().draftFirst; m != nullptr; m = m->next)
    expected.push_back(cellValues(*m));
  EXPECT_EQ(draft, expected);
  EXPECT_GT(draft.size(), 1u);
}

// A run that repeats itself until Esc (the inverse of a singular matrix)
// stops going on by itself once a step changes nothing: no hang, and Esc
// then ends it.
TEST(ExpertMenu, EndStopsWhereARunNoLongerMoves) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(1), F(2)}, {F(2), F(4)}})});
  b.keys("<F2><Enter><End><Esc><Esc>");
  expertMenuLoop();
  EXPECT_EQ(b.console().backend().keysLeft(), 0u);
  EXPECT_FALSE(wb().expert.toEnd);
  EXPECT_NE(textOf(*wb().draftCurrent).find("Обратной матрицы несуществует"), std::string::npos)
      << textOf(*wb().draftCurrent);
}

TEST(ExpertMenu, LettersCopyAndChooseNothing) {
  ExpertBench b;
  b.setDraft({matrixOf(k22)});
  b.keys("CAc<Esc>");
  expertMenuLoop();
  EXPECT_EQ(listLength(wb().fairFirst), 3);
  EXPECT_EQ(cellValues(*wb().fairCurrent), k22);
  for (int k = 0; k < kExpertKinds; ++k)
    EXPECT_EQ(wb().expertUses[static_cast<size_t>(k)], 0) << k;
}

TEST(ExpertMenu, PagingMarkingAndEditingKeys) {
  ExpertBench b;
  b.setDraft({matrixOf(k22), matrixOf({{F(5)}})});
  b.keys("<PgDn><Ins><PgUp><Esc>");
  expertMenuLoop();
  EXPECT_EQ(wb().draftCurrent, &b.draft(1));
  EXPECT_EQ(wb().markedFirst, &b.draft(2));
  // Home edits the current draft matrix: a new first cell.
  b.keys("<Home><Right><BS>7<Esc><Esc>");
  expertMenuLoop();
  EXPECT_EQ(cellValue(b.draft(1), 1, 1), F(7));
  EXPECT_EQ(b.console().backend().keysLeft(), 0u);
}

TEST(ExpertMenu, TheFairCopyGetsItsFocusBack) {
  ExpertBench b;
  b.setDraft({matrixOf(k22)});
  b.setFair({matrixOf({{F(9)}})});
  wb().activeWindow = 2;
  b.keys("<F1><Enter*30>C<Esc>");
  expertMenuLoop();
  EXPECT_EQ(textOf(b.draft(1)), "Ранг исходной матрицы = 2.");
  EXPECT_EQ(cellValues(b.fair(1)), (Cells{{F(9)}}));
  // C in the menu copied the draft matrix, not the fair copy's.
  EXPECT_EQ(cellValues(*wb().fairCurrent), cellValues(b.draft(1)));
  EXPECT_EQ(wb().activeWindow, 2);
}

// The whole program: F8 from the main menu, the rank expert, back to work,
// and the answer file.
TEST(ExpertMenu, ReachedFromTheMainMenu) {
  const auto run = testing::runTask(matrixOf({{F(0), F(1)}, {F(1), F(0)}}, orv::toCp866("Ранг")),
                                    "<F8><F1><Enter*5>C<Esc><Esc>n<Esc>y");
  EXPECT_EQ(run.exitCode, 0) << run.error;
  EXPECT_EQ(wb().expertUses[kRankExpert], 1);
  const auto answer = run.file("Alo1");
  ASSERT_TRUE(answer.has_value());
  ASSERT_EQ(answer->size(), 2u * kRecordBytes);
  const MatrixRecord copy =
      fromImage(reinterpret_cast<const uint8_t*>(answer->data()) + kRecordBytes);
  EXPECT_EQ(textOf(copy), "Ранг исходной матрицы = 2.");
}

}  // namespace
}  // namespace linalg::testing
