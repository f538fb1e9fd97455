// The tutor's logic without a console: its fraction rules, the history, the
// operations and their captions, the computer's strategy and answers, the
// background solve (checked against an independent exact elimination), the
// reading of typed numbers and equations, and the printout.
#include <gtest/gtest.h>

#include <climits>
#include <numeric>
#include <random>

#include "common/cp866.h"
#include "systutor/logic/answers.h"
#include "systutor/logic/display.h"
#include "systutor/logic/draws.h"
#include "systutor/logic/elimination.h"
#include "systutor/logic/printout.h"
#include "systutor/logic/tutor.h"

namespace systutor {
namespace {

using orv::fromCp866;
using namespace orv::literals;

// A run whose first state is `system` (each row: the coefficients, then
// the free term).
Tutor tutorWith(const std::vector<std::vector<Fraction>>& system) {
  // The sizes are set before startHistory and the cells are filled after it. The last entry of the
  // first row is the free term, so {1, 2, 3} means two unknowns and three columns. At least one
  // row is needed.
  Tutor t;
  t.rows = static_cast<int>(system.size());
  t.unknowns = static_cast<int>(system[0].size()) - 1;
  t.columns = t.unknowns + 1;
  t.savedRows = t.rows;
  startHistory(t);
  for (int r = 1; r <= t.rows; ++r)
    for (int c = 1; c <= t.columns; ++c)
      t.cur().put(c, r, system[r - 1][c - 1]);
  // The twin holds the computer's version of the same state, so both sides have to start from the
  // same numbers.
  copyState(t, t.current, t.cur().twin);
  return t;
}

// Turns whole numbers into fractions over 1, so that most tests can write their systems as plain
// integers.
Tutor tutorWith(const std::vector<std::vector<int>>& system) {
  std::vector<std::vector<Fraction>> f;
  for (const auto& row : system) {
    f.emplace_back();
    for (int v : row)
      f.back().push_back(Fraction{v, 1});
  }
  return tutorWith(f);
}

// Captions are kept in code page 866, while the literals of these tests are compared as UTF-8.
std::string captionOf(const SystemState& s) {
  return fromCp866(s.caption);
}

// One computer step as F5 gives it; the twin's caption.
std::string computerCaption(Tutor& t) {
  // The computer writes its result into the twin of the current state, so the caption is read
  // there and not from t.cur().
  EXPECT_TRUE(computerStepForStudent(t));
  return fromCp866(t.twinOf(t.current).caption);
}

TEST(TutorArithmetic, RulesOfTheTutorsOwnFractions) {
  struct Case {
    const char* what;
    Fraction got, want;
  };
  // A gcd with 0 is 1 here, so a zero numerator is never reduced against its denominator: 0/6
  // stays 0/6, and 0/1 * 3/2 gives 0/2. Addition goes through the least common multiple: 1/6 + 1/4
  // = 2/12 + 3/12 = 5/12.
  const Case cases[] = {
      {"gcd(0, 6) is 1", Fraction{gcd(0, 6), 1}, Fraction{1, 1}},
      {"gcd(0, 0) is 1", Fraction{gcd(0, 0), 1}, Fraction{1, 1}},
      {"gcd(-12, 18)", Fraction{gcd(-12, 18), 1}, Fraction{6, 1}},
      {"normalize keeps 0 over d", normalized(Fraction{0, 6}), Fraction{0, 6}},
      {"normalize moves the sign", normalized(Fraction{3, -6}), Fraction{-1, 2}},
      {"a zero denominator stays", normalized(Fraction{7, 0}), Fraction{7, 0}},
      {"multiply does not cancel across", times(Fraction{0, 1}, Fraction{3, 2}), Fraction{0, 2}},
      {"multiply", times(Fraction{2, 3}, Fraction{3, 4}), Fraction{1, 2}},
      {"add through the lcm", plus(Fraction{1, 6}, Fraction{1, 4}), Fraction{5, 12}},
      {"a zero difference keeps its denominator", minus(Fraction{1, 2}, Fraction{1, 2}),
       Fraction{0, 2}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got, c.want) << c.what;
}

// The magnitude of INT32_MIN is 2^31, one more than an int32 can hold. With 6 the result is 2 and
// nothing wraps; with itself the result would be 2^31, which wraps back to INT32_MIN and sets the
// flag.
TEST(TutorArithmetic, GcdOfTheMostNegativeNumberEndsAndNotesTheWrap) {
  // The flag outlives a single call, so it is cleared before the checks, and again at the end to
  // keep it out of later tests.
  orv::clearArithmeticWrapped();
  EXPECT_EQ(gcd(INT32_MIN, 6), 2);
  EXPECT_FALSE(orv::arithmeticWrapped());
  EXPECT_EQ(gcd(INT32_MIN, INT32_MIN), INT32_MIN);
  EXPECT_TRUE(orv::arithmeticWrapped());
  orv::clearArithmeticWrapped();
}

TEST(TypedNumbers, ReadFractionAndParseNumber) {
  struct Case {
    const char* text;
    std::optional<Fraction> fraction;  // readFractionText
    std::optional<Fraction> number;    // parseNumber
  };
  // The two readers differ on purpose in these cases. readFractionText reduces -3/6 to -1/2 and
  // lets 7/0 through, but takes no decimals. parseNumber leaves -3/6 as typed, refuses 7/0, and
  // turns decimals into reduced fractions, such as 2.125 = 2125/1000 = 17/8.
  const Case cases[] = {
      {"-3/6", Fraction{-1, 2}, Fraction{-3, 6}}, {"4", Fraction{4, 1}, Fraction{4, 1}},
      {"2/x", std::nullopt, std::nullopt},        {"", std::nullopt, std::nullopt},
      {"7/0", Fraction{7, 0}, std::nullopt},      {"-1.5", std::nullopt, Fraction{-3, 2}},
      {"-0.25", std::nullopt, Fraction{-1, 4}},   {".5", std::nullopt, Fraction{1, 2}},
      {"2.125", std::nullopt, Fraction{17, 8}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readFractionText(c.text), c.fraction) << c.text;
    EXPECT_EQ(parseNumber(c.text), c.number) << c.text;
  }
}

TEST(TypedEquations, TermsInAnyOrderAndTheErrors) {
  struct Case {
    const char* text;
    int unknowns;
    bool ok;
    std::vector<Fraction> row;  // coefficients and free term when ok
  };
  // A term without a number has the coefficient 1 or -1, and terms may come in any order. Refused
  // are a text without "=", an unknown outside X1 to the number of unknowns, and a zero
  // denominator on either side.
  const Case cases[] = {
      {"2X1-X3=5/2", 3, true, {{2, 1}, {0, 1}, {-1, 1}, {5, 2}}},
      {"X2-3X1=1", 2, true, {{-3, 1}, {1, 1}, {1, 1}}},
      {"X1=-1.5", 1, true, {{1, 1}, {-3, 2}}},
      {"2X1-X2", 2, false, {}},
      {"X0=1", 2, false, {}},
      {"X3=1", 2, false, {}},
      {"1/0X1=2", 1, false, {}},
      {"X1=2/0", 1, false, {}},
  };
  for (const Case& c : cases) {
    SystemState s;
    // Unknowns that the text does not name are expected as 0/1, such as X2 in 2X1-X3=5/2.
    for (int col = 1; col <= c.unknowns + 1; ++col)
      s.put(col, 1, Fraction{0, 1});
    EXPECT_EQ(parseEquation(c.text, c.unknowns, c.unknowns + 1, s, 1), c.ok) << c.text;
    // For a refused text the loop does not run, since the contents of the row are then not
    // specified by the case.
    for (std::size_t i = 0; c.ok && i < c.row.size(); ++i)
      EXPECT_EQ(s.at(static_cast<int>(i) + 1, 1), c.row[i]) << c.text << " column " << i + 1;
  }
}

// Three views give steps 1 to 3 at positions 1 to 3, and two moves back lead to position 1. The
// view inserted there gets the next step number, 4, but position 2, while steps 2 and 3 move on to
// positions 3 and 4.
TEST(History, InsertingAfterARollBackRenumbersTheLaterStates) {
  Tutor t = tutorWith({{1, 2, 3}, {4, 5, 6}});
  for (int i = 0; i < 3; ++i) {
    changeView(t, 'S');
    renumberPositions(t);
  }
  ASSERT_TRUE(moveInHistory(t, true));
  ASSERT_TRUE(moveInHistory(t, true));
  changeView(t, 'O');
  renumberPositions(t);
  std::vector<std::string> captions;
  // Follows the links from historyHead to the end mark below zero, because the order of the
  // history differs from the order in which states were created.
  for (int s = t.historyHead; s >= 0; s = t.state(s).next)
    captions.push_back(captionOf(t.state(s)));
  EXPECT_EQ(captions, (std::vector<std::string>{
                          "Начальная система(step0/pos0)", "Расширенная матрица(step1/pos1)",
                          "Основная матрица!(step4/pos2)", "Расширенная матрица(step2/pos3)",
                          "Расширенная матрица(step3/pos4)"}));
}

// With true moveInHistory goes towards the first state and with false towards the last. It returns
// false when there is nowhere to go, which callers use to end their loops.
TEST(History, RollingStopsAtTheEnds) {
  Tutor t = tutorWith({{1, 2}});
  EXPECT_FALSE(moveInHistory(t, true));
  changeView(t, 'S');
  EXPECT_FALSE(moveInHistory(t, false));
}

TEST(History, APositionGoesAfterPosEvenWhenAnAnswerHoldsABracket) {
  Tutor t = tutorWith({{1, 2}});
  changeView(t, 'S');
  // The first ")" belongs to the answer text. Putting the number before the first bracket would
  // give "X11)" and leave "pos" empty.
  t.cur().setCaption("Глав. неиз.->X1)(step1/pos)"_cp);
  renumberPositions(t);
  EXPECT_EQ(captionOf(t.cur()), "Глав. неиз.->X1)(step1/pos1)");
}

// Numerators lie in -3 to 3. Denominators are 1, or 1 and 2 when fractions are asked for, and a
// zero numerator has the denominator 1.
TEST(GeneratedSystem, NumeratorsAndDenominatorsInTheirRanges) {
  for (bool fractional : {false, true}) {
    std::mt19937 random(7);
    for (int run = 0; run < 50; ++run) {
      Tutor t;
      t.rows = 4;
      t.unknowns = 4;
      t.columns = 5;
      startHistory(t);
      generateSystem(t, random, fractional);
      for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 5; ++c) {
          const Fraction f = t.cur().at(c, r);
          EXPECT_LE(std::abs(f.num), 3);
          if (f.num == 0 || !fractional)
            EXPECT_EQ(f.den, 1);
          else
            EXPECT_TRUE(f.den == 1 || f.den == 2);
          // generateSystem must fill the twin as well, or the computer would start from another
          // system than the student.
          EXPECT_EQ(t.twinOf(t.current).at(c, r), f);
        }
    }
  }
}

TEST(StudentOperations, Captions) {
  struct Case {
    const char* what;
    std::function<void(Tutor&, int)> apply;
    const char* caption;
  };
  const Case cases[] = {
      {"-2 and 4 become -1 and 2",
       [](Tutor& t, int s) {
         combineRows(t, 1, {-2, 1}, 2, {4, 1}, s);
       },
       "стр.2=стр.1*-1+стр.2*2(step1/pos1)"},
      {"3 and -6 become -1 and 2",
       [](Tutor& t, int s) {
         combineRows(t, 1, {3, 1}, 2, {-6, 1}, s);
       },
       "стр.2=стр.1*-1+стр.2*2(step1/pos1)"},
      {"a fraction multiplier",
       [](Tutor& t, int s) {
         scaleRow(t, 1, {1, 2}, s);
       },
       "стр.1=стр.1*1/2(step1/pos1)"},
      {"a whole multiplier",
       [](Tutor& t, int s) {
         scaleRow(t, 2, {3, 1}, s);
       },
       "стр.2=стр.2*3(step1/pos1)"},
      {"rows", [](Tutor& t, int s) { swapRows(t, 1, 2, s); }, "стр.1-> <-стр.2(step1/pos1)"},
      {"columns", [](Tutor& t, int s) { swapColumns(t, 1, 2, s); },
       "столб.1-> <-столб.2(step1/pos1)"},
      {"a non-zero row deleted", [](Tutor& t, int s) { deleteRow(t, 1, s); },
       "Удалили строку 1(step1/pos1)F-error"},
      {"zero multiplier of F3", [](Tutor& t, int s) { zeroMultiplier(t, s, true); },
       "Умножаем строку на ??\?(step1/pos)"},
      {"zero multiplier of F6", [](Tutor& t, int s) { zeroMultiplier(t, s, false); },
       "Умножаем строку на ?\?(step1/pos)"},
  };
  for (const Case& c : cases) {
    // A new run for each case keeps every operation at step 1.
    Tutor t = tutorWith({{1, 2, 3}, {4, 5, 6}});
    ASSERT_TRUE(studentOperation(t, c.apply)) << c.what;
    EXPECT_EQ(captionOf(t.cur()), c.caption) << c.what;
  }
}

// The second row becomes -1*1 + 2*4 = 7, -1*2 + 2*5 = 8 and -1*3 + 2*6 = 9. Unreduced multipliers
// 3 and -6 would give -21 in the first column.
TEST(StudentOperations, CombineComputesWithTheReducedPair) {
  Tutor t = tutorWith({{1, 2, 3}, {4, 5, 6}});
  ASSERT_TRUE(studentOperation(t, [](Tutor& t, int s) {
    combineRows(t, 1, {3, 1}, 2, {-6, 1}, s);
  }));
  // row 2 := -1 * row 1 + 2 * row 2
  EXPECT_EQ(t.cur().at(1, 2), (Fraction{7, 1}));
  EXPECT_EQ(t.cur().at(2, 2), (Fraction{8, 1}));
  EXPECT_EQ(t.cur().at(3, 2), (Fraction{9, 1}));
}

// One student operation also makes the computer take its own step in the twin. The student swaps
// rows 1 and 3 and keeps three rows, while the computer removes the zero row and its twin has two,
// so the row count has to be kept for each state.
TEST(StudentOperations, TheStudentKeepsEveryRowWhenTheComputerDeletesOne) {
  Tutor t = tutorWith({{1, 2, 3}, {0, 0, 0}, {4, 5, 6}});
  ASSERT_TRUE(studentOperation(t, [](Tutor& t, int s) { swapRows(t, 1, 3, s); }));
  EXPECT_EQ(t.rows, 3);
  EXPECT_EQ(t.cur().rowCount, 3);
  EXPECT_EQ(t.cur().at(1, 1), (Fraction{4, 1}));
  EXPECT_EQ(t.cur().at(1, 3), (Fraction{1, 1}));
  const SystemState& twin = t.twinOf(t.current);
  EXPECT_EQ(fromCp866(twin.caption), "Удалили строку 2(step1/pos1) ");
  EXPECT_EQ(twin.rowCount, 2);
}

TEST(StudentOperations, AWrongDeletionKeepsItsCountAndIsShownOneRowShort) {
  Tutor t = tutorWith({{1, 2, 3}, {4, 5, 6}});
  ASSERT_TRUE(studentOperation(t, [](Tutor& t, int s) {
    deleteRow(t, 1, s);
    // Puts back the row that the deletion took off the count. The state is therefore recorded with
    // 2 rows, and its error mark makes shownRows give 1.
    if (t.errorMarker == "F-error") ++t.rows;
  }));
  EXPECT_TRUE(t.cur().hasErrorMark());
  EXPECT_EQ(t.cur().rowCount, 2);
  EXPECT_EQ(shownRows(t.cur()), 1);
}

// The first scaling gives at most 3 * 99999 = 299997. The second would exceed the 32-bit limit of
// 2147483647 in every column, since even 1 * 99999 * 99999 is 9999800001.
TEST(StudentOperations, ArithmeticThatDoesNotFitIsNotApplied) {
  Tutor t = tutorWith({{1, 2, 3}, {4, 5, 6}});
  int applied = 0;
  while (studentOperation(t, [](Tutor& t, int s) { scaleRow(t, 1, {99999, 1}, s); }))
    ++applied;
  EXPECT_EQ(applied, 1);  // 3 * 99999^2 no longer fits
  // The count is taken after one refusal, and a further refusal must leave the states, the step
  // counter and the cells as they are.
  const std::size_t states = t.states.size();
  EXPECT_FALSE(studentOperation(t, [](Tutor& t, int s) { scaleRow(t, 1, {99999, 1}, s); }));
  EXPECT_EQ(t.states.size(), states);
  EXPECT_EQ(t.stepCounter, 1);
  EXPECT_EQ(t.cur().at(1, 1), (Fraction{99999, 1}));
}

TEST(ComputerStep, StrategyPhaseByPhase) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> system;
    std::vector<const char*> captions;  // of the computer's first steps
  };
  // The cases show the order in which the computer prefers its steps. A row with a common factor
  // is divided first, with the sign chosen to make the pivot positive: -2, 4, 6 is multiplied by
  // 1/-2. A zero pivot is cured by a row swap where another row has a number in that column, and
  // otherwise by a column swap. Once the matrix is diagonal the next step is an answer and no
  // longer an operation.
  const Case cases[] = {
      {"a common factor", {{2, 4, 6}}, {"стр.1=стр.1*1/2(step1/pos1)"}},
      {"a common factor with a negative pivot", {{-2, 4, 6}}, {"стр.1=стр.1*1/-2(step1/pos1)"}},
      {"two equal rows: combine, then delete the zero row",
       {{1, 2, 3}, {1, 2, 3}},
       {"стр.2=стр.1*-1+стр.2*1(step1/pos1)", "Удалили строку 2(step2/pos2) "}},
      {"a multiple row is reduced before any combination",
       {{1, 2, 3}, {2, 4, 6}},
       {"стр.2=стр.2*1/2(step1/pos1)"}},
      {"a zero pivot: rows swapped", {{0, 1, 1}, {1, 1, 2}}, {"стр.1-> <-стр.2(step1/pos1)"}},
      {"a zero pivot column: columns swapped", {{0, 1, 1}}, {"столб.1-> <-столб.2(step1/pos1)"}},
      {"an inconsistent equation", {{0, 0, 5}}, {"Система несовместна!(step1/pos1)"}},
      {"diagonal: the first answer",
       {{1, 0, 3}, {0, 1, 4}},
       {"Ранг основн. матрицы=2(step1/pos1)"}},
  };
  for (const Case& c : cases) {
    // One run serves the whole list of captions, so each step works on the result of the one
    // before: the zero row deleted in the second case comes from the combination in its first
    // step.
    Tutor t = tutorWith(c.system);
    for (const char* want : c.captions) {
      // The returned caption is not used here, because the position number is filled in only by
      // renumberPositions; the caption is read again after that.
      computerCaption(t);
      renumberPositions(t);
      EXPECT_EQ(fromCp866(t.twinOf(t.current).caption), want) << c.what;
    }
  }
}

