/*
 * Pages a Russian help text five lines at a time in the information panel and shows an animated
 * credits page there. The source texts are UTF-8 and are converted with cp() before use. The
 * viewer refills the shared help buffer, builds its own list of lines from that buffer and the
 * answer-form page, then moves a one-based top line through the list until Enter or Esc. The key
 * line must stay last in the list, since both the scroll limit and its green colour depend on that
 * position.
 */
#include "linalg/workbench/help.h"

#include "common/cp866.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "platform/console.h"

#include <string>
#include <vector>

namespace linalg {

namespace {

// The last entry must remain the key line: helpViewerLines finds it by position, not by content.
// The array size is fixed by kHelpLines, so a changed number of lines needs that constant changed
// too; with too few entries the rest would be null pointers that loadHelp passes to cp().
constexpr const char* kHelpSource[kHelpLines] = {
    "                        Доступ к матрицам в окнах.",
    "Для того, чтобы ХОДИТЬ по Черновику и Чистовику необходимо данное окно  сде-",
    "лать активным, пользуясь клавишей Tab. В этом случае окно обводится  двойной",
    "рамкой. Пользуясь затем клавишами PageUp и PageDown можно посмотреть матрицу",
    "которая при этом выделяется либо зеленым либо бирюзовым цветом.             ",
    "Для того, чтобы ПОПАСТЬ в матрицу Черновика необходимо нажать клавишу  Home.",
    "ПОПАСТЬ в матрицу Чистовика НЕВОЗМОЖНО!!!",
    " ",
    "                        Копирование матриц из окна в окно.",
    "Если Вы нажмете клавишу C , то текущая матрица из окна с двойной рамкой  по-",
    "падет в противоположное окно.                                               ",
    " ",
    "                        Выделение матриц в Чистовике.",
    "Нажав на клавишу Ins Вы отметите либо переотметите текущую матрицу в Чернови",
    "ке. При этом:",
    "- текущая, неотмеченная матрица имеет зеленый цвет",
    "- текущая, отмеченная матрица - бирюзовый.",
    "- нетекущая, отмеченная матрица - ярко белый.",
    "Отмечать матрицы нам необходимо для того, чтобы выполнять над ними операции!",
    " ",
    "                        Операции над матрицами.",
    "Находясь в меню \"операции над матрицами\" можно выполнять следующую работу:",
    "- складывать и перемножать можно только отмеченные матрицы, при этом возмож-",
    "  но менять их порядок;",
    "- текущую матрицу можно умножить на число;",
    "- текущую матрицу можно транспонировать;",
    "- режим одновременного преобразования устанавливается для текущей и нижесто-",
    "  ящей матриц и означает он то, что все элементарные преобразования проводи-",
    "  мые над текущей матрицей будут проводиться и над соответствующими строками",
    "  нижестоящей. Сие полезно для построения обратной матрицы методом присоеди-",
    "  нения к данной матрице единичной.",
    "- возможно деление многочлена на одночлен, при этом элементы строки  матрицы",
    "  выступают как коэффициенты многочлена.",
    " ",
    "                        Немного об эксперте.",
    "Находясь в меню эксперта Вы можете шаг за шагом увидеть как решается одна из",
    "базовых задач учебного курса \"Линейной алгебры\". Помните при этом:",
    "- обращение к эксперту расценивается как ЗНАЧИТЕЛЬНАЯ консультация;",
    "- эксперт показывает решение от Вашей ТЕКУЩЕЙ МАТРИЦЫ;",
    "- эксперт показывает решение в пошаговом режиме и Вы, в принципе, можете его",
    "  оборвать в любой момент, что невсегда желательно, а также Вы можете по хо-",
    "  ду его работы делать копировки в Чистовик;",
    "- эксперт также всегда дает краткую теоретическую справку;",
    " ",
    "   ВСЕ ОСТАЛЬНОЕ ВЫ ДОЛЖНЫ ЧЕРПАТЬ В СВОИХ И ЧУЖИХ КОНСПЕКТАХ. УСПЕХОВ!",
    "[Esc - прервать] [C  - по ходу копировать] [Ret - продолжить] [? - сюда]",
};

// The page of the answer forms, shown after the lines above and before the
// key line: what the end of work reads as the answer of each kind of task;
// then the keys of the workbench that the pages above do not name.
constexpr const char* kAnswerForms[] = {
    "                        Форма ответа в Чистовике.",
    "Ответ - последняя матрица Чистовика и ее текстовая строка. Для задачи на:",
    "- ранг: матрица, эквивалентная исходной, и строка  Ранг = 2",
    "- определитель: эквивалентная матрица и строка  Определитель = -1/2",
    "- обратную матрицу: сама обратная матрица, а для вырожденной - строка",
    "  Обратной матрицы не существует",
    "- систему: таблица эксперта (частное, затем фундаментальные решения по",
    "  столбцам), а для несовместной - строка  Система несовместна",
    "- ортогонализацию: ортогональные векторы-строки той же линейной оболочки",
    "- характ. многочлен: строка  F(x)=x^2-5x-2  или  F(x)=(1-x)(3-x)^2",
    "  (годятся |A-xE| и |xE-A|, скобки, их степени и дроби);",
    "- жорданову форму: сама форма, клетки в любом порядке, единицы над",
    "  диагональю; раньше в Чистовике должна стоять верная строка F(x)=...;",
    "- собственные векторы: строка  S=2:{1,0};S=3:{0,1}.  или, если векторы не",
    "  помещаются, номера их столбцов в матрице ответа:  S=2:[1,2];S=3:[3].",
    "  Для каждого значения - базис его собственного подпространства; раньше в",
    "  Чистовике должна стоять верная строка F(x)=... .",
    " ",
    "                        Еще несколько клавиш.",
    "- End в работе эксперта: эксперт идет до конца сам, без нажатий Ret;",
    "- Q на вопросе \"Заканчиваем работу ?\": выход без записи ответа;",
    "- в русской раскладке буквы команд - на тех же клавишах (С - C, Н - Y);",
    "- прежний ответ при записи нового сохраняется в файле Alo<буква>~ .",
    " ",
};

// The five lines of the credits screen.
constexpr const char* kCredits[5] = {
    "Учебный проект \"Линейная алгебра в педвузе\"",
    "Региональный центр Velmora",
    "Software \"Orvandel\"",
    "Автор: А. Н. Вельский",
    "- 1995 -",
};

// The top line of the last page: the key line is the last shown.
int lastTop(const std::vector<std::string>& lines) {
  return static_cast<int>(lines.size()) - 4;
}

// Lines a..a+4 of the viewer's `lines` (the last of them the key line, in
// green), with the bar and the arrows that say whether there is more.
void drawHelpPage(const std::vector<std::string>& lines, int a) {
  orv::Console& c = orv::con();
  const int count = static_cast<int>(lines.size());
  for (int line = 1; line <= 5; ++line) {
    // Both a and index count from 1, hence the subtraction when the vector is read. With a = 66,
    // the fifth line gets index 70, equal to count, and turns green; on earlier pages no line
    // matches.
    const int index = a + line - 1;
    c.setTextAttr(index == count ? 0x02 : 0x07);
    clearFrom(putText(1, line, lines[static_cast<size_t>(index - 1)]), line);
    c.setTextAttr(0x03);
    // The bar is a raw code page 866 byte, so it does not go through cp(), which expects UTF-8. It
    // is drawn after the line is cleared and takes column 77, which leaves 76 columns for the
    // text.
    putText(77, line, "\xB3");
  }
  c.setTextAttr(0x04);
  // At a = 1 the upper arrow is left out, and at the last top line the lower one, matching the
  // limits that helpViewer puts on Up and Down.
  if (a > 1) putText(78, 2, "\x18");
  if (a < lastTop(lines)) putText(78, 4, "\x19");
  c.setTextAttr(0x07);
  // Parks the cursor between the two arrow positions while the viewer waits for a key.
  c.gotoXY(78, 3);
}

}  // namespace

// Has to run before each viewing, not just once, because the experts write their theory pages over
// the first lines of the same buffer.
void loadHelp() {
  auto& help = helpBuffer();
  for (int i = 0; i < kHelpLines; ++i)
    help[static_cast<size_t>(i)] = cp(kHelpSource[i]);
}

std::vector<std::string> helpViewerLines() {
  const auto& help = helpBuffer();
  // Copies all but the key line, which is put back after the answer forms: 45 + 24 + 1 = 70 lines.
  // The result is a separate copy, so later writes to the buffer do not change it.
  std::vector<std::string> lines(help.begin(), help.end() - 1);
  for (const char* line : kAnswerForms)
    lines.push_back(cp(line));
  lines.push_back(help.back());
  return lines;
}

void helpViewer() {
  loadHelp();
  const std::vector<std::string> lines = helpViewerLines();
  selectInfo();
  wipe(false);
  int a = 1;
  drawHelpPage(lines, a);
  for (;;) {
    const orv::KeyCode k = readKey();
    if (k == orv::key::Down) {
      // The limit is tested before a moves, so a stays between 1 and lastTop, and a key press at
      // either end redraws nothing.
      if (a < lastTop(lines)) drawHelpPage(lines, ++a);
    } else if (k == orv::key::Up) {
      if (a > 1) drawHelpPage(lines, --a);
    } else if (k == orv::key::Enter) {
      orv::con().setTextAttr(0x07);
      return;
    } else if (k == orv::key::Esc) {
      // No colour reset is needed here, since drawHelpPage already ends with attribute 0x07.
      return;
    }
  }
}

void creditsScreen() {
  orv::Console& c = orv::con();
  selectInfo();
  wipe(true);
  int color = 1;
  // The key is tested only between rounds, so a press during a round takes effect after all five
  // lines and the closing pause are done.
  while (!c.keyPressed()) {
    c.textColor(color);
    for (int line = 1; line <= 5; ++line) {
      pause(150);
      // Each round writes the same text at the same place in the next colour, so the lines change
      // colour one after another from top to bottom.
      putText(16, line, cp(kCredits[line - 1]));
    }
    pause(150);
    // Cycles through 1 to 15: 14 gives 15, and 15 gives 1. Colour 0, black, is never reached, so
    // the text does not vanish.
    color = color % 15 + 1;
  }
  c.setTextAttr(0x07);
  // The loop only detects the key without reading it; dropping it here keeps it from reaching the
  // menu as a command.
  c.flushKeys();
}

}  // namespace linalg
