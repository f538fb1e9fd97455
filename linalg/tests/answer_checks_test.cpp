// The answer checks on the workbench: the keyword dispatch, the verdict
// layout with the expert remark, and the records the checks leave alone.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/checks/tests/verdict_cases.h"
#include "linalg/checks/verdict.h"
#include "linalg/main_loop.h"
#include "linalg/testing/program_run.h"
#include "linalg/testing/records.h"
#include "linalg/tests/checker_fixture.h"

namespace linalg {
namespace {

using testing::CheckBench;
using testing::imageOf;
using testing::infoLine;
using testing::matrix;
using testing::runTask;

// The leading blanks pin the column: infoLine cuts trailing blanks only, so 32 of them mean that
// the heading starts in panel column 33.
const std::string kHeading = std::string(32, ' ') + "Внимание!!!";
const std::string kRemark =
    std::string(11, ' ') + "Замечу однако, что Вы пользовались услугами експерта.";

// An expected panel line whose text starts in column x, counted from 1: at(11, t) puts ten blanks
// before t. x must be at least 1, because x - 1 is cast to an unsigned size and a negative one
// would ask for a huge string.
std::string at(int x, const std::string& text) {
  return std::string(static_cast<size_t>(x - 1), ' ') + text;
}

// Frequency of the first tone since the events were cleared: 50 Hz for the
// red wipe, 70 Hz for the blue one.
int firstTone(const CheckBench& b) {
  // The cast is needed because console() is not a const member; the loop itself only reads the
  // events.
  for (const auto& e : const_cast<CheckBench&>(b).console().sounds())
    if (e.kind == orv::SoundEvent::ToneOn) return e.value;
  // 0 equals neither expected frequency, so a check that sounds no tone fails the comparison for a
  // right and for a wrong verdict alike.
  return 0;
}

// Every verdict case of every check through the whole dispatch, on a
// workbench whose fair copy holds the task (its statement holding the
// check's keyword) and the answer after it, or the task alone when the
// answer is the task itself.
class EveryVerdictOnScreen : public ::testing::TestWithParam<testing::VerdictTable> {};

// Each case gets a bench of its own, so no verdict code or recorded key carries over from the case
// before.
TEST_P(EveryVerdictOnScreen, OfTheCheck) {
  const std::string_view keyword = GetParam().keyword;
  for (const testing::VerdictCase& c : GetParam().cases()) {
    // Equality is judged on the file images, so text, size and cells all count. A case whose
    // answer is its own task stands for a student who copied nothing.
    const bool nothingCopied = imageOf(c.task) == imageOf(c.answer);
    MatrixRecord task = c.task;
    // The text is stored in CP866, so the UTF-8 keyword is converted before the search and before
    // it is stored. A statement without the keyword is replaced as a whole, as the dispatch would
    // otherwise not start this check. The one-record case keeps its text, which is the answer's
    // text as well.
    if (!nothingCopied && task.text().find(orv::toCp866(keyword)) == std::string_view::npos)
      task.setText(orv::toCp866(keyword));
    CheckBench b(task, {});
    // The answer goes in behind the task and so becomes the last fair copy record, the one the
    // checks judge. In the other case the task stays alone and is judged as its own answer.
    if (!nothingCopied) wb().fairCurrent = insertCopyAfter(wb().fairFirst, c.answer);
    runAnswerChecks();
    // The code is that of the check under test only if no other check ran after it; the key count
    // below would show a further verdict.
    EXPECT_EQ(wb().verdictCode, c.code) << c.what;
    // One key per verdict; a right orthogonalization reads two.
    EXPECT_EQ(b.atKeys.size(), keyword == "орто" && c.code == 0 ? 2u : 1u) << c.what;
  }
}

// Makes one test per table, named after its check. GoogleTest accepts only letters, digits and
// underscores in such names and wants them unique, which binds the check names in kVerdictTables.
INSTANTIATE_TEST_SUITE_P(Checks, EveryVerdictOnScreen, ::testing::ValuesIn(testing::kVerdictTables),
                         [](const auto& info) { return std::string(info.param.check); });

struct LayoutCase {
  const char* what;
  MatrixRecord task;
  MatrixRecord answer;
  bool right;
  std::string panel;  // the panel at the verdict's key
};

// The numbers can be followed by hand. In system code 6 the equation is x + y + z = 1; the third
// answer column (0, 0, 1) sums to 1 instead of 0, so the message names fundamental solution 2. In
// code 10 the columns (-1, 1, 0) and (-2, 2, 0) are proportional. In the right orthogonal case the
// rows (1, 1) and (1/2, -1/2) have the product 1/2 - 1/2 = 0.
TEST(CheckLayout, HeadingAndMessageOfEveryCheck) {
  const std::vector<LayoutCase> cases = {
      {"rank right", matrix("ранг", "1 2; 3 4"), matrix("ранг = 2", "1 2; 0 -2"), true,
       R"(
                                Внимание!!!
         Вас можно поздравить с успешным нахождением ранга матрицы.

)"},
      {"rank code 2", matrix("ранг", "1 2; 3 4"), matrix("= 2", "1 2; 0 -2"), false,
       R"(
                                Внимание!!!
          В  Вашем   ответе   даже   отсутствует  слово  " ранг " .

)"},
      {"determinant right", matrix("опре", "1 2; 3 4"), matrix("определитель = -2", "1 2; 3 4"),
       true,
       R"(
                                Внимание!!!
         Вас можно поздравить с успешным нахождением определителя матрицы.

)"},
      {"determinant code 5", matrix("опре", "1 2; 3 4"), matrix("определитель = 2", "1 2; 3 4"),
       false,
       R"(
                                Внимание!!!
          В Вашем ответе допущена   численная   ошибка.  Это плохо.

)"},
      {"inverse right", matrix("обра", "2 1; 1 1"), matrix("", "1 -1; -1 2"), true,
       R"(
                                Внимание!!!
           Вас можно поздравить с успешным построением обратной матрицы.

)"},
      {"inverse wrong", matrix("обра", "2 1; 1 1"), matrix("", "1 1; -1 2"), false,
       R"(
                                Внимание!!!
             Ваша результат не похож на матрицу обратную исходной.

)"},
      {"system right", matrix("урав", "1 1 2; 1 -1 0"), matrix("Частн", "1; 1"), true,
       R"(
                                Внимание!!!
    Вас можно поздравить с успешным решением системы линейных уравнений.

)"},
      {"system code 6", matrix("урав", "1 1 1 1"), matrix("Частн", "1 -1 0; 0 1 0; 0 0 1"), false,
       R"(
                                Внимание!!!
          Неверно построено 2 -е фундаментальное  решение  системы.

)"},
      {"system code 10", matrix("урав", "1 1 1 1"), matrix("Частн", "1 -1 -2; 0 1 2; 0 0 0"), false,
       R"(
                                Внимание!!!
          У Вас фундаментальная система линейно - зависима ????????

)"},
      {"orthogonal right", matrix("орто", "1 1; 1 0"), matrix("", "1 1; 1/2 -1/2"), true,
       R"(
                                Внимание!!!
         Вас можно поздравить с успешной ортогонализацией системы векторов.

)"},
      {"orthogonal code 3", matrix("орто", "1 1; 1 0"), matrix("", "1 1; 1 0"), false,
       R"(
                                Внимание!!
          Увы !!!  Ваша система векторов не является ортогональной.

)"},
      // The determinant is 2147483647^2 - 6, which wraps to -5 in 32 bits.
      {"determinant of numbers beyond 32 bits", matrix("опре", "2147483647 2; 3 2147483647"),
       matrix("определитель = -5", "2147483647 2; 3 2147483647"), false,
       R"(
                                Внимание!!!
          В Вашем ответе допущена   численная   ошибка.  Это плохо.

)"},
  };
  for (const LayoutCase& c : cases) {
    CheckBench b(c.task, {c.answer});
    // Must come after the bench is built and before the checks run: firstTone takes the earliest
    // tone on record, which has to be the one of the verdict's wipe.
    b.console().backend().clearEvents();
    runAnswerChecks();
    // An assertion that stops the test, because front() of an empty vector is undefined.
    ASSERT_FALSE(b.panels.empty()) << c.what;
    EXPECT_EQ(b.panels.front(), c.panel) << c.what;
    EXPECT_EQ(firstTone(b), c.right ? 70 : 50) << c.what;
    EXPECT_EQ(wb().verdictCode == kVerdictRight, c.right) << c.what;
  }
}

TEST(CheckLayout, OrthogonalSuccessReadsTwoKeysAndPutsTheRemarkOnLine5) {
  for (int uses : {0, 1}) {
    CheckBench b(matrix("орто", "1 1; 1 0"), {matrix("", "1 1; 1/2 -1/2")});
    wb().expertUses[kOrthogonalExpert] = static_cast<int16_t>(uses);
    runAnswerChecks();
    ASSERT_EQ(b.atKeys.size(), 2u) << uses;
    EXPECT_EQ(b.atKeys[0][4], "") << "the remark comes after the first key";
    EXPECT_EQ(b.atKeys[1][4], uses > 0 ? kRemark : "") << uses;
    EXPECT_EQ(b.atKeys[1][3], "");
  }
  // A single vector (1, 1) is offered for a task of two vectors, which is enough for a failing
  // verdict.
  CheckBench failed(matrix("орто", "1 1; 1 0"), {matrix("", "1 1")});
  wb().expertUses[kOrthogonalExpert] = 2;
  runAnswerChecks();
  ASSERT_EQ(failed.atKeys.size(), 1u);
  EXPECT_EQ(failed.atKeys[0][4], kRemark);
}

// The value -1 shows that the condition is "above zero" and not "other than zero", and 40 that the
// number of uses does not matter beyond that.
TEST(CheckLayout, RemarkOnlyWhenTheCounterOfThatKindIsAboveZero) {
  struct Case {
    const char* statement;
    ExpertKind kind;
    int16_t uses;
    bool remark;
  };
  const Case cases[] = {
      {"ранг", kRankExpert, 0, false},
      {"ранг", kRankExpert, 1, true},
      {"ранг", kRankExpert, 40, true},
      {"ранг", kRankExpert, -1, false},
      // Another expert's counter earns no remark.
      {"ранг", kDeterminantExpert, 3, false},
      {"ранг", kInverseExpert, 3, false},
      {"опре", kDeterminantExpert, 1, true},
      {"опре", kRankExpert, 1, false},
      {"обра", kInverseExpert, 1, true},
      {"обра", kRankExpert, 1, false},
      {"урав", kSystemExpert, 1, true},
      {"урав", kEigenvectorExpert, 1, false},
  };
  for (const Case& c : cases) {
    CheckBench b(matrix(c.statement, "1 0; 0 1"), {});
    wb().expertUses[c.kind] = c.uses;
    runAnswerChecks();
    ASSERT_EQ(b.atKeys.size(), 1u) << c.statement;
    EXPECT_EQ(b.atKeys[0][3], c.remark ? kRemark : "") << c.statement << " " << c.kind;
  }
}

// All cases share the task matrix 1 2; 3 4 and one answer with the text "ранг = 2", so each check
// has a fixed message and the list of messages shows which checks ran and in what order.
TEST(CheckDispatch, RunsTheChecksOfEveryKeywordInItsOrder) {
  struct Case {
    const char* statement;
    std::vector<std::string> messages;  // line 3 of each verdict, in order
  };
  // The rows 1 2 and 3 4 are independent, so the rank of 2 given in the answer is right.
  const std::string rankRight =
      at(10, "Вас можно поздравить с успешным нахождением ранга матрицы.");
  const std::string detNoWord =
      at(11, "В  Вашем  ответе  даже  отсутствует слово \"определитель\".");
  // The answer matrix equals the task, and 1 2; 3 4 is not its own inverse.
  const std::string inverseWrong = at(14, "Ваша результат не похож на матрицу обратную исходной.");
  // The task as a system: x = 2, 3x = 4.
  const std::string systemInconsistent =
      at(11, "Вы допустили ошибку при определении совместности системы.");
  // The answer's rows have the product 1*3 + 2*4 = 11, not 0.
  const std::string orthoWrong =
      at(11, "Увы !!!  Ваша система векторов не является ортогональной.");
  const std::string charpolyNoLine =
      at(11, "В  текстовой  строке  результата  отсутствует  F(x)=... .");
  // The Jordan-form and eigenvector checks without a polynomial in the fair
  // copy.
  const std::string noPolynomial =
      at(11, "Вами непостроен характеристический многочлен. Решайте.....");
  const Case cases[] = {
      {"Найти ранг и определитель матрицы", {rankRight, detNoWord}},
      // The order is that of the keywords, not of the statement.
      {"определитель, ранг", {rankRight, detNoWord}},
      {"орто опре обра ранг урав",
       {systemInconsistent, rankRight, inverseWrong, detNoWord, orthoWrong}},
      {"жорд собс хара", {noPolynomial, noPolynomial, charpolyNoLine}},
      {"ранг жорд собс хара", {rankRight, noPolynomial, noPolynomial, charpolyNoLine}},
      // Case-sensitive.
      {"Ортогонализировать систему", {}},
      {"Ранг", {}},
      {"Найти матрицу", {}},
  };
  for (const Case& c : cases) {
    CheckBench b(matrix(c.statement, "1 2; 3 4"), {matrix("ранг = 2", "1 2; 3 4")});
    runAnswerChecks();
    std::vector<std::string> messages;
    for (const auto& lines : b.atKeys)
      messages.push_back(lines[2]);
    // An empty expected list means that no key was read at all: without a keyword in the statement
    // no verdict is shown.
    EXPECT_EQ(messages, c.messages) << c.statement;
  }
}

// The last record claims rank 1 for a matrix of rank 2, so judging it gives the numerical error.
// Had the dispatch taken the current record, which claims 2, the message would be the
// congratulation.
TEST(CheckDispatch, TheAnswerIsTheLastFairCopyRecordNotTheCurrentOne) {
  CheckBench b(matrix("ранг", "1 2; 3 4"),
               {matrix("ранг = 2", "1 2; 0 -2"), matrix("ранг = 1", "1 2; 0 -2")});
  wb().fairCurrent = wb().fairFirst->next;  // the right answer is current
  runAnswerChecks();
  ASSERT_EQ(b.atKeys.size(), 1u);
  EXPECT_EQ(b.atKeys[0][2], at(11, "В  Вашем  ответе  допущена численная  ошибка. Это  плохо."));
}

// The rank is 2 over all three columns. Leaving out the last one as a right-hand side would leave
// the rows 0 0 and 1 1 with rank 1, and the correct answer would be refused.
TEST(CheckDispatch, EveryColumnCountsWhatEverTheAugmentedViewSays) {
  // A row of zeros ending in a non-zero number, left on view as a system.
  CheckBench b(matrix("ранг", "0 0 5; 1 1 1"), {matrix("ранг = 2", "1 1 1; 0 0 5")});
  wb().augmentedView = true;
  wb().pairedMode = '1';
  runAnswerChecks();
  ASSERT_EQ(b.atKeys.size(), 1u);
  EXPECT_EQ(b.atKeys[0][2], at(10, "Вас можно поздравить с успешным нахождением ранга матрицы."));
}

// Every record the workbench holds, as its 453-byte image and its links.
std::map<const MatrixRecord*, std::string> allRecords() {
  // Keyed by address, so two snapshots differ also when a record was added or removed. They can be
  // compared only within one workbench, as addresses mean nothing across benches.
  std::map<const MatrixRecord*, std::string> out;
  for (const auto& r : wb().records) {
    std::string image = imageOf(*r);
    // The links are added as numbers so that a record moved to another place in its list shows up
    // even when its contents stayed the same.
    image += std::to_string(reinterpret_cast<uintptr_t>(r->next));
    image += "/" + std::to_string(reinterpret_cast<uintptr_t>(r->prev));
    out[r.get()] = image;
  }
  return out;
}

TEST(CheckRecords, NoCheckChangesAnyRecord) {
  // Holds the keywords of all eight checks, so a single dispatch leads through each of them on the
  // same records.
  const char* statement = "урав ранг жорд обра собс хара опре орто";
  struct Case {
    const char* what;
    MatrixRecord task;
    std::optional<MatrixRecord> answer;  // none: nothing copied
  };
  // The shapes lead the checks along different paths: a square matrix with zeros on the diagonal
  // and determinant 10, a system with a zero row, a matrix of determinant 1*4 - 2*2 = 0, and a
  // fair copy with the task alone.
  const Case cases[] = {
      {"square", matrix(statement, "0 1 2; 1 0 3; 2 2 0"), matrix("ранг = 3", "0 2 1; 1 3 0")},
      {"system", matrix(statement, "1 1 1 1; 0 0 0 0; 2 2 2 3"), matrix("Частн", "1 -1; 0 1; 0 0")},
      {"singular", matrix(statement, "1 2; 2 4"), matrix("обратной матрицы не существует", "0")},
      {"nothing copied", matrix(statement, "0 0; 1 0"), {}},
  };
  for (const Case& c : cases) {
    // Each of the four cases runs in the four combinations of paired mode and augmented view, as
    // both are state that a check could be tempted to switch and leave switched.
    for (char paired : {'0', '1'}) {
      for (bool augmented : {false, true}) {
        const bool copied = c.answer.has_value();
        CheckBench b(c.task,
                     copied ? std::initializer_list<MatrixRecord>{*c.answer}
                            : std::initializer_list<MatrixRecord>{},
                     "<Enter*20>");
        WorkbenchState& s = wb();
        s.pairedMode = paired;
        s.augmentedView = augmented;
        // A second draft matrix below the task, the partner in paired mode.
        s.draftCurrent = s.draftFirst;
        b.appendDraft(c.answer.value_or(c.task));
        s.markedFirst = s.draftFirst;
        s.draftFirst->markedRow1 = 1;
        // With every counter above zero the remark is due as well, so its path is covered by the
        // comparison.
        s.expertUses.fill(1);
        // Taken after the whole set-up, because the lines above change records themselves: they
        // append one to the draft and set a marked row.
        const auto before = allRecords();
        const MatrixRecord* current = s.fairCurrent;
        runAnswerChecks();
        EXPECT_EQ(allRecords(), before) << c.what << " " << paired << augmented;
        EXPECT_EQ(s.fairCurrent, current);
        EXPECT_EQ(s.draftCurrent, s.draftFirst);
        EXPECT_EQ(s.pairedMode, paired);
        EXPECT_EQ(s.augmentedView, augmented);
        // Without this the test would also pass if the dispatch ran nothing, since then nothing
        // could change.
        EXPECT_GE(b.atKeys.size(), 5u) << c.what;
      }
    }
  }
}

TEST(CheckEndOfWork, VerdictBeforeTheQuitPromptAtEveryEnd) {
  std::vector<std::string> line3;
  orv::testing::RunOptions options;
  options.beforeKey = [&](orv::Console& c, size_t) { line3.push_back(infoLine(c.screen(), 3)); };
  const MatrixRecord task = matrix("Найти ранг матрицы", "1 2; 2 4");
  // Leave, no printing, the verdict, N; copy the task into the fair copy;
  // leave again, no printing, the verdict, Y.
  auto r = runTask(task, "<Esc>n nc<Esc>n y", options);
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_EQ(r.exitCode, 0);
  // The statement has the keyword but no "=". Copying the task does not change that, since the
  // copy then becomes the last record, so both ends of work give this same message.
  const std::string noEquals =
      at(11, "В Вашем ответе отсутствует слово \"равен\" или символ \"=\" .");
  const std::string quit = at(20, "Заканчиваем работу ? ( Y / N )");
  std::vector<std::string> verdicts;
  // The bound is written as i + 1 so that line3[i + 1] stays inside the vector and an empty vector
  // does not wrap the unsigned size.
  for (size_t i = 0; i + 1 < line3.size(); ++i)
    if (line3[i] == noEquals) {
      // The entry of the very next key has to be the quit prompt, which proves that the verdict
      // took one key and came directly before it.
      verdicts.push_back(line3[i]);
      EXPECT_EQ(line3[i + 1], quit);
    }
  EXPECT_EQ(verdicts.size(), 2u);
  const auto answer = r.file("Alo1");
  ASSERT_TRUE(answer.has_value());
  // The fair copy is saved record by record: the task it started with and the copy made by c. No
  // expert was run, so both carry the mark of zero runs.
  EXPECT_EQ(*answer, testing::answerImageOf(task) + testing::answerImageOf(task));
}

// A whole session for each kind of task: the expert of its kind run to its
// end (x continues at every wait and does nothing in the menu), its result
// copied with C in the expert menu, the end of work without printing, and
// the verdict. The expert's own result is a right answer.
TEST(CheckEndOfWork, TheExpertsResultIsARightAnswer) {
  // The tasks can be checked by hand: in the rank case row 2 is twice row 1 and row 4 is row 1
  // plus twice row 3, so the rank is 2; the system has the solution 1, 2, 3; in the one with free
  // unknowns the second equation is twice the first and the first unknown has only zeros.
  struct SessionCase {
    const char* what;
    MatrixRecord task;
    const char* expertKey;
    std::string success;  // line 3 of the success verdict
    int remarkLine;
  };
  const std::vector<SessionCase> cases = {
      {"rank", matrix("Найдите ранг матрицы.", "1 2 3 4; 2 4 6 8; 1 0 1 2; 3 2 5 8"), "<F1>",
       at(10, "Вас можно поздравить с успешным нахождением ранга матрицы."), 4},
      {"determinant", matrix("Вычислите определитель матрицы.", "2 1 0; 1 3 1; 0 1 2"), "<F3>",
       at(10, "Вас можно поздравить с успешным нахождением определителя матрицы."), 4},
      {"singular determinant", matrix("Вычислите определитель матрицы.", "0 1; 0 2"), "<F3>",
       at(10, "Вас можно поздравить с успешным нахождением определителя матрицы."), 4},
      {"inverse", matrix("Постройте обратную матрицу.", "1 2 0; 0 1 3; 1/2 0 1"), "<F2>",
       at(12, "Вас можно поздравить с успешным построением обратной матрицы."), 4},
      {"system", matrix("Решите систему линейных уравнений.", "1 1 1 6; 2 -1 1 3; 1 2 -1 2"),
       "<F4>", at(5, "Вас можно поздравить с успешным решением системы линейных уравнений."), 4},
      {"system with free unknowns", matrix("Решите систему уравнений.", "0 1 1 2; 0 2 2 4"), "<F4>",
       at(5, "Вас можно поздравить с успешным решением системы линейных уравнений."), 4},
      {"orthogonalization",
       matrix("Проведите ортогонализацию системы векторов.", "1 1 0; 1 0 1; 0 1 1"), "<F5>",
       at(10, "Вас можно поздравить с успешной ортогонализацией системы векторов."), 5},
  };
  for (const SessionCase& c : cases) {
    std::vector<std::vector<std::string>> panels;
    orv::testing::RunOptions options;
    options.beforeKey = [&](orv::Console& con, size_t) {
      std::vector<std::string> lines;
      for (int y = 1; y <= 5; ++y)
        lines.push_back(infoLine(con.screen(), y));
      panels.push_back(lines);
    };
    // The 80 x are more than an expert needs, the rest being ignored by the menu. After C the two
    // Esc lead out to the end of work and n declines printing. Two x serve the orthogonalization
    // verdict, which reads two keys; after the other verdicts the second x falls on the quit
    // prompt, which must ignore it until y comes.
    const std::string keys =
        "<F8>" + std::string(c.expertKey) + std::string(80, 'x') + "C<Esc><Esc>nxxy";
    auto r = runTask(c.task, keys, options);
    EXPECT_EQ(r.exitCode, 0) << c.what;
    bool found = false;
    // The panels of the whole session are searched, because the position of the verdict among the
    // keys depends on how many waits the expert had.
    for (const auto& lines : panels) {
      if (lines[2] != c.success) continue;
      found = true;
      EXPECT_EQ(lines[1], kHeading) << c.what;
      // The remark comes with the key after the success message in the
      // orthogonalization check.
      if (c.remarkLine == 4) {
        // The session used the expert, so its counter is above zero and the remark is due beside
        // the congratulation.
        EXPECT_EQ(lines[3], kRemark) << c.what;
      }
    }
    EXPECT_TRUE(found) << c.what;
    const auto answer = r.file("Alo1");
    ASSERT_TRUE(answer.has_value()) << c.what;
    // Two records are expected: the task and the one result copied from the expert.
    EXPECT_EQ(answer->size(), 2u * kRecordBytes) << c.what;
  }
}

}  // namespace
}  // namespace linalg