// Subtracting the first equation from the second leaves 0 = 1. The task then counts as solved and
// in its question stage, but answersConsistent stays false.
TEST(ComputerStep, InconsistentEquationEndsTheTask) {
  Tutor t = tutorWith({{1, 1, 1}, {1, 1, 2}});
  // The limit ends the loop when the task is never solved, and the check after it then fails
  // instead of the test hanging.
  for (int i = 0; i < 10 && !t.solved; ++i)
    computerCaption(t);
  EXPECT_TRUE(t.solved);
  EXPECT_TRUE(t.questionStage);
  EXPECT_FALSE(t.answersConsistent);
}

// F5 is the computer's own step whether its log is shown or not: its last
// answer ends the task, and the log stays as it was.
TEST(ComputerStep, AskedForWithTheComputerOffItsLastAnswerEndsTheTask) {
  Tutor t = tutorWith({{2, 0, 3}, {0, 1, 4}});
  t.withComputer = 0;
  for (int i = 0; i < 100 && !t.solved; ++i)
    computerCaption(t);
  EXPECT_TRUE(t.solved);
  EXPECT_TRUE(fromCp866(t.twinOf(t.current).caption).starts_with("Финиш!Получили решение!"));
  EXPECT_EQ(t.withComputer, 0);
}

// The computer's answers with the computer on, from the first state.
std::vector<std::string> computerAnswers(Tutor& t) {
  // Unlike the F5 test above, the helper switches the computer on itself, whatever the caller's
  // run had set.
  t.withComputer = 1;
  std::vector<std::string> answers;
  for (int i = 0; i < 100 && !t.solved; ++i) {
    computerCaption(t);
    renumberPositions(t);
    // Steps of the elimination come before the question stage and are left out, so the first
    // answer can carry a step number above 1.
    if (t.questionStage) answers.push_back(fromCp866(t.twinOf(t.current).caption));
  }
  EXPECT_TRUE(t.solved);
  return answers;
}

