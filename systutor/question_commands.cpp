/*
 * Puts the questions that follow the elimination and marks the answers: ranks, consistency,
 * uniqueness, basic and free unknowns, and the particular and fundamental solutions. answerCommand
 * first brings the run to the question stage, letting the computer make the remaining steps, and
 * then answerQuestion picks a question by the stage of the previous state. The answer is read in
 * the command panel, written into the current state's caption and marked there when wrong. The
 * right answers come from the tutor model.
 */
#include "common/cp866.h"
#include "systutor/commands.h"
#include "systutor/logic/answers.h"
#include "systutor/logic/elimination.h"

namespace systutor {

using namespace orv::literals;
using orv::con;

namespace {

// The tail of a caption: stepText "4" with close "/pos)" gives "(step4/pos)".
std::string stepPart(const char* close) {
  return "(step" + tutor().stepText + close;
}

// Answer keys read raw until one of `accepted` comes (upper-cased, a
// Cyrillic letter as the Latin one on its key).
char readOneOf(std::string_view accepted) {
  for (;;) {
    const char c = static_cast<char>(answerLetter(readRawCharacter()));
    if (c != 0 && accepted.find(c) != std::string_view::npos) return c;
  }
}

// Up to 10 characters at the cursor of the command panel, upper-cased.
std::string readAnswer() {
  return readRawLine(10, false);
}

// For an inconsistent system yesIsRight is false and rightMeansSolved true, so 'N' is right and
// ends the work. The caption is set before markError, because the mark is shown as part of the
// caption.
void askYesNo(std::string_view question, bool yesIsRight, bool rightMeansSolved) {
  Session& ss = session();
  Tutor& t = ss.t;
  writeAt(ss.commandPanel, 1, 1, question);
  const char answer = readOneOf("YN");
  t.cur().setCaption(std::string(question) + answer + stepPart("/pos)"));
  const bool right = (answer == 'Y') == yesIsRight;
  if (!right)
    t.cur().markError();
  else if (rightMeansSolved)
    t.solved = true;
}

// The digit is compared as a number: '2' - '0' is 2. Digits up to 4 are enough, since a system has
// at most four rows.
void askRank(std::string_view question, int right) {
  Session& ss = session();
  Tutor& t = ss.t;
  t.cur().setCaption(question);
  writeAt(ss.commandPanel, 1, 1, question);
  const char digit = readOneOf("01234");
  t.cur().setCaption(std::string(question) + digit + stepPart("/pos)"));
  if (digit - '0' != right) t.cur().markError();
}

void askNames(std::string_view question, bool basic) {
  Session& ss = session();
  Tutor& t = ss.t;
  // The names read from the answer go into the model before the verdict is acted on; a wrong
  // answer puts both lists back, so later questions do not build on it.
  const auto savedBasic = t.basicNames;
  const auto savedFree = t.freeNames;
  writeAt(ss.commandPanel, 1, 1, question);
  const std::string text = readAnswer();
  t.cur().setCaption(std::string(question) + text + stepPart("/pos)"));
  std::vector<std::string> chosen;
  const bool right =
      basic ? basicUnknownsRight(t, text, &chosen) : freeUnknownsRight(t, text, &chosen);
  (basic ? t.basicNames : t.freeNames) = chosen;
  if (!right) {
    t.cur().markError();
    t.basicNames = savedBasic;
    t.freeNames = savedFree;
  }
}

// The particular solution (k = 0) or the k-th fundamental solution.
void askSolution(int k) {
  Session& ss = session();
  Tutor& t = ss.t;
  static const std::string_view kCaptions[] = {
      "Частное решение!(step"_cp, "1-e фунд.решение!(step"_cp, "2-e фунд.решение!(step"_cp,
      "3-e фунд.решение(step"_cp};
  // The symbol is asked for once, before the first fundamental solution, and the later ones reuse
  // it. Enter, other control characters and extended keys, which arrive as 0, all choose 'C'.
  if (k == 1) {
    writeAt(ss.commandPanel, 1, 1, "Символ свободных неизвестных?"_cp);
    const KeyCode c = readRawCharacter();
    t.freeSymbol = c < ' ' ? 'C' : static_cast<char>(c);
    clearPanel(ss.commandPanel);
  }
  showDiagonal();
  SystemState& s = t.cur();
  for (auto& a : s.answerTexts)
    a = " ";
  // For k > 0 these values are the accepted particular solution, to which the typed components are
  // added.
  const auto saved = t.answerValues;
  s.setCaption(std::string(kCaptions[k]) + t.stepText + "/pos)");
  writeAt(ss.commandPanel, 1, 1, s.caption);
  // The names come from the diagonal state that showDiagonal has just drawn, so the prompts match
  // the matrix beside them.
  const SystemState& d = t.state(t.diagonalState);
  bool readable = true;
  for (int j = 1; j <= t.unknowns; ++j) {
    writeAt(ss.commandPanel, 1, j + 1, d.unknownNames[j - 1] + "=");
    con().gotoXY(4, j + 1);
    const std::string text = readAnswer();
    t.cur().answerTexts[j - 1] = text;
    if (k == 0) {
      // An unreadable number does not stop the input: the remaining unknowns are still asked, and
      // the whole answer then counts as wrong.
      const auto v = parseNumber(text);
      if (v)
        t.answerValues[j - 1] = *v;
      else
        readable = false;
      continue;
    }
    const auto v = fundamentalComponent(t, j, k, text);
    // Cleared after the parsing, so that the test below reports an overflow of this addition
    // alone.
    orv::clearArithmeticWrapped();
    if (v) t.answerValues[j - 1] = plus(t.answerValues[j - 1], *v);
    if (!v || orv::arithmeticWrapped()) {
      orv::clearArithmeticWrapped();
      t.cur().markError();
      t.answerValues = saved;
      return;
    }
  }
  // For k > 0 the sum is checked, not the fundamental solution by itself: a particular value 2 and
  // a component 3 put 5 into the system.
  const bool right = readable && solutionRight(t, t.answerValues);
  if (!right) t.cur().markError();
  // Fundamental solutions are always taken out again, so each k starts from the same particular
  // solution; the particular one stays only if it was right.
  if (k > 0 || !right) t.answerValues = saved;
  // The last question depends on the number of free unknowns: with none, the particular solution
  // finishes the work; with 2, the second fundamental solution does. The cap of 3 matches the
  // captions and stages 7 to 9.
  const int last = std::min(t.freeCount, 3);
  if (right && ((k == 0 && t.freeCount == 0) || (k > 0 && k == last))) t.solved = true;
}

void answerQuestion() {
  Session& ss = session();
  Tutor& t = ss.t;
  writeAt(ss.infoPanel, 45, 1, "Что делаем: Отвечаем на вопросы  "_cp);
  clearPanel(ss.commandPanel);
  // The stage is read from the state before the current one; the current state receives the
  // answer.
  const int stage = t.state(t.cur().prev).answerStage;
  // An inconsistent system gets this question at whatever stage, as there is no solution to ask
  // about.
  if (!t.answersConsistent || stage == 2) {
    askYesNo("Система совместна-Yez/No? "_cp, t.answersConsistent, !t.answersConsistent);
  } else if (stage == 0 || stage == -1) {
    askRank("Ранг осн. матр.="_cp, t.rankMain);
  } else if (stage == 1) {
    askRank("Ранг расш. матр.="_cp, t.rankAugmented);
  } else if (stage == 3) {
    askYesNo("Решение единст.-Yez/No?"_cp, t.freeCount == 0, false);
  } else if (stage == 4 && t.freeCount > 0) {
    askNames("Глав. неиз.->"_cp, true);
  } else if (stage == 5) {
    askNames("Своб. неиз.->"_cp, false);
  } else if (stage == 6 || stage == 4) {
    // Stage 4 gets here only without free unknowns, where the questions about basic and free names
    // are passed over.
    askSolution(0);
  } else if (stage >= 7 && stage <= 9 && t.freeCount >= stage - 6) {
    // Stage 7 asks for k = 1, stage 8 for k = 2 and stage 9 for k = 3; with 2 free unknowns stage
    // 9 asks nothing.
    askSolution(stage - 6);
  }
}

}  // namespace

void answerCommand() {
  Session& ss = session();
  Tutor& t = ss.t;
  if (!t.questionStage) {
    // The steps below run with the computer switched on; the student's own setting is put back
    // before any return.
    const int saved = t.withComputer;
    t.withComputer = 1;
    bool reached = false;
    for (int i = 0; i < kMaxComputerSteps && !reached; ++i) {
      if (!tryComputerStep(t)) {
        refuseTooLarge();
        break;
      }
      // Tested before the caption is written, so the state that opens the question stage is left
      // for the answer's caption instead of a computer's step.
      if (t.questionStage) {
        reached = true;
        break;
      }
      captionAsComputersStep(t);
      redraw();
    }
    t.withComputer = saved;
    // Without the question stage, after a refused step or kMaxComputerSteps steps, no question is
    // put.
    if (!reached) return;
  } else if (!tryComputerStep(t)) {
    refuseTooLarge();
    return;
  }
  answerQuestion();
  clearPanel(ss.commandPanel);
  t.cur().rowCount = t.rows;
  redraw();
}

}  // namespace systutor
