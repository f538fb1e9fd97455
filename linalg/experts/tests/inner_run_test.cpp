// Experts that run other experts, after each way an inner run can end: a
// stop of the inner run (numbers too large, no record left) stops the outer
// run with the inner run's notice, and the outer run claims no result; a
// left inner run ends the outer one or not, as the outer run's steps say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "linalg/experts/tests/expert_fixture.h"
#include "linalg/workbench/store.h"
#include "platform/records.h"

namespace linalg::testing {
namespace {

// The panel of a run stopped on its numbers.
const std::string kStoppedPanel = R"(

         Числа слишком велики для точного счета. Эксперт остановлен.

)";

// The elimination of this matrix, and of it less 1 or 2 on the diagonal,
// leaves 32 bits at its first step.
const char* const kWraps = "2000000000 3; 7 2000000001";

// What an outer run may only say when it finished.
const std::vector<std::string> kFinalWords = {
    "   Построение жордановой формы закончено. Всего доброго!",
    "Построение собственных векторов закончено. Всего доброго!",
    "Вот и жорданова форма.",
    "Не все указаны собственные значения.",
};

bool endsWithTheErrorBeep(ExpertBench& b) {
  const std::vector<orv::SoundEvent>& s = b.console().sounds();
  using E = orv::SoundEvent;
  return s.size() >= 3 && s[s.size() - 3] == E{E::ToneOn, 70} &&
         s[s.size() - 2] == E{E::Pause, 25} && s.back() == E{E::ToneOff, 0};
}

constexpr long kPlenty = -1;

// The runs of every expert but `outer`, in the order of the kinds, as the
// counters show them: "determinant 2, polynomial 1".
std::string innerRunsOf(const ExpertBench& b, ExpertKind outer) {
  static const char* const kNames[kExpertKinds] = {
      "rank",   "inverse",    "determinant", "system",       "orthogonalization",
      "Jordan", "polynomial", "roots",       "eigenvectors",
  };
  std::string runs;
  for (int k = 0; k < kExpertKinds; ++k) {
    const auto kind = static_cast<ExpertKind>(k);
    if (kind == outer || b.uses(kind) == 0) continue;
    if (!runs.empty()) runs += ", ";
    runs += std::string(kNames[k]) + " " + std::to_string(b.uses(kind));
  }
  return runs;
}

struct Outer {
  ExpertOutcome (*run)(MatrixRecord&);
  ExpertKind kind;
};
const Outer kPolynomial{charpolyExpert, kCharpolyExpert};
const Outer kJordan{jordanExpert, kJordanExpert};
const Outer kEigenvectors{eigenvectorExpert, kEigenvectorExpert};

struct InnerCase {
  const char* what;
  Outer outer;
  const char* text;
  const char* cells;
  long budget;  // records left when the run starts
  const char* keys;
  ExpertOutcome outcome;
  // The inner runs made; a run that went on after an inner one was left
  // makes it again.
  const char* runs;
};

void expectTheOuterOutcome(const InnerCase& c) {
  SCOPED_TRACE(c.what);
  ExpertBench b;
  b.setDraft({matrix(c.text, c.cells)});
  if (c.budget != kPlenty) orv::RecordBudget::instance().reset(c.budget);
  ASSERT_TRUE(b.run(c.outer.run, c.keys));
  EXPECT_EQ(b.outcome(), c.outcome);
  EXPECT_EQ(innerRunsOf(b, c.outer.kind), c.runs);
  if (c.outcome == ExpertOutcome::Finished) return;
  for (const std::string& words : kFinalWords) {
    EXPECT_FALSE(b.logged(words)) << words;
    EXPECT_NE(b.panel(3), std::string(9, ' ') + words);
  }
  if (c.outcome == ExpertOutcome::TooLarge) {
    EXPECT_EQ(b.panelPicture(), kStoppedPanel);
  } else if (c.outcome == ExpertOutcome::OutOfRecords) {
    EXPECT_TRUE(endsWithTheErrorBeep(b));
  }
}

// The polynomial around its determinants, the Jordan form around its ranks
// and the eigenvectors around their systems: Esc inside a rank or a system
// run ends only that run, and the outer run goes on.
TEST(InnerRuns, OuterRunsTakeTheOutcomeOfTheirInnerRuns) {
  const InnerCase cases[] = {
      {"determinant left", kPolynomial, "", "1 2; 3 4", kPlenty, "<Enter*4><Esc><Enter*400>",
       ExpertOutcome::Left, "determinant 1"},
      // Esc at the determinant's closing message leaves it too: the
      // polynomial run ends before its second node.
      {"determinant left at its closing message", kPolynomial, "", "1 2; 3 4", kPlenty,
       "<Enter*15><Esc><Enter*400>", ExpertOutcome::Left, "determinant 1"},
      {"determinant too large", kPolynomial, "", kWraps, kPlenty, "<Enter*400>",
       ExpertOutcome::TooLarge, "determinant 1"},
      {"rank left", kJordan, "Корни{2}", "2 1; 0 2", kPlenty, "<Enter*6><Esc><Enter*400>",
       ExpertOutcome::Finished, "rank 2"},
      {"rank too large", kJordan, "Корни{1}", kWraps, kPlenty, "<Enter*400>",
       ExpertOutcome::TooLarge, "rank 1"},
      {"system left", kEigenvectors, "Корни{2,3}", "2 0; 0 3", kPlenty, "<Enter*4><Esc><Enter*400>",
       ExpertOutcome::Finished, "system 2"},
      {"system too large", kEigenvectors, "Корни{1}", kWraps, kPlenty, "<Enter*400>",
       ExpertOutcome::TooLarge, "system 1"},
  };
  for (const InnerCase& c : cases)
    expectTheOuterOutcome(c);
}

// The Jordan and eigenvector runs find their eigenvalues alike: by the
// polynomial run unless the line is a polynomial, then the root run.
TEST(InnerRuns, JordanAndEigenvectorsTakeTheOutcomeOfTheirEigenvalueRuns) {
  const InnerCase cases[] = {
      {"polynomial left", kJordan, "", "2 0; 0 3", kPlenty, "<Enter*2><Esc><Enter*400>",
       ExpertOutcome::Left, "polynomial 1"},
      {"polynomial too large", kJordan, "", kWraps, kPlenty, "<Enter*400>", ExpertOutcome::TooLarge,
       "determinant 1, polynomial 1"},
      {"polynomial out of records", kJordan, "", "2 0; 0 3", 1, "<Enter*400>",
       ExpertOutcome::OutOfRecords, "determinant 2, polynomial 1"},
      {"roots left", kJordan, "F(x)=x^2-5x+6", "2 0; 0 3", kPlenty, "<Enter*3><Esc><Enter*400>",
       ExpertOutcome::Left, "roots 1"},
      {"roots too large", kJordan, "F(x)=x^2-2147483647x+1", "2 0; 0 3", kPlenty, "<Enter*400>",
       ExpertOutcome::TooLarge, "roots 1"},
      {"roots out of records", kJordan, "F(x)=x^2-5x+6", "2 0; 0 3", 1, "<Enter*400>",
       ExpertOutcome::OutOfRecords, "roots 1"},
  };
  for (const Outer& outer : {kJordan, kEigenvectors}) {
    SCOPED_TRACE(outer.kind == kJordanExpert ? "Jordan" : "eigenvectors");
    for (InnerCase c : cases) {
      c.outer = outer;
      expectTheOuterOutcome(c);
    }
  }
}

// Ctrl-C typed at the wait that ends the part of an eigenvalue leaves the
// run there: no final line, no closing message.
TEST(InnerRuns, CtrlCAtTheLastWaitOfAValueLeaves) {
  const struct {
    ExpertOutcome (*outer)(MatrixRecord&);
    const char* cells;
    const char* closing;
  } cases[] = {
      {jordanExpert, "2 1 0; 0 2 0; 0 0 3",
       "   Построение жордановой формы закончено. Всего доброго!"},
      {eigenvectorExpert, "2 0; 0 3", "Построение собственных векторов закончено. Всего доброго!"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.closing);
    ExpertBench b;
    b.setDraft({matrix("Корни{2,3}", c.cells)});
    ASSERT_TRUE(b.run(c.outer, "<Enter><Ctrl-C*400>"));
    EXPECT_EQ(b.outcome(), ExpertOutcome::Left);
    EXPECT_FALSE(b.logged("Вот и жорданова форма."));
    EXPECT_NE(b.panel(3), std::string(9, ' ') + c.closing);
  }
}

// The root run of a Jordan form runs out of records after the polynomial
// took the last ones: the run stops with the error beep where it was, and
// says neither that eigenvalues are missing nor that it has finished.
TEST(InnerRuns, AJordanRunWhoseRootsRunOutOfRecordsStops) {
  ExpertBench b;
  b.setDraft({matrix("Жорданова форма матрицы", "2 1 0; 0 2 0; 0 0 3")});
  // The copy into the fair copy, the polynomial's copy of its inverse there
  // and its coefficient column.
  orv::RecordBudget::instance().reset(3);
  ASSERT_TRUE(b.run(jordanExpert, "<Enter*400>"));
  EXPECT_EQ(b.uses(kRootsExpert), 1);
  EXPECT_EQ(b.uses(kRankExpert), 0);
  EXPECT_EQ(textOf(*wb().draftCurrent), "F(x)=-x^3+7x^2-16x+12");
  EXPECT_EQ(listLength(wb().draftFirst), 2);
  EXPECT_FALSE(b.logged("Не все указаны собственные значения."));
  EXPECT_NE(b.panel(3), "            Построение жордановой формы закончено. Всего доброго!");
}

}  // namespace
}  // namespace linalg::testing
