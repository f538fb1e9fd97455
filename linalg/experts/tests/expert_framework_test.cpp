// The theory pager of the experts and its return from a step wait.
#include <gtest/gtest.h>

#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/workbench/menu_texts.h"

namespace linalg::testing {
namespace {

void fillPage(int lines) {
  for (int k = 1; k <= lines; ++k)
    helpBuffer()[static_cast<size_t>(k - 1)] = "line " + std::to_string(k);
}

TEST(TheoryPager, PagesBetweenTheFirstAndTheLastTopLine) {
  ExpertBench b;
  fillPage(15);
  startPager(15, 15, 11);
  b.keys("<Up><Down><Down>x<Up><Esc>");
  theoryPager();
  EXPECT_EQ(wb().lastKey, orv::key::Esc);
  EXPECT_EQ(wb().expert.pagerTop, 2);
  EXPECT_EQ(b.panel(1).substr(0, 6), "line 2");
  EXPECT_EQ(b.panel(5).substr(0, 6), "line 6");
  const auto& c = b.console();
  EXPECT_EQ(c.text(78, 20, 78, 20)[0], "│");
  EXPECT_EQ(c.text(79, 21, 79, 21)[0], "↑");
  EXPECT_EQ(orv::testing::attrAt(c.screen(), 79, 21), 0x04);
  EXPECT_EQ(c.text(79, 23, 79, 23)[0], "↓");

  // To the last top line and no further: the prompt line is the fifth, in
  // green, and the down arrow is gone.
  b.keys("<Down*20><Enter>");
  theoryPager();
  EXPECT_EQ(wb().expert.pagerTop, 11);
  EXPECT_EQ(b.panel(5).substr(0, 7), "line 15");
  EXPECT_EQ(orv::testing::attrAt(c.screen(), 2, 24), 0x02);
  EXPECT_EQ(c.text(79, 23, 79, 23)[0], " ");
  wb().expert.pagerActive = false;
}

TEST(TheoryPager, ReopenedFromAStepWaitWhereItWasLeft) {
  ExpertBench b;
  fillPage(10);
  startPager(10, 10, 6);
  wb().expert.pagerTop = 3;
  b.keys("?<Esc>");
  EXPECT_FALSE(stepWait(1));
  // Esc in the reopened page does not end the run.
  EXPECT_NE(wb().lastKey, orv::key::Esc);
  EXPECT_EQ(b.panel(1).substr(0, 6), "line 3");
  // Without a pager "?" is any other key.
  wb().expert.pagerActive = false;
  b.keys("/");
  EXPECT_FALSE(stepWait(1));
  EXPECT_EQ(wb().lastKey, '/');
}

}  // namespace
}  // namespace linalg::testing