// With X3 free the equations read X1 = 3 - 2*X3 and X2 = 4 - X3. The fundamental solution drops
// the free terms and sets X3 to C1, which gives -2*C1, -1*C1 and C1. The system is already
// diagonal, so the answers start at step 1.
TEST(ComputerAnswers, TwoEquationsInThreeUnknownsOfRankTwo) {
  Tutor t = tutorWith({{1, 0, 2, 3}, {0, 1, 1, 4}});
  const auto answers = computerAnswers(t);
  EXPECT_EQ(answers, (std::vector<std::string>{
                         "Ранг основн. матрицы=2(step1/pos1)",
                         "Ранг расшир. матрицы=2(step2/pos2)",
                         "Ранги равны!Сист. совм.!(step3/pos3)",
                         "Ранг╔числ/неиз.->Реш.беск(step4/pos4)",
                         "Главные неизв.-> X1,X2,(step5/pos5)",
                         "Своб. неизв.->X3,(step6/pos6)",
                         "Частное решение!(step7/pos7)",
                         "1-e фунд. решение!(step8/pos8)",
                     }));
  const SystemState& last = t.twinOf(t.current);
  EXPECT_EQ(last.kind, '1');
  EXPECT_EQ(last.answerTexts[0], "-2*C1");
  EXPECT_EQ(last.answerTexts[1], "-1*C1");
  EXPECT_EQ(last.answerTexts[2], "C1");
}

