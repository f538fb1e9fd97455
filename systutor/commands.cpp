#include "systutor/commands.h"

#include <functional>
#include <memory>

#include "common/cp866.h"
#include "platform/printer.h"
#include "systutor/logic/answers.h"
#include "systutor/logic/elimination.h"
#include "systutor/logic/printout.h"

namespace systutor {

using namespace orv::literals;
using orv::con;

namespace {

constexpr int kMarkerColumn = 33;
constexpr int kFirstRowLine = 9;
constexpr int kColumnLine = 13;
constexpr uint8_t kMarker = 17;  // ◄

// Shown in the status line when an operation's numbers do not fit.
constexpr std::string_view kTooLarge = "Числа слишком велики! Отменено.  "_cp;

void refuseTooLarge() {
  beep();
  session().notice = std::string(kTooLarge);
}

void redraw() {
  renumberPositions(tutor());
  redrawLogs(false);
}

void markChoice(int x, int y) {
  writeAt(session().workPanel, x, y, "y");
}

// --- choosers ---------------------------------------------------------------

}  // namespace

std::optional<int> chooseRow(int skipLine) {
  Session& s = session();
  con().selectWindow(s.workPanel);
  const int first = kFirstRowLine;
  const int last = s.t.rows + kFirstRowLine - 1;
  const int start = skipLine == first ? first + 1 : first;
  const bool any = start <= last;
  int line = start;
  for (;;) {
    if (any) writeAt(s.workPanel, kMarkerColumn, line, std::string(1, static_cast<char>(kMarker)));
    con().gotoXY(kMarkerColumn, any ? line : first);
    const KeyCode k = readKeyCode();
    if (any) writeAt(s.workPanel, kMarkerColumn, line, " ");
    if (k == 80 && any && line < last) {
      int next = line + 1;
      if (next == skipLine) ++next;
      if (next <= last) line = next;
    } else if (k == 72 && any && line > start) {
      int prev = line - 1;
      if (prev == skipLine) --prev;
      if (prev >= start) line = prev;
    } else if (k == 13 && any) {
      s.lastKey = 13;
      return line;
    } else if (k == 3) {
      con().selectWindow(s.workPanel);
      con().gotoXY(kMarkerColumn, any ? line : first);
      con().clrEol();
      s.lastKey = 3;
      return std::nullopt;
    }
  }
}

namespace {

int columnX(int c) {
  int x = 2;
  for (int i = 1; i < c; ++i)
    x += session().workWidths[i - 1];
  return x;
}

}  // namespace

std::optional<int> chooseColumn(int skipColumn) {
  Session& s = session();
  const int n = s.t.unknowns;
  int c = skipColumn == 1 ? 2 : 1;
  const bool any = c <= n;
  for (;;) {
    if (any) writeAt(s.workPanel, columnX(c), kColumnLine, "\x18");
    con().gotoXY(any ? columnX(c) : 2, kColumnLine);
    const KeyCode k = readKeyCode();
    if (any) writeAt(s.workPanel, columnX(c), kColumnLine, " ");
    if ((k == 75 || k == 77) && any) {
      const int d = k == 75 ? -1 : 1;
      int next = c + d;
      if (next == skipColumn) next += d;
      if (next >= 1 && next <= n) c = next;
    } else if (k == 13 && any) {
      return c;
    } else if (k == 3) {
      s.lastKey = 3;
      return std::nullopt;
    }
  }
}

namespace {

// A student operation after its operands: the frame, then the logs.
void operate(const std::function<void(Tutor&, int)>& apply) {
  if (!studentOperation(tutor(), apply)) {
    refuseTooLarge();
    return;
  }
  redraw();
}

void swapRowsCommand() {
  const auto l1 = chooseRow(0);
  if (!l1) return;
  markChoice(kMarkerColumn, *l1);
  const auto l2 = chooseRow(*l1);
  if (!l2) return;
  markChoice(kMarkerColumn, *l2);
  const int r1 = *l1 - 8, r2 = *l2 - 8;
  operate([=](Tutor& t, int target) { swapRows(t, r1, r2, target); });
}

void swapColumnsCommand() {
  const auto c1 = chooseColumn(0);
  if (!c1) return;
  markChoice(columnX(*c1), kColumnLine);
  const auto c2 = chooseColumn(*c1);
  if (!c2) return;
  markChoice(columnX(*c2), kColumnLine);
  const int a = *c1, b = *c2;
  operate([=](Tutor& t, int target) { swapColumns(t, a, b, target); });
}

std::optional<Fraction> multiplierOn(int line) {
  return readFraction(session().workPanel, kMarkerColumn, line, 5, '*');
}

void scaleRowCommand() {
  const auto l = chooseRow(0);
  if (!l) return;
  const auto m = multiplierOn(*l);
  if (!m) return;
  const int r = *l - 8;
  const Fraction f = *m;
  operate([=](Tutor& t, int target) {
    if (f.num == 0 || f.den == 0)
      zeroMultiplier(t, target, false);
    else
      scaleRow(t, r, f, target);
  });
}

void combineRowsCommand() {
  const auto l1 = chooseRow(0);
  if (!l1) return;
  const auto m1 = multiplierOn(*l1);
  if (!m1) return;
  const auto l2 = chooseRow(*l1);
  if (!l2) return;
  const auto m2 = multiplierOn(*l2);
  if (!m2) return;
  const int r1 = *l1 - 8, r2 = *l2 - 8;
  const Fraction a = *m1, b = *m2;
  operate([=](Tutor& t, int target) {
    if (a.num == 0 || a.den == 0 || b.num == 0 || b.den == 0)
      zeroMultiplier(t, target, true);
    else
      combineRows(t, r1, a, r2, b, target);
  });
}

void deleteRowCommand() {
  const auto l = chooseRow(0);
  if (!l) return;
  markChoice(kMarkerColumn, *l);
  const int r = *l - 8;
  operate([=](Tutor& t, int target) {
    deleteRow(t, r, target);
    // A wrong deletion keeps its count and is shown one row short.
    if (t.errorMarker == "F-error") ++t.rows;
  });
}

void computerStepCommand();

void viewCommand(char kind) {
  changeView(tutor(), kind);
  redraw();
}

void rollCommand(bool back) {
  Tutor& t = tutor();
  if (!moveInHistory(t, back)) return;
  renumberPositions(t);
  redrawLogs(back);
}

// --- the question stage ------------------------------------------------------

std::string stepPart(const char* close) {
  return "(step" + tutor().stepText + close;
}

// Keys read raw until one of `accepted` comes (upper-cased).
char readOneOf(std::string_view accepted) {
  for (;;) {
    const orv::PcKey k = readRawKey();
    char c = static_cast<char>(k.ch);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (k.ch != 0 && accepted.find(c) != std::string_view::npos) return c;
  }
}

// Up to 10 characters at the cursor of the command panel, upper-cased.
std::string readAnswer() {
  std::string text;
  for (;;) {
    const orv::PcKey k = readRawKey();
    if (k.ch == 0) continue;
    if (k.ch == 13) break;
    if (k.ch == 8) {
      if (!text.empty()) {
        text.pop_back();
        con().gotoXY(con().whereX() - 1, con().whereY());
        con().writeCut(con().whereX(), con().whereY(), " ");
        con().gotoXY(con().whereX() - 1, con().whereY());
      }
      continue;
    }
    if (k.ch < 32) continue;
    char c = static_cast<char>(k.ch);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    text += c;
    if (text.size() > 10) break;
    con().writeCut(con().whereX(), con().whereY(), std::string(1, c));
  }
  return text.substr(0, 10);
}

void markWrong(SystemState& s) {
  s.markError();
}

void askYesNo(std::string_view question, bool yesIsRight, bool rightMeansSolved) {
  Session& ss = session();
  Tutor& t = ss.t;
  writeAt(ss.commandPanel, 1, 1, question);
  const char answer = readOneOf("YN");
  t.cur().setCaption(std::string(question) + answer + stepPart("/pos)"));
  const bool right = (answer == 'Y') == yesIsRight;
  if (!right)
    markWrong(t.cur());
  else if (rightMeansSolved)
    t.solved = true;
}

void askRank(std::string_view question, int right) {
  Session& ss = session();
  Tutor& t = ss.t;
  t.cur().setCaption(question);
  writeAt(ss.commandPanel, 1, 1, question);
  const char digit = readOneOf("01234");
  t.cur().setCaption(std::string(question) + digit + stepPart("/pos)"));
  if (digit - '0' != right) markWrong(t.cur());
}

void askNames(std::string_view question, bool basic) {
  Session& ss = session();
  Tutor& t = ss.t;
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
    markWrong(t.cur());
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
  if (k == 1) {
    writeAt(ss.commandPanel, 1, 1, "Символ свободных неизвестных?"_cp);
    const orv::PcKey key = readRawKey();
    char c = static_cast<char>(key.ch);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    t.freeSymbol = key.ch < 32 ? 'C' : c;
    clearPanel(ss.commandPanel);
  }
  showDiagonal();
  SystemState& s = t.cur();
  for (auto& a : s.answerTexts)
    a = " ";
  const auto saved = t.answerValues;
  s.setCaption(std::string(kCaptions[k]) + t.stepText + "/pos)");
  writeAt(ss.commandPanel, 1, 1, s.caption);
  const SystemState& d = t.state(t.diagonalState);
  bool readable = true;
  for (int j = 1; j <= t.unknowns; ++j) {
    writeAt(ss.commandPanel, 1, j + 1, d.unknownNames[j - 1] + "=");
    con().gotoXY(4, j + 1);
    const std::string text = readAnswer();
    t.cur().answerTexts[j - 1] = text;
    if (k == 0) {
      const auto v = parseNumber(text);
      if (v)
        t.answerValues[j - 1] = *v;
      else
        readable = false;
      continue;
    }
    const auto v = fundamentalComponent(t, j, k, text);
    orv::clearArithmeticWrapped();
    if (v) t.answerValues[j - 1] = plus(t.answerValues[j - 1], *v);
    if (!v || orv::arithmeticWrapped()) {
      orv::clearArithmeticWrapped();
      markWrong(t.cur());
      t.answerValues = saved;
      return;
    }
  }
  const bool right = readable && solutionRight(t, t.answerValues);
  if (!right) markWrong(t.cur());
  if (k > 0 || !right) t.answerValues = saved;
  const int last = std::min(t.freeCount, 3);
  if (right && ((k == 0 && t.freeCount == 0) || (k > 0 && k == last))) t.solved = true;
}

void answerQuestion() {
  Session& ss = session();
  Tutor& t = ss.t;
  writeAt(ss.infoPanel, 45, 1, "Что делаем: Отвечаем на вопросы  "_cp);
  clearPanel(ss.commandPanel);
  const int stage = t.state(t.cur().prev).answerStage;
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
    askSolution(0);
  } else if (stage >= 7 && stage <= 9 && t.freeCount >= stage - 6) {
    askSolution(stage - 6);
  }
}

// Bounds the loops of computer steps, which end by themselves; the limit
// only guards against a system whose numbers wrapped.
constexpr int kMaxComputerSteps = 1000;

void answerCommand() {
  Session& ss = session();
  Tutor& t = ss.t;
  if (!t.questionStage) {
    const int saved = t.withComputer;
    t.withComputer = 1;
    bool reached = false;
    for (int i = 0; i < kMaxComputerSteps && !reached; ++i) {
      if (!tryComputerStep(t)) {
        refuseTooLarge();
        break;
      }
      if (t.questionStage) {
        reached = true;
        break;
      }
      captionAsComputersStep(t);
      redraw();
    }
    t.withComputer = saved;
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

void computerStepCommand() {
  Tutor& t = tutor();
  // The computer's state is drawn beside the student's even with its log off.
  const int shown = t.withComputer;
  t.withComputer = 1;
  if (computerStepForStudent(t))
    redraw();
  else
    refuseTooLarge();
  t.withComputer = shown;
}

// --- the equivalent system ----------------------------------------------------

std::string readEquation(int line) {
  con().gotoXY(1, line);
  std::string text;
  while (text.size() < 40) {
    const orv::PcKey k = readRawKey();
    if (k.ch == 0) continue;
    if (k.ch == 13) break;
    if (k.ch == 8) {
      if (!text.empty()) {
        text.pop_back();
        con().writeCut(static_cast<int>(text.size()) + 1, line, " ");
        con().gotoXY(static_cast<int>(text.size()) + 1, line);
      }
      continue;
    }
    if (k.ch < 32) continue;
    char c = static_cast<char>(k.ch);
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    text += c;
    con().writeCut(static_cast<int>(text.size()), line, std::string(1, c));
  }
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '+') out += c;
  return out;
}

void enterEquivalentSystem() {
  Session& ss = session();
  Tutor& t = ss.t;
  clearPanel(ss.commandPanel);
  SystemState& s = t.cur();
  s.unknownNames = {"X1", "X2", "X3", "X4"};
  s.setCaption(std::string("Сист.<->пред/сист.(step"_cp) + t.stepText + "/pos)");
  s.answerStage = -1;
  for (int c = 1; c <= t.columns; ++c)
    for (int r = 1; r <= t.rows; ++r)
      s.put(c, r, Fraction{0, 1});
  writeAt(ss.commandPanel, 1, 1, "Вводите систему. Желаем успеха!"_cp);
  bool typedRight = true;
  for (int l = 1; l <= t.rows && typedRight; ++l) {
    con().selectWindow(ss.commandPanel);
    const std::string text = readEquation(l + 1);
    typedRight = parseEquation(text, t.unknowns, t.columns, t.cur(), l);
  }
  if (!typedRight)
    markWrong(t.cur());
  else if (t.consistent && !samplesSatisfy(t, t.cur()))
    markWrong(t.cur());
  clearPanel(ss.commandPanel);
}

void equivalentSystemCommand() {
  Session& ss = session();
  Tutor& t = ss.t;
  // The computer's step beside the typed system may change the rows and
  // the ranks; the typed system is judged against those before it.
  const int rowsBefore = t.rows, rankBefore = t.rankMain;
  const int savedAugmented = t.rankAugmented, savedFree = t.freeCount;
  if (!tryComputerStep(t)) {
    refuseTooLarge();
    return;
  }
  t.savedRows = rowsBefore;
  t.savedRank = rankBefore;
  // The typed system has as many equations as the one it replaces, even
  // when the computer's step beside it deleted a row.
  t.rows = t.savedRows;
  enterEquivalentSystem();
  SystemState& s = t.cur();
  s.kind = 'S';
  if (!s.hasErrorMark()) {
    const Solution typed = solveSystem(t, t.current, false);
    if (!typed.fits) {
      markWrong(s);
    } else if (t.consistent) {
      if (!typed.consistent) markWrong(s);
      if (typed.rankMain != t.savedRank) markWrong(s);
    } else if (typed.consistent) {
      markWrong(s);
    }
  }
  t.rankMain = t.savedRank;
  t.rankAugmented = savedAugmented;
  t.freeCount = savedFree;
  t.cur().answerStage = -1;
  t.rows = t.savedRows;
  t.cur().rowCount = t.rows;
  redraw();
  clearPanel(ss.computerPanel);
}

// --- teacher's commands ---------------------------------------------------------

void printCommand() {
  Tutor& t = tutor();
  printRun(t.teacherMode ? std::string("Преподаватель"_cp) : session().surname);
}

void showSolutionCommand() {
  Session& ss = session();
  Tutor& t = ss.t;
  if (t.solutionShown) return;
  t.questionStage = false;
  t.solved = false;
  t.answersConsistent = false;
  t.diagonalState = -1;
  while (moveInHistory(t, true)) {
    renumberPositions(t);
    redrawLogs(true);
  }
  writeAt(ss.infoPanel, 45, 1, "Работает компьютер               "_cp);
  for (int i = 0; i < kMaxComputerSteps && !t.solved; ++i) {
    t.withComputer = 1;
    if (!computerStepForStudent(t)) {
      refuseTooLarge();
      break;
    }
    redraw();
  }
  t.solutionShown = true;
}

void toggleComputer() {
  Tutor& t = tutor();
  t.withComputer = t.withComputer == 0 ? 1 : 0;
}

struct Command {
  KeyCode code;
  void (*run)();
};

const Command kCommands[] = {
    {59, answerCommand},
    {60, swapColumnsCommand},
    {61, combineRowsCommand},
    {62, equivalentSystemCommand},
    {63, computerStepCommand},
    {64, scaleRowCommand},
    {65, [] { viewCommand('S'); }},
    {66, [] { viewCommand('O'); }},
    {67, swapRowsCommand},
    {83, deleteRowCommand},
    {81, [] { rollCommand(false); }},
    {73, [] { rollCommand(true); }},
    {25, printCommand},
    {32, showSolutionCommand},
    {20, toggleComputer},
};

}  // namespace

bool runCommand(KeyCode k) {
  for (const Command& c : kCommands)
    if (c.code == k) {
      c.run();
      return true;
    }
  return false;
}

void printRun(const std::string& firstLine) {
  std::unique_ptr<orv::PrintStream> printer = orv::openPrinter("LPT1");
  if (!printer) return;
  for (const std::string& line : printoutLines(tutor(), firstLine))
    if (!printer->write(line + "\r\n")) break;
  printer->write("\r\r\n");
  printer->close();
}

void enterSystemByHand() {
  Session& ss = session();
  Tutor& t = ss.t;
  SystemState& s = t.cur();
  for (;;) {
    clearPanel(ss.commandPanel);
    for (int c = 1; c <= t.unknowns; ++c)
      writeAt(ss.commandPanel, 1 + 8 * (c - 1), 1, "X" + std::to_string(c));
    writeAt(ss.commandPanel, 8 * t.unknowns, 1, "=Столбец свободных членов"_cp);
    bool anyNonZero = false;
    for (int l = 1; l <= t.rows; ++l)
      for (int m = 1; m <= t.columns; ++m) {
        auto f =
            readFraction(ss.commandPanel, 1 + 8 * (m - 1), l + 1, 6, m == t.columns ? '=' : ' ');
        Fraction v = f.value_or(Fraction{0, 1});
        if (v.den == 0) v.den = 1;
        t.cur().put(m, l, v);
        anyNonZero = anyNonZero || v.num != 0;
      }
    clearPanel(ss.commandPanel);
    if (anyNonZero) break;
  }
  copyState(t, t.current, s.twin);
}

}  // namespace systutor
