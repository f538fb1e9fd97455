/*
 * Runs one session of the linear-system tutor, from the first prompt to the cleared screen.
 * tutorProgram returns the function that makes a fresh session and then calls startUp, mainLoop
 * and farewell in that order; the panels, the random generator and the model all live in that
 * session. startUp asks for the size and kind of system, obtains it and solves it in advance, so
 * that later answers can be checked. mainLoop turns keys into cursor moves or commands, and an Esc
 * left in the session's lastKey ends it.
 */
#include "systutor/program.h"

#include <algorithm>
#include <chrono>
#include <initializer_list>

#include "common/cp866.h"
#include "common/messages.h"
#include "platform/console.h"
#include "systutor/commands.h"
#include "systutor/logic/elimination.h"
#include "systutor/menu.h"
#include "systutor/screen.h"
#include "systutor/teacher_code.h"

namespace systutor {

using namespace orv::literals;
using orv::con;

namespace {

// wipe leaves the command panel selected and the attribute at 0x47, so the texts need no setup of
// their own. The second wipe puts the panel back to 0x07 before the surname is asked.
void greet() {
  Session& s = session();
  clearPanel(s.commandPanel);
  wipe(s.commandPanel, 0x47, true);
  con().writeCut(20, 2, "Добрый день! Вы начинаете работу в программе: "_cp);
  con().writeCut(25, 3, "\"Система линейных уравнений\""_cp);
  con().writeCut(27, 4, "Желаю успехов в работе!"_cp);
  con().setTextAttr(0x07);
  readKeyCode();
  wipe(s.commandPanel, 0x07, true);
}

// Drops other keys without a sound, so a system has one to four rows and one to four unknowns. The
// result is still a character: '3' becomes 3 only when the caller subtracts '0'.
KeyCode readDigit() {
  for (;;) {
    const KeyCode k = readKeyCode();
    if (k >= '1' && k <= '4') return k;
  }
}

// --teacher: the code typed without echo in the info panel; a wrong one,
// or teacher mode refused for the run, ends it.
void askTeacherCode(const TeacherCode& code) {
  // Tested before the prompt, so a run that refuses teacher mode does not ask for the code.
  if (!code.refusal().empty()) orv::ioError("teacher mode is off: " + code.refusal(), 1);
  Session& s = session();
  writeAt(s.infoPanel, 1, 1, "Код преподавателя: "_cp);
  // With no echo, no beep and no automatic end at full length, neither screen nor sound tells what
  // or how much has been typed.
  const std::string typed =
      editLine(s.infoPanel, 20, 1, static_cast<int>(kTeacherCodeLength),
               LineEditing{.echo = false, .endsWhenFull = false, .beepsAtOtherKeys = false});
  clearPanel(s.infoPanel);
  if (!code.matches(typed)) orv::ioError("the teacher code does not match", 1);
}

void startUp(const Launch& launch, const TeacherCode& code) {
  Session& s = session();
  Tutor& t = s.t;
  con().setCheckBreak(false);
  s.menuCursor = 1;
  con().startTextMode();
  con().setTextAttr(0x70);
  for (int y = 2; y <= 24; ++y)
    for (int x = 1; x <= 80; ++x)
      con().putCell(x, y, orv::Cell{' ', 0x07});
  // Without --seed the clock's count, cut to 32 bits, is the seed. It is kept in a variable
  // because the generator is seeded with it a second time below.
  const uint32_t seed = launch.seed.value_or(
      static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  s.random.seed(seed);
  openPanels();
  if (launch.teacher) askTeacherCode(code);

  greet();

  writeAt(s.infoPanel, 1, 1, "Ваша фамилия? "_cp);
  const std::string typed = editLine(s.infoPanel, 14, 1, 20);
  s.surname = typed.substr(0, 15);
  clearPanel(s.infoPanel);

  // Teacher mode comes from --teacher or from a surname that matches the code; the comparison sees
  // the surname after its cut to 15 characters.
  const bool teacher = launch.teacher || code.matches(s.surname);
  for (;;) {
    con().selectWindow(s.infoPanel);
    con().gotoXY(1, 1);
    t.withComputer = 0;
    t.teacherMode = teacher;
    writeAt(s.infoPanel, 1, 1, "Коэффициенты в системе выбрать целыми (Yez/No)?"_cp);
    const KeyCode k = answerLetter(readKeyCode());
    if (k == 'Y' || k == 'N') {
      t.fractionalCoefficients = k != 'Y';
      break;
    }
  }
  clearPanel(s.infoPanel);
  writeAt(s.infoPanel, 1, 1, "Количество строк в Вашей системе =  "_cp);
  t.rows = readDigit() - '0';
  writeAt(s.infoPanel, 1, 1, "Количество неизвестных в Вашей системе =  "_cp);
  t.unknowns = readDigit() - '0';
  // One column more than the unknowns, for the right-hand sides: 3 unknowns give 4 columns.
  t.columns = t.unknowns + 1;
  t.savedRows = t.rows;

  startHistory(t);
  if (t.teacherMode) {
    enterSystemByHand();
  } else {
    // Seeding again right before the draw makes the system depend on the seed and the answers
    // above, whatever was taken from the generator in between.
    s.random.seed(seed);
    generateSystem(t, s.random, t.fractionalCoefficients);
  }
  clearPanel(s.infoPanel);
  t.questionStage = false;
  t.solved = false;
  redrawLogs(false);
  // The system is solved once from the head of the history, and the results stay in the model as
  // the right answers: the questions of answerCommand compare the student's ranks, consistency and
  // free unknowns with these fields.
  const Solution solution = solveSystem(t, t.historyHead, true);
  t.rankMain = solution.rankMain;
  t.rankAugmented = solution.rankAugmented;
  t.freeCount = solution.freeCount;
  t.consistent = solution.consistent;
  t.sampleSolutions = solution.samples;
  t.answersConsistent = t.consistent;
}

// The panel is not wiped after the key, because tutorProgram clears the whole screen next.
void farewell() {
  Session& s = session();
  clearPanel(s.commandPanel);
  wipe(s.commandPanel, 0x47, true);
  con().writeCut(20, 3, "Всего хорошего !!! До следующих встреч."_cp);
  con().setTextAttr(0x07);
  readKeyCode();
}

bool isOneOf(KeyCode k, std::initializer_list<KeyCode> codes) {
  return std::find(codes.begin(), codes.end(), k) != codes.end();
}

}  // namespace

void mainLoop() {
  Session& s = session();
  Tutor& t = s.t;
  while (s.lastKey != code::Esc) {
    drawStatus();
    drawMenu();
    s.lastKey = readKeyCode();
    KeyCode k = s.lastKey;
    // Entries are numbered down the columns, so a step sideways is 5: from 7, Left gives 2 and
    // Right gives 12. The limits in these four branches keep the cursor within 1..15, which the
    // kMenu index below relies on.
    if (k == code::Left) {
      if (s.menuCursor > 5) s.menuCursor -= 5;
      continue;
    }
    if (k == code::Right) {
      if (s.menuCursor < 11) s.menuCursor += 5;
      continue;
    }
    if (k == code::Up) {
      if (s.menuCursor > 1) --s.menuCursor;
      continue;
    }
    if (k == code::Down) {
      if (s.menuCursor < 15) ++s.menuCursor;
      continue;
    }
    // F7 and a typed "A" share the code.
    if (k == code::F7) {
      // This test stands before Enter is translated, so the key itself shows the credits, while
      // menu entry 7 chosen with Enter goes on to runCommand with the same code.
      showCredits();
      continue;
    }
    if (k == code::Enter) {
      k = kMenu[s.menuCursor - 1].code;
      s.lastKey = k;
    }
    // After a wrong answer or step only paging through the history is possible. Esc is skipped
    // here too, but it is already in lastKey, so the loop condition still ends the run.
    if (t.cur().hasErrorMark() && !isOneOf(k, {code::PageUp, code::PageDown})) continue;
    if (t.solved && !isOneOf(k, {code::AltT, code::AltP, code::Esc, code::AltD, code::PageUp,
                                 code::PageDown})) {
      beep();
      writeAt(s.infoPanel, 45, 1, "Что делаем: Ждем  учителя!       "_cp);
      // The key that dismisses the message replaces lastKey, so Esc pressed here leaves the loop;
      // an extended key stores 0.
      s.lastKey = readRawKey().ch;
      continue;
    }
    if (t.questionStage && !isOneOf(k, {code::AltT, code::AltP, code::AltD, code::F1, code::F5,
                                        code::F7, code::F8, code::PageUp, code::PageDown}))
      continue;
    if (!runCommand(k)) beep();
  }
}

orv::ProgramSettings tutorSettings() {
  return {
      .refusedInFile = {{"teacher-code",
                         orv::trLater("write 'teacher-code-hash' (systutor --hash-teacher-code)")}},
      .refusedOnCommandLine = {{"teacher-code",
                                orv::trLater("the teacher code is never given on the command "
                                             "line; --teacher asks for it")}},
      .lockedBySystem = {kTeacherCodeHashSetting},
  };
}

// The launch options are captured by value, so the returned function can run after the caller's
// copy is gone. The attribute is saved before startUp changes it, and the window is widened to the
// full screen before clrScr, which would otherwise clear just the selected panel.
orv::ProgramMain tutorProgram(Launch launch) {
  return [launch](const orv::Settings& settings) {
    resetSession();
    const uint8_t startAttr = con().textAttr();
    startUp(launch, teacherCodeOf(settings));
    mainLoop();
    farewell();
    con().window(1, 1, 80, 25);
    con().setTextAttr(startAttr);
    con().clrScr();
    return 0;
  };
}

}  // namespace systutor