// The equations are 2*X1 = 3 and X2 = 4, hence 3/2 and 4. With the computer on, the solution is
// also found in the student's own state, which is why t.cur() is read here and not its twin.
TEST(ComputerAnswers, AUniqueSolution) {
  Tutor t = tutorWith({{2, 0, 3}, {0, 1, 4}});
  const auto answers = computerAnswers(t);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.back(), "Финиш!Получили решение!(step5/pos5)");
  EXPECT_EQ(t.cur().answerTexts[0], "3/2");
  EXPECT_EQ(t.cur().answerTexts[1], "4");
}

// With rank 0 all four unknowns are free. The computer's answers end after the third fundamental
// solution, while solveSystem still gives one particular solution and four more samples, five in
// all.
TEST(ComputerAnswers, AnAllZeroSystemHasRankZeroAndTheQuestionsEnd) {
  Tutor t = tutorWith({{0, 0, 0, 0, 0}});
  const auto answers = computerAnswers(t);
  ASSERT_FALSE(answers.empty());
  EXPECT_EQ(answers.front(), "Ранг основн. матрицы=0(step2/pos2)");
  EXPECT_EQ(answers.back(), "3-e фунд.решение!(step11/pos11)");
  // A new run is used because the answers above have already moved the first one through its
  // history.
  const Tutor u = tutorWith({{0, 0, 0, 0, 0}});
  const Solution solution = solveSystem(u, u.historyHead, true);
  ASSERT_TRUE(solution.fits);
  EXPECT_EQ(solution.rankMain, 0);
  EXPECT_EQ(solution.freeCount, 4);
  EXPECT_EQ(solution.samples.size(), 5u);
}

