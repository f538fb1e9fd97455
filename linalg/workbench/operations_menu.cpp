/*
 * Runs a menu whose items change the current draft matrix or the state of the workbench. The loop
 * takes a key and a menu position from menuRound, deals with Tab and Esc itself, and lets a key
 * through to the table of actions only when it chooses an item. Items that need figures ask for
 * them one at a time in the bottom panel, and a change to the matrix is followed by a redraw of
 * the draft window.
 */
#include "linalg/workbench/operations_menu.h"

#include <string_view>

#include "common/cp866.h"
#include "common/fraction.h"
#include "common/keys.h"
#include "common/line_input.h"
#include "linalg/matrix/matrix_ops.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/menu.h"
#include "linalg/workbench/number_prompt.h"
#include "linalg/workbench/screen.h"
#include "linalg/workbench/state.h"
#include "linalg/workbench/store.h"
#include "linalg/workbench/window_commands.h"

namespace linalg {

using orv::Fraction;
using namespace orv::literals;

namespace {

constexpr uint8_t kLightGrey = 0x07;

// Starts a prompt at (x, 2) of the keyboard-and-theory panel in black on
// light grey. The number fields start empty.
void prompt(int x, std::string_view text) {
  selectInfo();
  orv::con().setTextAttr(kPromptAttr);
  putText(x, 2, text);
  wb().editBuffer.clear();
}

Fraction askNumber(int x, std::string_view text, int fieldX) {
  prompt(x, text);
  return readNumber(fieldX, 2, 7);
}

// Undoes the black on light grey that prompt leaves set.
void endPrompt() {
  orv::con().setTextAttr(kLightGrey);
}

void redrawDraft() {
  redrawWindow(wb().draftWindow);
  updateTitles();
}

void beepIfWrapped() {
  if (orv::arithmeticWrapped()) orv::errorBeep();
}

// draftCurrent := op(markedFirst, markedSecond) when both are marked and
// their sizes fit.
void combineMarked(bool (*op)(const MatrixRecord&, const MatrixRecord&, MatrixRecord&)) {
  WorkbenchState& s = wb();
  if (s.markedFirst == nullptr || s.markedSecond == nullptr || s.draftCurrent == nullptr) return;
  if (!op(*s.markedFirst, *s.markedSecond, *s.draftCurrent)) return;
  redrawDraft();
}

void addMarked() {
  combineMarked(addMatrices);
}

void multiplyByNumber() {
  WorkbenchState& s = wb();
  if (s.draftCurrent == nullptr) return;
  MatrixRecord& m = *s.draftCurrent;
  // The factor is stored before the question, so it stays in the matrix even when the answer is
  // not yes; only the cells wait for it.
  m.factor = toPair(askNumber(1, "Множитель матрицы =           "_cp, 21));
  prompt(1, "Умножать матрицу на него?(Y/N)"_cp);
  const orv::KeyCode answer = readKey();
  endPrompt();
  if (answersYes(answer)) {
    scaleMatrix(m, toFraction(m.factor));
    redrawDraft();
  }
}

void multiplyMarked() {
  combineMarked(multiplyMatrices);
}

void transposeCurrent() {
  WorkbenchState& s = wb();
  if (s.draftCurrent == nullptr) return;
  transpose(*s.draftCurrent);
  redrawDraft();
}

void exchangeMarkOrder() {
  exchangeMarks();
  updateTitles();
}

void switchPairedMode() {
  WorkbenchState& s = wb();
  s.pairedMode = s.pairedMode == '1' ? '0' : '1';
  // The whole window is redrawn because the link mark stands on a separator line, outside the
  // rows.
  redrawWindow(s.draftWindow);
}

void dividePolynomial() {
  WorkbenchState& s = wb();
  if (s.draftCurrent == nullptr) return;
  MatrixRecord& m = *s.draftCurrent;
  const int p = askNumber(41, "Номер строки-многочлена =             "_cp, 67).num;
  // A numerator of 0 from unreadable text is turned away here, before the other two questions.
  if (p < 1 || p > m.rows) return endPrompt();
  const Fraction a = askNumber(41, "Делим ее на x-a, где  a =             "_cp, 67);
  const int t = askNumber(41, "Номер строки-результата =             "_cp, 67).num;
  endPrompt();
  if (dividePolynomialRow(m, p, a, t)) redrawDraft();
}

// The last two items are blank.
constexpr MenuActions kOperationsMenu = {
    {addMarked, multiplyByNumber, multiplyMarked, transposeCurrent, exchangeMarkOrder,
     switchPairedMode, dividePolynomial, nullptr, nullptr, nullptr},
    8,
};

}  // namespace

void operationsMenuLoop() {
  int column = 1;
  int row = 1;
  for (;;) {
    const orv::KeyCode k = menuRound(MenuKind::Operations, column, row);
    if (k == orv::key::Tab) {
      switchWindows();
      continue;
    }
    if (k == orv::key::Esc) return;
    // A key taken by listCommand is not tried as a choice of item.
    if (listCommand() || !choosesItem()) continue;
    // Cleared before each item, so that the beep speaks of this item's arithmetic alone.
    orv::clearArithmeticWrapped();
    if (!runItem(kOperationsMenu, column, row)) return;
    beepIfWrapped();
  }
}

}  // namespace linalg
