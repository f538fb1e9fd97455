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

// The observer of the waits sees each wait once, before its key: the theory
// page, every step with the matrix at work, the closing message with its
// colour; and it may end the run at a wait.
TEST(WaitObserver, SeesEveryWaitBeforeItsKey) {
  ExpertBench b;
  b.setDraft({matrixOf({{F(0), F(1)}, {F(1), F(0)}})});
  struct Seen {
    ExpertWait::Kind kind;
    std::string text;  // the first line, or the text line of the matrix at work
    bool red;
    std::size_t keysBefore;
  };
  std::vector<Seen> seen;
  const WaitObserver previous = observeWaits([&](const ExpertWait& w) {
    const std::string text = w.kind == ExpertWait::Kind::Step ? textOf(*wb().draftCurrent)
                                                              : orv::fromCp866(w.lines.front());
    seen.push_back({w.kind, text, w.red, b.console().backend().keysRead()});
  });
  ASSERT_TRUE(b.run(rankExpert, "<Enter*10>"));
  ASSERT_EQ(seen.size(), b.keysRead());
  for (std::size_t i = 0; i < seen.size(); ++i)
    EXPECT_EQ(seen[i].keysBefore, i);
  EXPECT_EQ(seen.front().kind, ExpertWait::Kind::Theory);
  EXPECT_TRUE(seen.front().text.starts_with("Для  нахождения  ранга"));
  EXPECT_EQ(seen[1].kind, ExpertWait::Kind::Step);
  EXPECT_EQ(seen[1].text, "Отметим строку 1.");
  EXPECT_EQ(seen.back().kind, ExpertWait::Kind::Message);
  EXPECT_EQ(seen.back().text, "Ранг найден и я надеюсь Вы довольны !");
  EXPECT_FALSE(seen.back().red);

  // Thrown from the observer, an exception ends the run at that wait.
  struct Enough {};
  b.setDraft({matrixOf({{F(0), F(1)}, {F(1), F(0)}})});
  observeWaits([](const ExpertWait& w) {
    if (w.kind == ExpertWait::Kind::Step) throw Enough{};
  });
  b.keys("<Enter*10>");
  EXPECT_THROW(rankExpert(b.draft(1)), Enough);
  observeWaits(previous);
}

}  // namespace
}  // namespace linalg::testing