// --- the background solve against an independent exact elimination ---------

struct Q {  // an exact rational on 64 bits, enough for the small systems here
  long long n = 0, d = 1;
  Q() = default;
  // Keeps the denominator positive and the fraction in lowest terms, so Q(3, -6) becomes -1/2.
  // std::gcd(0, d) is d, so every zero becomes 0/1, unlike the tutor's own zero fractions. The
  // denominator passed in must not be 0.
  Q(long long n_, long long d_ = 1) : n(n_), d(d_) {
    if (d < 0) n = -n, d = -d;
    const long long g = std::gcd(n < 0 ? -n : n, d);
    if (g > 1) n /= g, d /= g;
  }
  friend Q operator+(Q a, Q b) { return Q(a.n * b.d + b.n * a.d, a.d * b.d); }
  friend Q operator-(Q a, Q b) { return Q(a.n * b.d - b.n * a.d, a.d * b.d); }
  friend Q operator*(Q a, Q b) { return Q(a.n * b.n, a.d * b.d); }
  // The divisor must not be zero, as its numerator becomes the denominator. rankOf divides only by
  // a pivot it has found to be non-zero.
  friend Q operator/(Q a, Q b) { return Q(a.n * b.d, a.d * b.n); }
  bool zero() const { return n == 0; }
};