namespace linalg {
namespace {

// The eigenvector verdict at (3, 3); a failed polynomial search shows the
// characteristic polynomial's verdict at (11, 3), with that expert's remark.
TEST(CheckEigenvectors, LayoutAndTheSearchsVerdict) {
  // The matrix is diagonal with 2 and 3, so the polynomial is (x - 2)(x - 3) = x^2 - 5x + 6 and
  // the vectors {1,0} and {0,1} belong to the values 2 and 3.
  const MatrixRecord task = matrix("Найти собственные вектора", "2 0; 0 3");
  const MatrixRecord poly = matrix("F(x)=x^2-5x+6", "1");
  const MatrixRecord answer = matrix("S=2:{1,0};S=3:{0,1}.", "1 0; 0 1");
  const std::string noPolynomial =
      at(11, "Вами непостроен характеристический многочлен. Решайте.....");
  // The field used names the one expert whose counter is set, which tells whose remark a verdict
  // takes: the eigenvector expert's for a verdict on the vectors, the polynomial expert's when the
  // polynomial was not found.
  const struct {
    const char* what;
    std::vector<MatrixRecord> fair;
    ExpertKind used;
    std::string line3;
    bool remark;
  } cases[] = {
      {"right",
       {poly, answer},
       kEigenvectorExpert,
       at(3, "Вы правильно нашли собственные вектора и собственные значения. Поздравляю."),
       true},
      {"right, the polynomial expert used",
       {poly, answer},
       kCharpolyExpert,
       at(3, "Вы правильно нашли собственные вектора и собственные значения. Поздравляю."),
       false},
      {"wrong",
       {poly, matrix("S=2:{1,0}.", "1")},
       kEigenvectorExpert,
       at(3, "Ошибка в числе или в линейной зависимости собственных векторов. Думайте!"),
       true},
      {"code 6: the heading alone",
       {poly, matrix("S=2:{1,0};S=3:{0,1};S=3:0", "1")},
       kRankExpert,
       "",
       false},
      {"no polynomial", {answer}, kEigenvectorExpert, noPolynomial, false},
      {"no polynomial, its expert used", {answer}, kCharpolyExpert, noPolynomial, true},
  };
  for (const auto& c : cases) {
    CheckBench b(task, {});
    // Each record is inserted behind the one before, which keeps the order of the table: the
    // polynomial first and the answer last, where the check expects it.
    MatrixRecord* last = wb().fairFirst;
    for (const MatrixRecord& r : c.fair)
      last = insertCopyAfter(last, r);
    wb().fairCurrent = last;
    wb().expertUses[static_cast<size_t>(c.used)] = 1;
    runAnswerChecks();
    // Stops the test if no key was read, as the lines below index the first entry.
    ASSERT_EQ(b.atKeys.size(), 1u) << c.what;
    EXPECT_EQ(b.atKeys[0][1], kHeading) << c.what;
    EXPECT_EQ(b.atKeys[0][2], c.line3) << c.what;
    EXPECT_EQ(b.atKeys[0][3], c.remark ? kRemark : "") << c.what;
  }
}

}  // namespace
}  // namespace linalg
