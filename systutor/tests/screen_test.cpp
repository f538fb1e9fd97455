// The tutor on the headless console, driven by key scripts: start-up, the
// menu and its code space, the mode rules of the main loop, the commands
// with their choosers and captions, the questions, the equivalent system,
// teacher mode, the printout and the full solution.
#include <gtest/gtest.h>

#include <regex>

#include <algorithm>

#include "common/cp866.h"
#include "platform/testing/harness.h"
#include "systutor/program.h"
#include "systutor/teacher_code.h"

namespace systutor {
namespace {

using orv::testing::HeadlessRun;

// One run's inputs. With the defaults no hash is stored, no printer is set and no code is asked
// for first. The tests name the fields they need in designated initialisers, which C++ accepts
// only in declaration order, so a reordering here breaks the callers.
struct Session {
  std::string script{};
  // A fixed seed makes the random systems repeatable. The test of the Cyrillic letters compares
  // whole screens of two runs and needs the same system in both.
  uint32_t seed = 1;
  std::string teacherCode{};  // the code of the settings' teacher-code-hash
  bool printer = false;       // AltP goes to the file "printout" of the run
  std::string printerPath{};  // or to this one
  bool askCode = false;       // --teacher
};

// Turns a Session into launch arguments and settings and plays its script from the start. No state
// passes from one call to the next, so a test that wants to look at several moments runs several
// scripts, the later ones longer.
HeadlessRun runTutor(const Session& r) {
  Launch launch;
  launch.seed = r.seed;
  launch.teacher = r.askCode;
  orv::testing::RunOptions options;
  options.settings.fast = true;
  // An empty code leaves the setting out altogether, and then the default code typed by teacher()
  // holds. Storing the hash of an empty string instead would replace that default.
  if (!r.teacherCode.empty()) {
    options.settings.values["teacher-code-hash"] = hashTeacherCode(r.teacherCode);
  }
  if (r.printer) options.settings.printer = "printout";
  // Set after the plain printer flag, so a path or command given here wins when both are present.
  if (!r.printerPath.empty()) options.settings.printer = r.printerPath;
  return orv::testing::run(tutorProgram(launch), r.script, {}, options);
}

// Shorthand for a script with the other settings at their defaults: seed 1, default teacher code,
// no printer.
HeadlessRun runTutor(const std::string& script) {
  return runTutor(Session{.script = script});
}

// Start-up of a student with a random system of the given size.
std::string student(int rows, int unknowns) {
  // The y answers the question about whole coefficients. The two sizes follow without Enter
  // because each question takes a single key, so both must be one digit: student(2, 3) ends in
  // "y23".
  return "<Enter>IVANOV<Enter>y" + std::to_string(rows) + std::to_string(unknowns);
}

// Start-up in teacher mode (the default code) with the system typed in,
// row by row, each entry followed by Enter.
std::string teacher(const std::vector<std::vector<std::string>>& system) {
  // The code is typed where a student types the surname. The last column holds the right-hand
  // sides and is not counted as an unknown, so kRank2 with rows of four entries gives "y23". The
  // system must have at least one row, as system[0] is read without a check.
  std::string s = "<Enter>quolben<Enter>y" + std::to_string(system.size()) +
                  std::to_string(system[0].size() - 1);
  // The number of entries typed has to match the sizes announced above, so all rows need the same
  // length. A short row would let the keys of the caller's script run into the entry fields.
  // {{"0", "5"}} becomes "y11" and then "0<Enter>5<Enter>".
  for (const auto& row : system)
    for (const auto& entry : row)
      s += entry + "<Enter>";
  return s;
}

// Screen rows count from 1; row 2 lies inside the top frame. It shows the mode on the left and the
// current activity on the right, and prompts and messages appear there too, so a test sees
// whichever was written last.
std::string infoLine(const HeadlessRun& r) {
  return r.line(2);
}

// The inner area of a log panel as a picture.
std::string workLog(const HeadlessRun& r) {
  // Rows 5 to 17 make 13 lines, joined by line feeds with trailing blanks cut. The current state
  // starts on the eighth line and the state before it on the first, which is why the expected logs
  // below have gaps of empty lines.
  return orv::testing::screenPicture(r.screen, 2, 5, 39, 17);
}
// Same rows and same width as the student's panel, 38 columns, so a state and its twin stand at
// equal heights.
std::string computerLog(const HeadlessRun& r) {
  return orv::testing::screenPicture(r.screen, 42, 5, 79, 17);
}

// Searches the sounds of the whole run, so it cannot tell which key caused the tone. Scripts
// checked with it should contain a single cause.
bool beeped(const HeadlessRun& r) {
  return std::find(r.sounds.begin(), r.sounds.end(),
                   orv::SoundEvent{orv::SoundEvent::ToneOn, 500}) != r.sounds.end();
}

// The lines of the printout, every one as printed.
std::vector<std::string> printedLines(const HeadlessRun& r) {
  // Splits at line feeds and takes one carriage return off each line. Text after the last line
  // feed is dropped. A missing file gives an empty list just as an empty file does, so callers
  // that index the result have to check it first.
  std::vector<std::string> lines;
  const auto text = r.file("printout");
  if (!text) return lines;
  std::string line;
  for (char c : *text) {
    if (c == '\n') {
      // Just one carriage return goes. A line that ended in two keeps the other, which is how the
      // last line of a printout comes to be "\r" in the expected lists.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

// The heading after the first line (who): when, what and an empty line.
bool isHeading(const std::vector<std::string>& lines) {
  // regex_match has to cover the whole line, so extra text after the minutes fails. The digits are
  // checked for their number, not for being a real date, because the time of the run is not known
  // in advance.
  static const std::regex when("Дата: [0-9]{2}\\.[0-9]{2}\\.[0-9]{4} [0-9]{2}:[0-9]{2}");
  return lines.size() >= 4 && std::regex_match(lines[1], when) &&
         lines[2] == "Задание: \"Система линейных уравнений\"" && lines[3].empty();
}

// The printout without its heading: the first line, then the states.
std::vector<std::string> printout(const HeadlessRun& r) {
  std::vector<std::string> lines = printedLines(r);
  // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void. A bad
  // heading is therefore reported and the lines come back uncut; an empty printout passes here and
  // is left for the caller to notice.
  EXPECT_TRUE(lines.empty() || isHeading(lines)) << (lines.size() > 1 ? lines[1] : "");
  if (isHeading(lines)) lines.erase(lines.begin() + 1, lines.begin() + 4);
  return lines;
}

// A 2x3 system of rank 2, already diagonal: X1 + 2X3 = 3, X2 + X3 = 4.
const std::vector<std::vector<std::string>> kRank2 = {{"1", "0", "2", "3"}, {"0", "1", "1", "4"}};
// X1 + X2 = 2, X1 - X2 = 0: the unique solution (1, 1).
const std::vector<std::vector<std::string>> kUnique = {{"1", "1", "2"}, {"1", "-1", "0"}};

// Pins the geometry the other tests count on: the information line in row 2, the logs in rows 5 to
// 17 and the menu in rows 20 to 24. The system is typed in, so the picture does not depend on the
// random generator, and the right panel is empty because the computer is off.
TEST(StartUp, TheWholeScreenWithTheFirstState) {
  const HeadlessRun r = runTutor(teacher(kUnique));
  EXPECT_EQ(orv::testing::screenPicture(r.screen, 1, 1, 80, 25),
            "╔══════════════════════════ Информация к размышлению ══════════════════════════╗\n"
            "║   Вы без Компьютера                        Что делаем: Исключаем неизвестные ║\n"
            "╚══════════════════════════════════════════════════════════════════════════════╝\n"
            "┌───────── Здесь Ваша работа ──────────┐┌────── Здесь работа компьютера ───────┐\n"
            "│                                      ││                                      │\n"
            "│                                      ││                                      │\n"
            "│                                      ││                                      │\n"
            "│                                      ││                                      │\n"
            "│                                      ││                                      │\n"
            "│                                      ││                                      │\n"
            "│                                      ││                                      │\n"
            "│Начальная система(step0/pos0)         ││                                      │\n"
            "│X1  +X2  =2                           ││                                      │\n"
            "│X1  -X2  =0                           ││                                      │\n"
            "│                                      ││                                      │\n"
            "│                                      ││                                      │\n"
            "│                                      ││                                      │\n"
            "└──────────────────────────────────────┘└──────────────────────────────────────┘\n"
            "┌─────────────────────────────── Приказы и ввод ───────────────────────────────┐\n"
            "│F1  -войти в ответ          F6  -домножить строку       Down-откатка вперед   │\n"
            "│F2  -переставить столбцы    F7  -с \"X\"                  Up  -откатка назад    │\n"
            "│F3  -сложить строки         F8  -без \"X\"                AltP-на принтер       │\n"
            "│F4  -перейти к <-> системе  F9  -переставить строки     AltD-решение на экран │\n"
            "│F5  -шаг компьютера         Del -удалить строку         AltT-Я с/без учителя  │\n"
            "└──────────────────────────────────────────────────────────────────────────────┘");
  EXPECT_EQ(r.attrAt(2, 20), 0x70);  // the highlighted first entry
  EXPECT_EQ(r.attrAt(30, 1), 0x71);  // a title
  EXPECT_EQ(r.attrAt(1, 4), 0x17);   // a frame
}

// Each script stops at a question, and the check reads the prompt left waiting there. A prompt
// that is still the old one proves that the keys typed last were refused.
TEST(StartUp, GreetingSurnameAndSizeQuestions) {
  HeadlessRun r = runTutor("");
  EXPECT_NE(r.line(21).find("Добрый день! Вы начинаете работу в программе:"), std::string::npos);
  EXPECT_NE(r.line(22).find("\"Система линейных уравнений\""), std::string::npos);
  EXPECT_EQ(r.attrAt(2, 21), 0x47);
  r = runTutor("<Enter>ivanom");
  EXPECT_NE(infoLine(r).find("Ваша фамилия?IVANO "), std::string::npos);  // m is a blank
  r = runTutor("<Enter>IVANOV<Enter>x");
  EXPECT_NE(infoLine(r).find("Коэффициенты в системе выбрать целыми (Yez/No)?"), std::string::npos);
  // After y05x the row question still stands, so 0, 5 and x have all been refused as a number of
  // rows. Adding 2 in the next script is accepted and brings up the question about unknowns.
  r = runTutor("<Enter>IVANOV<Enter>y05x");
  EXPECT_NE(infoLine(r).find("Количество строк в Вашей системе ="), std::string::npos);
  r = runTutor("<Enter>IVANOV<Enter>y05x2");
  EXPECT_NE(infoLine(r).find("Количество неизвестных в Вашей системе ="), std::string::npos);
}

// The script has no Enter after the name: t is its 20th character and ends the entry, u is the
// 21st. Of the 20 the first 15 are printed, upper-cased and with the m as a blank, which gives
// "ABC DEFGHIJKLNO".
TEST(StartUp, ASurnameOfTwentyCharactersEndsByItselfAndFifteenAreKept) {
  // The 21st character goes to the coefficient question, which ignores it.
  const HeadlessRun r = runTutor(Session{.script = "<Enter>abcmdefghijklnopqrstu"
                                                   "y11<Alt-P>",
                                         .printer = true});
  const auto lines = printout(r);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "ABC DEFGHIJKLNO");
}

// The 15 entries stand in three columns of five, numbered downwards. Up and Down move by one and
// run on from column to column, Left and Right move by five, and a move that would leave the range
// does nothing: from 15 Right stays at 15, and Right three times from 1 stops at 11.
TEST(MainLoop, MenuCursorRules) {
  struct Case {
    const char* keys;
    int entry;  // highlighted afterwards
  };
  const Case cases[] = {
      {"", 1},
      {"<Up>", 1},
      {"<Left>", 1},
      {"<Down*20>", 15},
      {"<Right*3>", 11},
      {"<Right><Left*2>", 1},
      {"<Down*14><Right>", 15},
      {"<Right><Down>", 7},
  };
  for (const Case& c : cases) {
    const HeadlessRun r = runTutor(student(1, 1) + c.keys);
    // Inverts the numbering into a screen position. Entry 7 gives 6 / 5 = 1 and 6 % 5 = 1, hence
    // column 30 and row 21.
    const int x = 2 + 28 * ((c.entry - 1) / 5), y = 20 + (c.entry - 1) % 5;
    EXPECT_EQ(r.attrAt(x, y), 0x70) << c.keys;
    int highlighted = 0;
    // Scans all entries, because the check above would also pass if the entry left behind kept its
    // highlight.
    for (int i = 1; i <= 15; ++i)
      if (r.attrAt(2 + 28 * ((i - 1) / 5), 20 + (i - 1) % 5) == 0x70) ++highlighted;
    EXPECT_EQ(highlighted, 1) << c.keys;
  }
}

// The key F7 and menu entry 7 do different things: the key brings up the credits, as typing A
// does, while Enter on the entry adds a state showing the augmented matrix.
TEST(MainLoop, F7AndATypedShowTheCreditsAndEntrySevenShowsTheView) {
  for (const char* key : {"<F7>", "A", "a"}) {
    const HeadlessRun r = runTutor(student(1, 1) + key);
    EXPECT_NE(infoLine(r).find("\"Система линейных уравнений\""), std::string::npos) << key;
    EXPECT_NE(infoLine(r).find("Velmora"), std::string::npos) << key;
  }
  HeadlessRun r = runTutor(student(1, 1) + "<Right><Down><Enter>");
  EXPECT_NE(workLog(r).find("Расширенная матрица(step1/pos1)"), std::string::npos);
  // The key that closes the credits is taken whole: F5 does not then run.
  r = runTutor(student(1, 1) + "A<F5>");
  // This word heads the state a computer step makes, so its absence shows that F5 was used up in
  // closing the credits.
  EXPECT_EQ(workLog(r).find("Пожалуйста"), std::string::npos);
  EXPECT_NE(infoLine(r).find("Вы без Компьютера"), std::string::npos);
}

// Two moves right and one down lead from entry 1 to 12. Two computer steps are made first so that
// going back once stops at step1, which can be told apart from both the start and no movement at
// all. Both panels are compared.
TEST(MainLoop, EnterOnEntryTwelveRollsBackLikePgUp) {
  const HeadlessRun a = runTutor(teacher(kUnique) + "<F5><F5><PgUp>");
  const HeadlessRun b = runTutor(teacher(kUnique) + "<F5><F5><Right*2><Down><Enter>");
  EXPECT_EQ(workLog(a), workLog(b));
  EXPECT_EQ(computerLog(a), computerLog(b));
  EXPECT_NE(workLog(a).find("Пожалуйста!(step1/pos1)"), std::string::npos);
}

// X1 - X2 = 0 alone does not imply X1 + X2 = 2, so deleting row 1 changes the solutions and the
// new state carries F-error.
TEST(MainLoop, AWrongDeletionBlocksEverythingButRollingBack) {
  const std::string start = teacher(kUnique) + "<Del><Enter>";
  HeadlessRun r = runTutor(start);
  EXPECT_EQ(workLog(r),
            "Начальная система(step0/pos0)\n"
            "X1  +X2  =2                     y\n"
            "X1  -X2  =0\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "Удалили строку 1(step1/pos1)F-error\n"
            "X1  -X2  =0\n"
            "\n"
            "\n"
            "\n");
  // A computer step and a row exchange with both its operands are tried; the log must come out
  // identical, with no step2.
  const HeadlessRun blocked = runTutor(start + "<F5><F9><Enter><Enter>");
  EXPECT_EQ(workLog(blocked), workLog(r));
  r = runTutor(start + "<PgUp>");
  // Back on the first state: nothing above it.
  EXPECT_EQ(workLog(r).find("Начальная система(step0/pos0)"), 7u) << workLog(r);
}

// The single equation 0*X1 = 5 has no solution, so one computer step is enough to reach the solved
// mode. F1 then beeps and waits, and the next key is consumed by that wait: PgUp leaves step1
// standing, while Esc still goes to the farewell.
TEST(MainLoop, TheSolvedModeWaitsForTheTeacherAndSwallowsAKey) {
  const std::string solved = teacher({{"0", "5"}}) + "<F5>";
  HeadlessRun r = runTutor(solved);
  EXPECT_NE(infoLine(r).find("Что делаем: Система уже решена!"), std::string::npos);
  r = runTutor(solved + "<F1>");
  EXPECT_TRUE(beeped(r));
  EXPECT_NE(infoLine(r).find("Что делаем: Ждем  учителя!"), std::string::npos);
  // The swallowed key is not a command; an Esc there ends the run.
  r = runTutor(solved + "<F1><PgUp>");
  EXPECT_NE(computerLog(r).find("Система несовместна!(step1/pos1)"), std::string::npos);
  r = runTutor(solved + "<F1><Esc>");
  EXPECT_NE(r.line(22).find("Всего хорошего !!! До следующих встреч."), std::string::npos);
}

// Operands are chosen with the arrows and Enter, and the second chooser skips the row or column
// already taken. That is why two plain Enters mean 1 and 2, and why Up after choosing row 2 lands
// on row 1.
TEST(Operations, ChoosersAndCaptionsOnScreen) {
  struct Case {
    const char* keys;
    const char* caption;
  };
  // Multipliers are reduced together: -2 and 4 share the factor 2 and show as -1 and 2. A zero
  // multiplier still makes a state, whose caption has question marks in place of the factor. The
  // backslash in those literals keeps ?, ? and ( from forming a trigraph, which some compiler
  // modes turn into a bracket.
  const Case cases[] = {
      {"<F9><Enter><Enter>", "стр.1-> <-стр.2(step1/pos1)"},
      {"<F9><Down><Enter><Up><Enter>", "стр.2-> <-стр.1(step1/pos1)"},
      {"<F2><Enter><Enter>", "столб.1-> <-столб.2(step1/pos1)"},
      {"<F6><Enter>1/2<Enter>", "стр.1=стр.1*1/2(step1/pos1)"},
      {"<F6><Down><Enter>3<Enter>", "стр.2=стр.2*3(step1/pos1)"},
      {"<F6><Enter>0<Enter>", "Умножаем строку на ?\?(step1/pos1)"},
      {"<F3><Enter>-2<Enter><Enter>4<Enter>", "стр.2=стр.1*-1+стр.2*2(step1/pos1)"},
      {"<F3><Enter>3<Enter><Enter>0<Enter>", "Умножаем строку на ??\?(step1/pos1)"},
      {"<Right><Down*2><Enter>", "Основная матрица!(step1/pos1)"},
  };
  for (const Case& c : cases) {
    const HeadlessRun r = runTutor(teacher(kUnique) + c.keys);
    EXPECT_NE(workLog(r).find(c.caption), std::string::npos) << c.keys << "\n" << workLog(r);
  }
  // Cancelling an operand makes no state.
  for (const char* keys :
       {"<F9><Ctrl-C>", "<F6><Enter><Ctrl-C>", "<F6><Enter>x<Enter>", "<F2><Ctrl-C>"}) {
    // No step1 in the log means no state was added. The x typed as a multiplier counts here as
    // well: it is no number, and Enter after it ends the command without a result.
    const HeadlessRun r = runTutor(teacher(kUnique) + keys);
    EXPECT_EQ(workLog(r).find("step1"), std::string::npos) << keys;
  }
  // A single equation leaves the second row chooser nothing but cancelling.
  const HeadlessRun one = runTutor(teacher({{"1", "2"}}) + "<F9><Enter><Enter><Down><Up><Enter>");
  EXPECT_EQ(workLog(one).find("step1"), std::string::npos);
}

// The twin is the computer's own step from the same system, not a copy of the student's. The
// student swaps the rows; the computer halves row 1, so 2, 4, 6 becomes 1, 2, 3.
TEST(Operations, WithTheComputerOnItsTwinStandsBeside) {
  const HeadlessRun r =
      runTutor(teacher({{"2", "4", "6"}, {"1", "3", "4"}}) + "<Alt-T><F9><Enter><Enter>");
  EXPECT_NE(workLog(r).find("стр.1-> <-стр.2(step1/pos1)"), std::string::npos);
  EXPECT_NE(computerLog(r).find("стр.1=стр.1*1/2(step1/pos1)\nX1  +2X2=3"), std::string::npos);
  EXPECT_NE(infoLine(r).find("Вы с Компьютером"), std::string::npos);
}

// The script has no Enter after the multiplier, so the refusal comes by the fifth digit. The
// product would be 99999 * 99999 = 9999800001.
TEST(Operations, NumbersThatDoNotFitAreRefused) {
  const HeadlessRun r = runTutor(teacher({{"99999", "99999"}}) + "<F6><Enter>99999");
  EXPECT_TRUE(beeped(r));
  EXPECT_NE(infoLine(r).find("Числа слишком велики!"), std::string::npos);
  EXPECT_EQ(workLog(r).find("step1"), std::string::npos);
}

// The caption lines of the printout (the first line of each state), each
// with its twin's caption when that was shown.
std::vector<std::string> captions(const HeadlessRun& r) {
  const auto lines = printout(r);
  std::vector<std::string> out;
  for (std::size_t i = 1; i < lines.size(); ++i)
    if ((i == 1 || lines[i - 1].empty()) && !lines[i].empty() && lines[i] != "\r")
      out.push_back(lines[i]);
  return out;
}

// Whether some caption line of the printout starts with `caption`.
bool printed(const HeadlessRun& r, const std::string& caption) {
  // Compares beginnings because the printed line may go on with an error mark or the twin's
  // caption.
  for (const auto& c : captions(r))
    if (c.starts_with(caption)) return true;
  return false;
}

// Each F1 asks the next question, and the answers must come in this order. The particular solution
// (3, 4, 0) fits: 3 + 2*0 = 3 and 4 + 0 = 4. With three unknowns and rank 2 one is free, so there
// is one fundamental solution, (-2, -1, 1) times C1, which gives -2 + 2 = 0 and -1 + 1 = 0.
TEST(Questions, TwoByThreeOfRankTwo) {
  const HeadlessRun r = runTutor(Session{
      .script = teacher(kRank2) +
                "<F1>2<F1>2<F1>y<F1>n<F1>X1,X2<Enter><F1>X3<Enter><F1>3<Enter>4<Enter>0<Enter>"
                "<F1>c-2*C1<Enter>-1*C1<Enter>C1<Enter><Alt-P>",
      .printer = true});
  EXPECT_NE(infoLine(r).find("Система уже решена!"), std::string::npos);
  const std::vector<std::string> want = {"Ранг осн. матр.=2(step1/pos1)",
                                         "Ранг расш. матр.=2(step2/pos2)",
                                         "Система совместна-Yez/No? Y(step3/pos3)",
                                         "Решение единст.-Yez/No?N(step4/pos4)",
                                         "Глав. неиз.->X1,X2(step5/pos5)",
                                         "Своб. неиз.->X3(step6/pos6)",
                                         "Частное решение!(step7/pos7)",
                                         "1-e фунд.решение!(step8/pos8)"};
  const auto got = captions(r);
  // One more than the answers, for the initial system at index 0. The loop below indexes by want,
  // so a shorter list has to stop the test here.
  ASSERT_EQ(got.size(), want.size() + 1);
  for (std::size_t i = 0; i < want.size(); ++i)
    EXPECT_TRUE(got[i + 1].starts_with(want[i])) << got[i + 1];
  // The answer states print as solution lines.
  const auto lines = printout(r);
  EXPECT_NE(std::find(lines.begin(), lines.end(), "X1=-2*C1"), lines.end());
}

// Whether the run is error-blocked: AltT does nothing then.
bool blocked(const std::string& script) {
  // Plays the script again with one key more. The script must leave the computer off and no
  // question open, because the text for "computer on" is taken as the proof that the key worked.
  const HeadlessRun r = runTutor(script + "<Alt-T>");
  return r.line(2).find("Вы с Компьютером") == std::string::npos;
}

// The system has rank 2, so 3 and 0 are wrong. X1 and X3 may serve as main unknowns because their
// columns (1, 0) and (2, 1) are independent; X1 alone is one too few. X2X1 shows that order and
// comma do not matter, and after it X1 can no longer be free.
TEST(Questions, WrongAnswersGetTheErrorMarkAndBlock) {
  struct Case {
    const char* keys;
    const char* shown;  // the caption's first 37 characters
    bool wrong;
  };
  // Where the mark does not fit, it covers the end of the caption: "Система совместна-Yez/No?
  // N(st" is 30 characters, and the 7 of F-error fill it up to 37.
  const Case cases[] = {
      {"<F1>3", "Ранг осн. матр.=3(step1/pos1)F-error", true},
      {"<F1>0", "Ранг осн. матр.=0(step1/pos1)F-error", true},
      // A mark beyond the 37 characters (or cut off the caption's 40) is
      // shown in their last places.
      {"<F1>2<F1>2<F1>n", "Система совместна-Yez/No? N(stF-error", true},
      {"<F1>2<F1>2<F1>y<F1>y", "Решение единст.-Yez/No?Y(step4F-error", true},
      {"<F1>2<F1>2<F1>y<F1>n<F1>X1,X3<Enter>", "Глав. неиз.->X1,X3(step5/pos5)", false},
      {"<F1>2<F1>2<F1>y<F1>n<F1>X1<Enter>", "Глав. неиз.->X1(step5/pos5)F-error", true},
      {"<F1>2<F1>2<F1>y<F1>n<F1>X2X1<Enter><F1>X1<Enter>", "Своб. неиз.->X1(step6/pos6)F-error",
       true},
  };
  for (const Case& c : cases) {
    const std::string script = teacher(kRank2) + c.keys;
    const HeadlessRun r = runTutor(script);
    // The line feed added to the expected text makes sure nothing follows the mark or the caption
    // on that line.
    EXPECT_NE(workLog(r).find(std::string(c.shown) + "\n"), std::string::npos) << c.keys << "\n"
                                                                               << workLog(r);
    EXPECT_EQ(blocked(script), c.wrong) << c.keys;
  }
  // Rolling back to an answer and pressing F1 asks its next question again.
  const HeadlessRun r = runTutor(teacher(kRank2) + "<F1>3<PgUp><F1>2");
  // The step number counts states made and does not go back, while pos is the place in the chain.
  // The wrong answer was step1 at pos1, so the new one at the same place is step2/pos1.
  EXPECT_NE(workLog(r).find("Ранг осн. матр.=2(step2/pos1)"), std::string::npos) << workLog(r);
}

// In the Russian layout the answer keys are the letters on the same keys:
// Н (Y) and Т (N), in either case, answer as Y and N do.
TEST(Questions, CyrillicLettersOnTheYAndNKeysAnswer) {
  // One pair is lower case and the other upper case, so two runs for each cover both letters and
  // both cases.
  for (const auto& [latin, cyrillic] : {std::pair{"y", "н"}, std::pair{"n", "Т"}}) {
    const HeadlessRun a = runTutor(teacher(kRank2) + "<F1>2<F1>2<F1>" + latin);
    const HeadlessRun b = runTutor(teacher(kRank2) + "<F1>2<F1>2<F1>" + cyrillic);
    EXPECT_EQ(workLog(b), workLog(a)) << cyrillic;
  }
  // The coefficient question at the start takes the same letters. Both runs use seed 1, so equal
  // answers must give the same random system and the whole screens can be compared.
  const HeadlessRun a = runTutor("<Enter>IVANOV<Enter>n22");
  const HeadlessRun b = runTutor("<Enter>IVANOV<Enter>т22");
  EXPECT_EQ(b.line(1), a.line(1));
  EXPECT_EQ(orv::testing::screenPicture(b.screen, 1, 1, 80, 25),
            orv::testing::screenPicture(a.screen, 1, 1, 80, 25));
}

// After the answer that the solution is unique, F1 goes straight to the values and skips main and
// free unknowns. The right pair is (1, 1); 2/0 counts as a wrong answer. For kRank2 the solution
// (1, 3, 1) differs from the one used above and still fits: 1 + 2 = 3 and 3 + 1 = 4.
TEST(Questions, AUniqueSolutionAndAParticularSolutionOfAnotherForm) {
  HeadlessRun r = runTutor(teacher(kUnique) + "<F1>2<F1>2<F1>y<F1>y<F1>1<Enter>1<Enter>");
  EXPECT_NE(infoLine(r).find("Система уже решена!"), std::string::npos) << workLog(r);
  r = runTutor(teacher(kUnique) + "<F1>2<F1>2<F1>y<F1>y<F1>1<Enter>2/0<Enter>");
  EXPECT_NE(workLog(r).find("F-error"), std::string::npos);
  // Any solution of a system with free unknowns is accepted.
  r = runTutor(teacher(kRank2) +
               "<F1>2<F1>2<F1>y<F1>n<F1>X1X2<Enter><F1>X3<Enter><F1>1<Enter>3<Enter>1<Enter>");
  EXPECT_NE(workLog(r).find("Частное решение!(step7/pos7)"), std::string::npos);
  EXPECT_EQ(workLog(r).find("F-error"), std::string::npos) << workLog(r);
}

// X1 + X2 cannot be both 1 and 2. The first F1 asks about consistency at once here, without the
// two rank questions, and answering n finishes the work, whereas y blocks the run.
TEST(Questions, AnInconsistentSystemAsksForConsistencyAndNoIsRight) {
  HeadlessRun r = runTutor(teacher({{"1", "1", "1"}, {"1", "1", "2"}}) + "<F1>n");
  EXPECT_NE(workLog(r).find("Система совместна-Yez/No? N"), std::string::npos) << workLog(r);
  EXPECT_NE(infoLine(r).find("Система уже решена!"), std::string::npos);
  EXPECT_FALSE(blocked(teacher({{"1", "1", "1"}, {"1", "1", "2"}}) + "<F1>n"));
  EXPECT_TRUE(blocked(teacher({{"1", "1", "1"}, {"1", "1", "2"}}) + "<F1>y"));
}

// The typed system must have the same solutions, here just (1, 1), whatever the order, scale or
// notation. Doubling the first equation instead of giving the second loses a rank, and X1 = 1, X2
// = 2 misses the solution. Malformed input is not asked for again: it makes a state marked F-error
// after the one equation typed.
TEST(EquivalentSystem, RightReorderedRankLosingAndMistyped) {
  struct Case {
    const char* what;
    const char* keys;
    bool right;
  };
  const Case cases[] = {
      {"retyped", "X1+X2=2<Enter>X1-X2=0<Enter>", true},
      {"reordered, blanks and plus signs", "-X2 + X1 = 0 +<Enter>2x2+2x1=4<Enter>", true},
      {"decimals", "0.5X1+0.5X2=1<Enter>X1-X2=0<Enter>", true},
      {"rank lost", "X1+X2=2<Enter>2X1+2X2=4<Enter>", false},
      {"not a solution", "X1=1<Enter>X2=2<Enter>", false},
      {"no equals sign", "X1+X2<Enter>", false},
      {"an unknown that does not exist", "X3=1<Enter>", false},
      {"a zero denominator", "X1+X2=2/0<Enter>", false},
  };
  for (const Case& c : cases) {
    const HeadlessRun r = runTutor(teacher(kUnique) + "<F4>" + c.keys);
    const std::string log = workLog(r);
    EXPECT_NE(log.find("Сист.<->пред/сист.(step1/pos1)"), std::string::npos) << c.what << "\n"
                                                                             << log;
    // Right and wrong entries alike must have produced step1, checked above; the error mark is
    // what separates them.
    EXPECT_EQ(log.find("F-error") == std::string::npos, c.right) << c.what << "\n" << log;
  }
}

// The zero row adds no condition, yet two equations are asked for, as many as the system has rows.
// Both typed ones stay in the new state, with the unknowns put in order: X2+X1=2 is shown as X1
// +X2 =2.
TEST(EquivalentSystem, EveryEquationIsAskedForWhenTheComputerDeletesAZeroRow) {
  const HeadlessRun r =
      runTutor(teacher({{"1", "1", "2"}, {"0", "0", "0"}}) + "<F4>X1+X2=2<Enter>X2+X1=2<Enter>");
  EXPECT_NE(workLog(r).find("Сист.<->пред/сист.(step1/pos1)\nX1  +X2 =2\nX1  +X2 =2"),
            std::string::npos)
      << workLog(r);
  EXPECT_EQ(workLog(r).find("F-error"), std::string::npos);
}

// Two systems without solutions are equivalent even if their numbers differ, so right-hand sides 1
// and 3 are accepted for 1 and 2. X1 + X2 = 1 with X1 - X2 = 1 has the solution (1, 0) and is
// therefore wrong.
TEST(EquivalentSystem, AnInconsistentSystemOnlyAcceptsAnInconsistentOne) {
  const auto system = teacher({{"1", "1", "1"}, {"1", "1", "2"}});
  HeadlessRun r = runTutor(system + "<F4>X1+X2=1<Enter>X1+X2=3<Enter>");
  EXPECT_EQ(workLog(r).find("F-error"), std::string::npos) << workLog(r);
  r = runTutor(system + "<F4>X1+X2=1<Enter>X1-X2=1<Enter>");
  EXPECT_NE(workLog(r).find("F-error"), std::string::npos);
}

TEST(TeacherMode, TheCodeTypedRightOrWrong) {
  // Right (either case): the header of the typed system appears.
  for (const char* code : {"quolben", "QUOLBEN"}) {
    // The size y12 means one equation in two unknowns. The entry table covers the menu from row 20
    // on, so its heading there shows that the system is to be typed in.
    const HeadlessRun r = runTutor(std::string("<Enter>") + code + "<Enter>y12");
    EXPECT_NE(r.line(20).find("X1      X2     =Столбец свободных членов"), std::string::npos)
        << code;
  }
  // A trailing blank or another code gives a random system.
  for (const char* code : {"quolben ", "quolbe"}) {
    const HeadlessRun r = runTutor(std::string("<Enter>") + code + "<Enter>y12");
    EXPECT_EQ(r.line(20).find("Столбец"), std::string::npos) << code;
    EXPECT_NE(workLog(r).find("Начальная система(step0/pos0)"), std::string::npos) << code;
  }
  // A code of the settings replaces the default; it is typed as the line
  // editor types (m as a blank, letters upper-cased).
  HeadlessRun r = runTutor(Session{.script = "<Enter>am b<Enter>y12", .teacherCode = "am b"});
  EXPECT_NE(r.line(20).find("Столбец"), std::string::npos);
  r = runTutor(Session{.script = "<Enter>quolben<Enter>y12", .teacherCode = "am b"});
  EXPECT_EQ(r.line(20).find("Столбец"), std::string::npos);
}

// With askCode the code is wanted before the greeting. Once it is accepted, an ordinary surname
// leads to typing in the system; a wrong code ends the run with exit code 1.
TEST(TeacherMode, TheCodeAskedFirstWithoutEcho) {
  HeadlessRun r = runTutor(Session{.script = "quol", .askCode = true});
  EXPECT_NE(infoLine(r).find("Код преподавателя:"), std::string::npos);
  // Looks for capitals because the line editor upper-cases what it echoes.
  EXPECT_EQ(infoLine(r).find("QUOL"), std::string::npos);
  r = runTutor(Session{.script = "quolben<Enter><Enter>IVANOV<Enter>y12", .askCode = true});
  EXPECT_NE(r.line(20).find("=Столбец свободных членов"), std::string::npos);
  r = runTutor(Session{.script = "quolbe<Enter><Enter>IVANOV<Enter>y12", .askCode = true});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("teacher code"), std::string::npos);
}

// Builds the options directly, since runTutor would hash the code. The value stored is the bare
// code and not something hashTeacherCode returned; it must neither match nor bring back the
// default, so the typed code counts as a surname and a random system follows.
TEST(TeacherMode, RefusedForTheRunTheDefaultCodeIsNoCode) {
  orv::testing::RunOptions options;
  options.settings.fast = true;
  options.settings.values["teacher-code-hash"] = "QUOLBEN";
  HeadlessRun r =
      orv::testing::run(tutorProgram(Launch{.seed = 1}), "<Enter>quolben<Enter>y12", {}, options);
  EXPECT_EQ(r.line(20).find("Столбец"), std::string::npos);
  EXPECT_NE(workLog(r).find("Начальная система(step0/pos0)"), std::string::npos);
  // Asked for first, it ends the run before the prompt.
  r = orv::testing::run(tutorProgram(Launch{.seed = 1, .teacher = true}), "quolben<Enter>", {},
                        options);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.error.find("teacher mode is off: teacher-code-hash of "), std::string::npos)
      << r.error;
  // The refusal comes from the settings alone, before any key is read.
  EXPECT_EQ(r.keysRead, 0u);
}

// 7/0 is taken as 7/1, and -3/6 is reduced to -1/2. This holds for typing in the system; in
// answers and equations a zero denominator is an error.
TEST(TeacherMode, AZeroDenominatorReadsAsOne) {
  const HeadlessRun r = runTutor(teacher({{"7/0", "-3/6"}}));
  EXPECT_NE(workLog(r).find("Начальная система(step0/pos0)\n7X1 =-1/2"), std::string::npos)
      << workLog(r);
}

// Two zeros fill the one equation of this size and are rejected, so the 2 is the first entry of a
// second round. The heading still in row 20 shows that the entry is not finished.
TEST(TeacherMode, AnAllZeroSystemIsAskedForAgain) {
  const HeadlessRun r = runTutor(
      "<Enter>quolben<Enter>y11"
      "0<Enter>0<Enter>"
      "2<Enter>");
  EXPECT_NE(r.line(20).find("X1     =Столбец свободных членов"), std::string::npos);
  EXPECT_NE(r.line(21).find("2"), std::string::npos);
}

// In teacher mode the first line has "Преподаватель" instead of a surname. The computer is
// switched on after the exchange, so the last state alone has a twin printed beside it: row 2
// minus row 1 gives 2*X2 = 2.
TEST(Printing, ThePrintoutLineByLineAndItsFirstLine) {
  const HeadlessRun r = runTutor(Session{
      .script = teacher(kUnique) + "<F9><Enter><Enter><Alt-T><F5><Alt-P>", .printer = true});
  EXPECT_EQ(printout(r),
            (std::vector<std::string>{
                "Преподаватель",
                "Начальная система(step0/pos0)",
                "X1  +X2  =2",
                "X1  -X2  =0",
                "",
                "стр.1-> <-стр.2(step1/pos1)",
                "X1  -X2  =0",
                "X1  +X2  =2",
                "",
                "Пожалуйста!(step2/pos2)                стр.2=стр.1*-1+стр.2*1(step2/pos2)",
                "X1  -X2  =0                            X1  -X2  =0",
                "    +2X2 =2                                +2X2 =2",
                "",
                "\r",
            }));
  // Who, then when and what.
  EXPECT_TRUE(isHeading(printedLines(r)));
  // A printer that cannot be opened: the status line says so once, and the
  // run goes on.
  const HeadlessRun failed = runTutor(
      Session{.script = teacher(kUnique) + "<Alt-P><F5>", .printerPath = "/nonexistent/dir/out"});
  // The step after the failed printing must still run, and its redraw replaces the message.
  EXPECT_NE(workLog(failed).find("Пожалуйста!(step1/pos1)"), std::string::npos);
  EXPECT_EQ(infoLine(failed).find("Распечатать не удалось"), std::string::npos);
  const HeadlessRun told = runTutor(
      Session{.script = teacher(kUnique) + "<Alt-P>", .printerPath = "/nonexistent/dir/out"});
  // rfind with position 0 tests for a beginning: the message starts right at the frame of the
  // information line and names the path that failed.
  EXPECT_EQ(infoLine(told).rfind("║Распечатать не удалось: cannot open /nonexistent/dir/out", 0),
            0u)
      << infoLine(told);
}

// A printer setting that begins with | is run as a command and fed the printout. When it fails,
// its own error text is shown if it wrote one, otherwise its exit code. The last case reads all
// its input before failing, so there the exit status is the only sign of trouble.
TEST(Printing, APrinterThatFailsIsToldInTheStatusLine) {
  struct Case {
    const char* command;
    const char* status;  // the status line says, or nullptr: the mode as always
  } cases[] = {
      // It stops taking output, yet reports success: only the printout ends.
      {"|exit 0", nullptr},
      {"|exit 5", "║Распечатать не удалось: the printer command ended with code 5"},
      {"|cat >/dev/null; echo 'lp: Error - No default destination.' >&2; exit 1",
       "║Распечатать не удалось: lp: Error - No default destination."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const HeadlessRun r =
        runTutor(Session{.script = teacher(kUnique) + "<Alt-P>", .printerPath = c.command});
    if (c.status != nullptr) {
      EXPECT_EQ(infoLine(r).rfind(c.status, 0), 0u) << infoLine(r);
    } else {
      EXPECT_NE(infoLine(r).find("Что делаем:"), std::string::npos) << infoLine(r);
    }
    // The next command gives the status line back.
    const HeadlessRun next =
        runTutor(Session{.script = teacher(kUnique) + "<Alt-P><F5>", .printerPath = c.command});
    EXPECT_NE(workLog(next).find("Пожалуйста!(step1/pos1)"), std::string::npos);
    EXPECT_EQ(infoLine(next).find("Распечатать"), std::string::npos) << infoLine(next);
    EXPECT_NE(infoLine(next).find("Что делаем:"), std::string::npos) << infoLine(next);
  }
}

// Column widths belong to a state. Multiplying by 100 widens the columns of step1, and the initial
// system above must keep its narrow ones. The factor 1/10 typed for the state rolled back remains
// beside the first equation.
TEST(Logs, TheStateAboveIsDrawnWithItsOwnWidthsAfterPgUp) {
  const HeadlessRun r =
      runTutor(teacher(kUnique) + "<F6><Enter>100<Enter><F6><Enter>1/10<Enter><PgUp>");
  EXPECT_EQ(workLog(r),
            "Начальная система(step0/pos0)\n"
            "X1  +X2  =2\n"
            "X1  -X2  =0\n"
            "\n"
            "\n"
            "\n"
            "\n"
            "стр.1=стр.1*100(step1/pos1)\n"
            "100X1 +100X2=200               *1/10\n"  // the multiplier typed
            "X1    -X2   =0\n"
            "\n"
            "\n");
}

// Begins with an exchange and a wrong answer to show that earlier work does not hinder the full
// solution. The computer's first state is at pos1, directly after the initial system, so the chain
// was rolled back to the start before solving.
TEST(FullSolution, AltDRollsBackAndTheComputerSolvesOnce) {
  HeadlessRun r = runTutor(Session{
      .script = teacher(kUnique) + "<F9><Enter><Enter><F1>3<PgUp><Alt-D><Alt-P>", .printer = true});
  EXPECT_NE(infoLine(r).find("Система уже решена!"), std::string::npos);
  EXPECT_NE(infoLine(r).find("Вы с Компьютером"), std::string::npos);
  const auto c = captions(r);
  // Guards the reads of c[1] and c[c.size() - 2], which would be out of range in a short list.
  ASSERT_GE(c.size(), 4u);
  EXPECT_EQ(c[0], "Начальная система(step0/pos0)");
  EXPECT_TRUE(c[1].starts_with("Пожалуйста!(step6/pos1)")) << c[1];
  EXPECT_TRUE(c[c.size() - 2].starts_with("Пожалуйста!(step")) << c[c.size() - 2];
  // The student's earlier work stays behind the computer's.
  EXPECT_TRUE(printed(r, "стр.1-> <-стр.2(step1/pos")) << c.size();
  // A second AltD does nothing.
  const HeadlessRun twice =
      runTutor(Session{.script = teacher(kUnique) + "<Alt-D><Alt-D><Alt-P>", .printer = true});
  const HeadlessRun once =
      runTutor(Session{.script = teacher(kUnique) + "<Alt-D><Alt-P>", .printer = true});
  // Equal printouts mean that the second key added no states. printout() has removed the time,
  // which could differ between the two runs.
  EXPECT_EQ(printout(twice), printout(once));
}

// Esc beeps and shows the farewell, which then waits for a key. In the first run the script ends
// there; in the second Enter closes the program.
TEST(EndOfRun, TheFarewellAndAClearedScreen) {
  HeadlessRun r = runTutor(student(1, 1) + "<Esc>");
  EXPECT_NE(r.line(22).find("Всего хорошего !!! До следующих встреч."), std::string::npos);
  EXPECT_TRUE(beeped(r));  // Esc has no command
  r = runTutor(student(1, 1) + "<Esc><Enter>");
  // The program finished by itself instead of running out of keys.
  EXPECT_FALSE(r.scriptEnded);
  EXPECT_EQ(r.exitCode, 0);
  // 25 blank rows with their trailing blanks cut leave just the 24 line feeds between them.
  EXPECT_EQ(orv::testing::screenPicture(r.screen, 1, 1, 80, 25), std::string(24, '\n'));
}

}  // namespace
}  // namespace systutor