// Gauss-Jordan elimination on a copy, looking only at the first `columns` columns. One matrix with
// its free terms thus gives the rank of the main matrix for t.unknowns and that of the extended
// one for t.columns. An empty matrix has rank 0.
int rankOf(std::vector<std::vector<Q>> m, int columns) {
  int rank = 0;
  for (int c = 0; c < columns && rank < static_cast<int>(m.size()); ++c) {
    int p = rank;
    while (p < static_cast<int>(m.size()) && m[p][c].zero())
      ++p;
    // A column without a pivot adds nothing to the rank, and the same row is tried with the next
    // column.
    if (p == static_cast<int>(m.size())) continue;
    std::swap(m[p], m[rank]);
    for (std::size_t r = 0; r < m.size(); ++r)
      if (static_cast<int>(r) != rank && !m[r][c].zero()) {
        // The factor is taken before the row changes; computed inside the loop below, it would
        // become 0 after the first column.
        const Q f = m[r][c] / m[rank][c];
        for (int k = 0; k < columns; ++k)
          m[r][k] = m[r][k] - f * m[rank][k];
      }
    ++rank;
  }
  return rank;
}

TEST(BackgroundSolve, RanksConsistencyAndSamplesAgreeWithAnIndependentElimination) {
  std::mt19937 random(2024);
  for (int run = 0; run < 300; ++run) {
    Tutor t;
    // Any sixteen runs in a row go through every shape from one to four equations in one to four
    // unknowns.
    t.rows = 1 + run % 4;
    t.unknowns = 1 + (run / 4) % 4;
    t.columns = t.unknowns + 1;
    startHistory(t);
    generateSystem(t, random, run % 2 == 1);
    std::vector<std::vector<Q>> a(t.rows, std::vector<Q>(t.columns));
    for (int r = 1; r <= t.rows; ++r)
      for (int c = 1; c <= t.columns; ++c)
        a[r - 1][c - 1] = Q(t.cur().at(c, r).num, t.cur().at(c, r).den);
    // A copy, so that the samples are tested against the system as generated and changes to the
    // run can be noticed.
    const SystemState original = t.cur();
    const std::size_t states = t.states.size();
    const Solution found = solveSystem(t, t.historyHead, true);
    ASSERT_TRUE(found.fits);
    // The run itself is left as it was.
    EXPECT_EQ(t.states.size(), states);
    EXPECT_EQ(t.cur().at(1, 1), original.at(1, 1));
    const int rankA = rankOf(a, t.unknowns);
    const int rankAb = rankOf(a, t.columns);
    // A system has a solution exactly when the main and the extended matrix have the same rank. It
    // then has as many free unknowns as the unknowns exceed that rank.
    EXPECT_EQ(found.consistent, rankA == rankAb) << "run " << run;
    if (!found.consistent) continue;
    EXPECT_EQ(found.rankMain, rankA) << "run " << run;
    EXPECT_EQ(found.freeCount, t.unknowns - rankA);
    ASSERT_EQ(static_cast<int>(found.samples.size()), 1 + found.freeCount);
    for (const auto& sample : found.samples)
      EXPECT_TRUE(satisfies(original, t.rows, t.unknowns, t.columns, sample)) << "run " << run;
    // The differences to the particular solution are independent.
    std::vector<std::vector<Q>> d;
    // The difference of two solutions solves the system with zero free terms. Without free
    // unknowns there is one sample, the list stays empty, and its rank 0 equals freeCount.
    for (std::size_t k = 1; k < found.samples.size(); ++k) {
      d.emplace_back();
      for (int i = 0; i < t.unknowns; ++i) {
        const Fraction x = found.samples[k][i], p = found.samples[0][i];
        d.back().push_back(Q(x.num, x.den) - Q(p.num, p.den));
      }
    }
    EXPECT_EQ(rankOf(d, t.unknowns), found.freeCount) << "run " << run;
  }
}

// A value of an answer text of the computer: "v", "v*Ck", "Ck" or "0".
Q answerValue(const std::string& text) {
  // Takes the constant as 1: "-2*C1" gives -2, "C1" gives 1, and a text without a constant gives
  // its own value. A text that is no number fails the test and counts as 0.
  const std::size_t star = text.find('*');
  if (text.size() >= 2 && text[0] == 'C') return Q(1);
  const auto f = parseNumber(star == std::string::npos ? text : text.substr(0, star));
  EXPECT_TRUE(f.has_value()) << text;
  return f ? Q(f->num, f->den) : Q(0);
}

