#include "linalg/program.h"

#include "common/cp866.h"
#include "linalg/main_loop.h"
#include "linalg/workbench/help.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/printing.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "linalg/workbench/task_files.h"
#include "platform/console.h"
#include "platform/files.h"

namespace linalg {

using namespace orv::literals;

namespace {

// Y writes the answer file and ends; a failed write says so and offers to go
// back to work. Returns true when the program is to end.
bool saveAnswer() {
  WorkbenchState& s = wb();
  std::string why;
  if (writeAnswer(s.taskDigit, &why)) return true;
  for (;;) {
    wipe(true);
    orv::con().setTextAttr(0x07);
    putText(2, 2, "Ответ НЕ записан в файл "_cp);
    putText(26, 2, answerFileName(s.taskDigit));
    putText(2, 3, orv::toCp866(why).substr(0, 76));
    putText(2, 4, "Выйти без записи ответа ? ( Y / N ) "_cp);
    const orv::KeyCode k = readKey();
    if (k == 'N' || k == 'n') return false;
    if (k == 'Y' || k == 'y')
      orv::ioError("the answer file " + orv::diskName(answerFileName(s.taskDigit)) +
                       " could not be written: " + why,
                   101);
  }
}

}  // namespace

int linalgMain(const orv::Settings&) {
  resetWorkbench();
  WorkbenchState& s = wb();
  orv::Console& c = orv::con();
  c.setCheckBreak(false);
  c.startTextMode();
  c.setTextAttr(0x70);
  c.window(1, 2, 80, 24);
  c.setTextAttr(0x07);
  c.clrScr();

  openPanels();
  selectInfo();
  putText(1, 1, "Ждите. Идет загрузка..."_cp);
  c.refresh();

  s.expertUses.fill(0);
  s.augmentedView = false;
  loadMenus();
  loadHelp();
  s.pairedMode = '0';
  s.markedFirst = s.markedSecond = nullptr;
  buildScratchMatrices();

  selectInfo();
  c.setTextAttr(0x07);
  c.clrScr();
  s.activeWindow = 1;
  putText(1, 1, "Номер Вашего задания = "_cp);
  s.taskDigit = readKey();
  if (readTask(s.taskDigit)) {
    for (;;) {
      mainLoop();
      offerPrinting();
      if (endOfWork() && saveAnswer()) break;
    }
  }
  c.window(1, 1, 80, 25);
  c.setTextAttr(0x07);
  c.clrScr();
  return 0;
}

}  // namespace linalg
