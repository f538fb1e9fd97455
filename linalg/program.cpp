#include "linalg/program.h"

#include "common/cp866.h"
#include "common/messages.h"
#include "linalg/main_loop.h"
#include "linalg/workbench/help.h"
#include "linalg/workbench/menu_texts.h"
#include "linalg/workbench/printing.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "linalg/workbench/student_folder.h"
#include "linalg/workbench/task_files.h"
#include "platform/console.h"
#include "platform/files.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace linalg {

using namespace orv::literals;

namespace {

// Y writes the answer file and ends; a failed write says so and offers to go
// back to work. Returns true when the program is to end.
bool saveAnswer() {
  WorkbenchState& s = wb();
  const std::string name = answerFileName(s.taskDigit);
  std::string why;
  // A read-only answer file is replaced only when the student says so; N
  // goes back to work.
  auto readOnly = orv::files::ReadOnlyTarget::Refuse;
  if (orv::isReadOnlyFile(name)) {
    for (;;) {
      const orv::KeyCode k =
          askInPanel(true,
                     {std::string("Файл "_cp) + name + std::string(" только для чтения."_cp),
                      "Заменить его ? ( Y / N ) "_cp},
                     2, 2);
      if (answersNo(k)) return false;
      if (answersYes(k)) break;
    }
    readOnly = orv::files::ReadOnlyTarget::Replace;
  }
  if (writeAnswer(s.taskDigit, &why, readOnly)) return true;
  for (;;) {
    const orv::KeyCode k =
        askInPanel(true,
                   {std::string("Ответ НЕ записан в файл "_cp) + name,
                    orv::toCp866(why).substr(0, 76), "Выйти без записи ответа ? ( Y / N ) "_cp},
                   2, 2);
    if (answersNo(k)) return false;
    if (answersYes(k))
      orv::ioError("the answer file " + orv::diskName(name) + " could not be written: " + why, 101);
  }
}

// An answer file of this task from an earlier run: the student chooses to go
// on from it (its fair copy becomes the fair copy; the draft starts from the
// task as always) or to start afresh, which keeps the old file until the
// new answer is saved, and then as the backup.
void offerSavedAnswer() {
  WorkbenchState& s = wb();
  const std::optional<SavedAnswer> saved = readSavedAnswer(s.taskDigit, *s.fairFirst);
  if (!saved) return;
  for (;;) {
    const orv::KeyCode k =
        askInPanel(false,
                   {std::string("Это задание Вы уже решали: ответ записан в файле "_cp) +
                        answerFileName(s.taskDigit),
                    "Продолжить с записанного ответа ? ( Y / N ) "_cp,
                    std::string("N - начать заново (прежний ответ сохранится в файле "_cp) +
                        answerBackupName(s.taskDigit) + ")"},
                   2, 2);
    if (answersYes(k)) {
      resumeFairCopy(*saved);
      break;
    }
    if (answersNo(k)) break;
  }
  selectInfo();
  orv::con().setTextAttr(0x07);
  orv::con().clrScr();
}

// The end of a run without a task file: which file is missing, in which
// folder, and where the bundled task files are.
[[noreturn]] void noTaskFile(uint8_t taskChar) {
  std::error_code ec;
  const std::string folder = std::filesystem::current_path(ec).string();
  orv::ioError(
      orv::fillIn(orv::tr("there is no task file %s in the folder %s; the bundled task "
                          "files are in %s (copy them here, or start linalg "
                          "--student-folder)"),
                  {printableName(taskFileName(taskChar)), ec ? "." : folder, bundledTasksFolder()}),
      2);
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
  const bool haveTask = readTask(s.taskDigit);
  if (haveTask) {
    offerSavedAnswer();
    for (;;) {
      mainLoop();
      offerPrinting();
      const EndOfWork end = endOfWork();
      if (end == EndOfWork::LeaveWithoutSaving) break;
      if (end == EndOfWork::Save && saveAnswer()) break;
    }
  }
  c.window(1, 1, 80, 25);
  c.setTextAttr(0x07);
  c.clrScr();
  if (!haveTask) noTaskFile(s.taskDigit);
  return 0;
}

}  // namespace linalg