TEST(ComputerAnswers, TheComputersSolutionsOfRandomSystemsAgreeWithAnIndependentElimination) {
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    Tutor t;
    t.rows = 1 + static_cast<int>(seed % 4);
    t.unknowns = 1 + static_cast<int>((seed / 4) % 4);
    t.columns = t.unknowns + 1;
    startHistory(t);
    generateSystem(t, random, seed % 3 == 0);
    // The system and its row count are kept from before the solve, because the solutions must
    // satisfy the equations as first given and not the reduced ones.
    const SystemState original = t.cur();
    const int rows = t.rows;
    std::vector<std::vector<Q>> a(rows, std::vector<Q>(t.columns));
    for (int r = 1; r <= rows; ++r)
      for (int c = 1; c <= t.columns; ++c)
        a[r - 1][c - 1] = Q(original.at(c, r).num, original.at(c, r).den);
    const int rankA = rankOf(a, t.unknowns);
    const bool consistent = rankA == rankOf(a, t.columns);
    // The list of answers is not needed here; the call is made for the ranks, flags and states it
    // leaves in t.
    computerAnswers(t);
    EXPECT_EQ(t.answersConsistent, consistent) << "seed " << seed;
    if (!consistent) continue;
    EXPECT_EQ(t.rankMain, rankA) << "seed " << seed;
    // The answer states in the order of the history, by kind.
    std::vector<std::vector<Q>> solutions;  // particular first, in X1..X4 order
    for (int i = t.historyHead; i >= 0; i = t.state(i).next) {
      const SystemState& w = t.twinOf(i);
      // The matrix views carry no solution, so what remains is the particular solution followed by
      // the fundamental ones.
      if (w.kind == 'S' || w.kind == 'O') continue;
      std::vector<Q> x(t.unknowns);
      // Swapped columns change which unknown a column stands for, so the place comes from the
      // digit of its name: a column named X3 goes to index '3' - '1' = 2.
      for (int c = 1; c <= t.unknowns; ++c)
        x[w.unknownNames[c - 1][1] - '1'] = answerValue(w.answerTexts[c - 1]);
      solutions.push_back(x);
    }
    // The computer shows at most three fundamental solutions, even when four unknowns are free.
    ASSERT_EQ(static_cast<int>(solutions.size()), 1 + std::min(t.freeCount, 3)) << "seed " << seed;
    for (std::size_t k = 0; k < solutions.size(); ++k)
      for (int r = 0; r < rows; ++r) {
        Q sum(0);
        for (int c = 0; c < t.unknowns; ++c)
          sum = sum + a[r][c] * solutions[k][c];
        const Q want = k == 0 ? a[r][t.unknowns] : Q(0);  // fundamental ones solve A x = 0
        EXPECT_TRUE((sum - want).zero()) << "seed " << seed << " solution " << k << " row " << r;
      }
    // The particular solution is left out, as only the fundamental ones have to be independent.
    // They are when their rank equals their number.
    std::vector<std::vector<Q>> fundamentals(solutions.begin() + 1, solutions.end());
    EXPECT_EQ(rankOf(fundamentals, t.unknowns), static_cast<int>(fundamentals.size()))
        << "seed " << seed;
  }
}

TEST(Answers, BasicAndFreeUnknownsAndComponents) {
  // Diagonal: X1 + X3 = 3, X2 + 0 X3 = 4 (the minor of X1, X3 is 0).
  Tutor t = tutorWith({{1, 0, 1, 3}, {0, 1, 0, 4}});
  // The fields that the computer's solve would leave are set by hand, so the checks of the answers
  // are tested without running it.
  t.diagonalState = t.historyHead;
  t.rankMain = 2;
  t.freeCount = 1;
  std::vector<std::string> chosen;
  struct Case {
    const char* text;
    bool right;
  };
  // A choice is right when it has as many unknowns as the rank and its minor is not zero. The
  // columns of X2 and X3 are (0, 1) and (1, 0), with the determinant -1, so that pair is as good
  // as X1 and X2. Order and separators do not matter, but a single name is too few for rank 2.
  for (const Case& c : {Case{"X1,X2", true}, Case{"X2 X1", true}, Case{"X1X2", true},
                        Case{"X1,X3", false}, Case{"X2,X3", true}, Case{"X1", false}})
    EXPECT_EQ(basicUnknownsRight(t, c.text, &chosen), c.right) << c.text;
  // The later checks build on the earlier answers: the free unknowns are judged against
  // basicNames, and the components against freeNames and freeSymbol.
  t.basicNames = {"X1", "X2"};
  EXPECT_TRUE(freeUnknownsRight(t, "X3", &chosen));
  EXPECT_FALSE(freeUnknownsRight(t, "X2", &chosen));
  t.freeNames = {"X3"};
  t.freeSymbol = 'C';
  struct Component {
    int j;
    const char* text;
    std::optional<Fraction> value;
  };
  // The free X3 must be C1 itself, so 0 is refused for it. X1 + X3 = 0 gives -1 for X1, with the
  // factor 1 written or left out, and X2 does not depend on X3 and is 0. Another letter than
  // freeSymbol or a zero denominator gives no value.
  const Component components[] = {
      {3, "C1", Fraction{1, 1}},   {3, "0", std::nullopt},     {1, "-1*C1", Fraction{-1, 1}},
      {1, "-C1", Fraction{-1, 1}}, {1, "-1*D1", std::nullopt}, {2, "0", Fraction{0, 1}},
      {2, "1/0", std::nullopt},
  };
  for (const Component& c : components)
    EXPECT_EQ(fundamentalComponent(t, c.j, 1, c.text), c.value) << c.j << " " << c.text;
  // Any solution is accepted, not one fixed choice: 3 + 0 = 3 and 2 + 1 = 3 both hold, while 3 + 1
  // = 4 fails the first equation. The fourth entry belongs to no unknown of this system.
  EXPECT_TRUE(solutionRight(t, {Fraction{3, 1}, Fraction{4, 1}, Fraction{0, 1}, Fraction{0, 1}}));
  EXPECT_TRUE(solutionRight(t, {Fraction{2, 1}, Fraction{4, 1}, Fraction{1, 1}, Fraction{0, 1}}));
  EXPECT_FALSE(solutionRight(t, {Fraction{3, 1}, Fraction{4, 1}, Fraction{1, 1}, Fraction{0, 1}}));
}

