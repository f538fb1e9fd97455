/*
 * Keeps the one shared workbench state and runs the program from start to exit. linalgMain resets
 * the state, opens the panels, loads menus and help, builds the scratch matrices and reads the key
 * that names the task. If the task loads, main loop, print offer and closing question repeat until
 * the work is ended and the answer saved. The functions share their data through wb(), so the
 * reset must come before any record is built.
 */
#include "linalg/workbench.h"

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/help.h"
#include "linalg/main_loop.h"
#include "linalg/menu_texts.h"
#include "linalg/row_ops.h"
#include "linalg/screen.h"
#include "linalg/store.h"
#include "linalg/task_files.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/program.h"

#if __has_include("linalg/printing.h")
#include "linalg/printing.h"
#define LINALG_HAVE_PRINTING 1
#endif

namespace linalg {

using namespace orv::literals;

WorkbenchState& wb() {
  static WorkbenchState state;
  return state;
}

void resetWorkbench() {
  // The old state's record list is destroyed here, so pointers to records it owned must not be
  // used afterwards.
  wb() = WorkbenchState{};
}

orv::KeyCode readKey() {
  const orv::KeyRead k = orv::readKeyCode();
  wb().lastKey = k.code;
  wb().lastKeyExtended = k.extended;
  return k.code;
}

namespace {

// The records of start-up: taken from the budget while it lasts, made in any
// case, so that the workbench always has its lists and scratch matrices.
MatrixRecord* startupRecord(const MatrixRecord& init) {
  if (MatrixRecord* m = newRecord(init)) return m;
  // The state owns this record. Growing the list moves the owning pointers and not the record, so
  // the returned address stays valid until the reset.
  wb().records.push_back(std::make_unique<MatrixRecord>(init));
  MatrixRecord* m = wb().records.back().get();
  // init may be a copy of a linked record, so its links are cleared.
  m->next = m->prev = nullptr;
  return m;
}

}  // namespace

void buildScratchMatrices() {
  WorkbenchState& s = wb();
  s.draftFirst = startupRecord(blankRecord(0));
  s.fairFirst = startupRecord(blankRecord(0));
  s.vandermondeMatrix = startupRecord(blankRecord(1));
  s.identityMatrix = startupRecord(blankRecord(0));
  s.workMatrix = startupRecord(blankRecord(1));
  s.scratchMatrix = startupRecord(blankRecord(0));
  s.zeroMatrix = startupRecord(blankRecord(0));
  s.draftCurrent = s.draftTop = s.draftFirst;
  s.fairCurrent = s.fairTop = s.fairFirst;

  MatrixRecord& id = *s.identityMatrix;
  for (int i = 1; i <= kMaxSize; ++i)
    id.num(i, i) = 1;
  *s.workMatrix = id;

  // Row r: the powers 0..5 of the nodes 2, 1, 1/2, -1/2, -1, -2.
  const orv::Fraction nodes[kMaxSize] = {{2, 1}, {1, 1}, {1, 2}, {-1, 2}, {-1, 1}, {-2, 1}};
  MatrixRecord& v = *s.vandermondeMatrix;
  for (int r = 1; r <= kMaxSize; ++r) {
    // Each power is stored before the next multiplication, so column 1 is 1 for every node; row 3
    // (node 1/2) runs 1, 1/2, 1/4 up to 1/32.
    orv::Fraction power{1, 1};
    for (int c = 1; c <= kMaxSize; ++c) {
      v.num(r, c) = power.num;
      v.den(r, c) = power.den;
      power = orv::multiply(power, nodes[r - 1]);
    }
  }
  for (int k = 1; k <= kMaxSize; ++k) {
    MatrixRecord blank = blankRecord(0);
    blank.rows = blank.columns = static_cast<int16_t>(k);
    s.vandermondeInverse[static_cast<size_t>(k - 1)] = startupRecord(blank);
  }
  // Largest size first, because the matrix only shrinks. At step k it is k x k and holds the first
  // k nodes with the powers 0 to k-1; its inverse goes to slot k-1. The nodes all differ, so each
  // of these blocks has an inverse.
  for (int k = kMaxSize; k >= 1; --k) {
    invertByGaussJordan(v, *s.vandermondeInverse[static_cast<size_t>(k - 1)], *s.workMatrix,
                        *s.identityMatrix);
    --v.rows;
    --v.columns;
  }
}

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
    // The message before it is 24 characters long and starts at column 2, so the name follows at
    // 26.
    putText(26, 2, answerFileName(s.taskDigit));
    // One byte is one character in CP866, so the cut at 76 cannot split a letter and the reason
    // ends by column 77.
    putText(2, 3, orv::toCp866(why).substr(0, 76));
    putText(2, 4, "Выйти без записи ответа ? ( Y / N ) "_cp);
    const orv::KeyCode k = readKey();
    // N returns to work with the answer unsaved; a key other than Y or N draws the question again.
    if (k == 'N' || k == 'n') return false;
    if (k == 'Y' || k == 'y')
      orv::ioError("the answer file " + orv::diskName(answerFileName(s.taskDigit)) +
                       " could not be written: " + why,
                   101);
  }
}

void offerPrint() {
#ifdef LINALG_HAVE_PRINTING
  offerPrinting();
#endif
}

}  // namespace

int linalgMain(const orv::Settings&) {
  resetWorkbench();
  WorkbenchState& s = wb();
  orv::Console& c = orv::con();
  c.setCheckBreak(false);
  const orv::VideoMode mode = c.videoMode();
  // The 80-column text modes are kept as found; another mode is switched, as the panels need 80
  // columns.
  if (mode != orv::VideoMode::CO80 && mode != orv::VideoMode::BW80 && mode != orv::VideoMode::Mono)
    c.setVideoMode(orv::VideoMode::CO80);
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
  // When the task cannot be read, the work loop is skipped and the program still clears the screen
  // and returns 0.
  if (readTask(s.taskDigit)) {
    for (;;) {
      mainLoop();
      offerPrint();
      // The answer is written only after endOfWork agrees; a false from either call leads back to
      // mainLoop with the state kept.
      if (endOfWork() && saveAnswer()) break;
    }
  }
  // The full window is set first so that clearing reaches the whole screen.
  c.window(1, 1, 80, 25);
  c.setTextAttr(0x07);
  c.clrScr();
  return 0;
}

}  // namespace linalg