TEST(Display, WidthsAndTheLineOfEachKind) {
  Tutor t = tutorWith(
      {{Fraction{1, 1}, Fraction{-2, 1}, Fraction{3, 2}, Fraction{0, 1}, Fraction{-5, 1}}});
  SystemState& s = t.cur();
  // A column is at least 4 wide and otherwise fits its term with sign and name: "-2X2" and a blank
  // take 5, "+3/2X3" takes 6.
  const ColumnWidths w = computeColumnWidths(s, 1, 5);
  EXPECT_EQ((std::array<int, 4>{w[0], w[1], w[2], w[3]}), (std::array<int, 4>{4, 5, 6, 4}));
  // A zero coefficient leaves its column blank, so the other terms stay aligned. Kind 'O' below
  // prints bare coefficients, zeros included, and leaves out the free term.
  EXPECT_EQ(stateLine(s, 1, w, 4, 5), "X1  -2X2 +3/2X3    =-5");
  s.kind = 'O';
  EXPECT_EQ(stateLine(s, 1, w, 4, 5), "1   -2   3/2   0   ");
  SystemState zero;
  zero.kind = 'S';
  // Two blank columns of width 4 give the eight blanks before "=0".
  EXPECT_EQ(stateLine(zero, 1, computeColumnWidths(zero, 1, 3), 2, 3), "        =0");
}

TEST(Printout, CaptionsEquationsAndShownTwins) {
  Tutor t = tutorWith({{1, 2, 3}, {0, 0, 0}});
  t.withComputer = 0;
  changeView(t, 'S');
  // Marks this one state to be printed with the computer's version beside it, though the computer
  // is off.
  t.twinOf(t.current).twinShown = 'Y';
  // Forty characters overrun the left column, so the twin's caption follows at once without a gap,
  // while the shorter equation lines are padded to a common column. Its "pos" has no number
  // because renumberPositions is not called.
  t.cur().setCaption(std::string(40, 'a'));
  const auto lines = printoutLines(t, "IVANOV");
  std::vector<std::string> text;
  for (const auto& l : lines)
    text.push_back(fromCp866(l));
  EXPECT_EQ(text, (std::vector<std::string>{
                      "IVANOV",
                      "Начальная система(step0/pos0)",
                      "X1  +2X2=3",
                      "        =0",
                      "",
                      std::string(40, 'a') + "Расширенная матрица(step1/pos)",
                      "X1  +2X2=3                             X1  +2X2=3",
                      "        =0                                     =0",
                      "",
                  }));
}

// The draws of the random system are those the native program has always
// made through the standard distributions of GNU libstdc++, so that a seed
// keeps its system; the web build's library computes those distributions
// differently, which the draws do not depend on.
TEST(RandomDraws, AreThoseOfTheNativeStandardDistributions) {
  for (const uint32_t seed : {0u, 1u, 5u, 11u, 4294967295u}) {
    // The ranges go from 1, where 0 is the only result, through powers of two and odd numbers to
    // the largest 32-bit value. Just above half of the generator's span, many of its outputs would
    // have to be discarded to keep the draw even, so the upper ranges test that part hardest.
    for (const uint32_t range : {1u, 2u, 3u, 4u, 7u, 1000u, 2147483648u, 4294967295u}) {
      std::mt19937 ours(seed);
      std::mt19937 theirs(seed);
      // The distribution includes both of its ends, while drawBelow leaves its limit out, hence
      // range - 1.
      std::uniform_int_distribution<uint32_t> standard(0, range - 1);
      // Both generators start from one seed and run on through the loop, so a draw that used up a
      // different number of outputs would show in the draws after it.
      for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(drawBelow(ours, range), standard(theirs))
            << "seed " << seed << ", range " << range << ", draw " << i;
    }
    // New generators, so that this comparison starts from the seed again. The doubles are compared
    // exactly, since a difference in the last bit could already change a drawn system.
    std::mt19937 ours(seed);
    std::mt19937 theirs(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 2000; ++i)
      ASSERT_EQ(drawUnit(ours), unit(theirs)) << "seed " << seed << ", draw " << i;
  }
}

}  // namespace
}  // namespace systutor
