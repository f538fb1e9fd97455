// The operations menu and the operations on whole matrices.
#include "linalg/matrix_ops.h"

#include <algorithm>
#include <utility>

#include "common/cp866.h"
#include "common/keys.h"
#include "common/line_input.h"
#include "linalg/main_loop.h"
#include "linalg/matrix_editor.h"
#include "linalg/menu.h"
#include "linalg/row_ops.h"
#include "linalg/screen.h"
#include "linalg/store.h"
#include "linalg/workbench.h"
#include "linalg/workbench_state.h"

namespace linalg {

using orv::Fraction;
using namespace orv::literals;

// The two matrices must have the same size; otherwise the result is false and out keeps its
// contents. Each sum is formed from the two cells at its own position before that position is
// written, so out may be the same record as a or b, as happens when the current draft matrix is
// itself marked.
bool addMatrices(const MatrixRecord& a, const MatrixRecord& b, MatrixRecord& out) {
  if (a.rows != b.rows || a.columns != b.columns) return false;
  const int16_t rows = a.rows;
  const int16_t columns = a.columns;
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c)
      setCell(out, r, c, orv::add(cellValue(a, r, c), cellValue(b, r, c)));
  out.rows = rows;
  out.columns = columns;
  return true;
}

void scaleMatrix(MatrixRecord& m, Fraction f) {
  for (int r = 1; r <= m.rows; ++r)
    scaleRow(m, r, f);
}

// The columns of a must match the rows of b: 2x3 times 3x4 is accepted and gives 2x4. On a
// mismatch the result is false and out is left as it was.
bool multiplyMatrices(const MatrixRecord& a, const MatrixRecord& b, MatrixRecord& out) {
  if (a.columns != b.rows) return false;
  const int16_t rows = a.rows;
  const int16_t columns = b.columns;
  // The products are gathered here first because out may be a or b. A cell of either factor goes
  // into several sums, so storing one result early would spoil the later ones.
  std::array<std::array<Fraction, kMaxSize>, kMaxSize> p{};
  for (int i = 1; i <= rows; ++i) {
    for (int j = 1; j <= columns; ++j) {
      Fraction sum{0, 1};
      for (int k = 1; k <= a.columns; ++k)
        sum = orv::add(sum, orv::multiply(cellValue(a, i, k), cellValue(b, k, j)));
      p[i - 1][j - 1] = sum;
    }
  }
  for (int i = 1; i <= rows; ++i)
    for (int j = 1; j <= columns; ++j)
      setCell(out, i, j, p[i - 1][j - 1]);
  out.rows = rows;
  out.columns = columns;
  return true;
}

// Swaps each cell below the diagonal with its mirror image inside the square of the longer side,
// so a non-square matrix turns in place. For 2x3 the square is 3x3 and the pairs are (2,1), (3,1)
// and (3,2); the cell at (1,3) lands in (3,1). Stopping at j < i matters, since a pair visited
// twice would be swapped back.
void transpose(MatrixRecord& m) {
  const int n = std::max(m.rows, m.columns);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j < i; ++j) {
      std::swap(m.num(i, j), m.num(j, i));
      std::swap(m.den(i, j), m.den(j, i));
    }
  }
  std::swap(m.rows, m.columns);
}

// Horner's scheme for division by x-a, with the coefficients of row p running from the highest
// power down. For the row 1 -5 6 and a = 2, row t becomes 1, 2*1-5 = -3, 2*(-3)+6 = 0: the
// quotient x-3, with the remainder 0 in the last column. Row t may be row p, because each
// coefficient is read before its cell is overwritten.
bool dividePolynomialRow(MatrixRecord& m, int p, Fraction a, int t) {
  if (p < 1 || p > m.rows || t < 1 || t > m.rows) return false;
  setCell(m, t, 1, cellValue(m, p, 1));
  for (int k = 1; k < m.columns; ++k) {
    setCell(m, t, k + 1, orv::add(orv::multiply(a, cellValue(m, t, k)), cellValue(m, p, k + 1)));
  }
  return true;
}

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

void addMarked() {
  WorkbenchState& s = wb();
  if (s.markedFirst == nullptr || s.markedSecond == nullptr || s.draftCurrent == nullptr) return;
  if (!addMatrices(*s.markedFirst, *s.markedSecond, *s.draftCurrent)) return;
  redrawDraft();
}

void multiplyByNumber() {
  WorkbenchState& s = wb();
  if (s.draftCurrent == nullptr) return;
  MatrixRecord& m = *s.draftCurrent;
  // The factor goes into the record before the question is asked, so it stays there even when the
  // answer is not Y.
  m.factor = toPair(askNumber(1, "Множитель матрицы =           "_cp, 21));
  prompt(1, "Умножать матрицу на него?(Y/N)"_cp);
  const orv::KeyCode answer = readKey();
  endPrompt();
  if (answer == 'Y' || answer == 'y') {
    scaleMatrix(m, toFraction(m.factor));
    redrawDraft();
  }
}

void multiplyMarked() {
  WorkbenchState& s = wb();
  if (s.markedFirst == nullptr || s.markedSecond == nullptr || s.draftCurrent == nullptr) return;
  if (!multiplyMatrices(*s.markedFirst, *s.markedSecond, *s.draftCurrent)) return;
  redrawDraft();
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
  redrawWindow(s.draftWindow);
}

void dividePolynomial() {
  WorkbenchState& s = wb();
  if (s.draftCurrent == nullptr) return;
  MatrixRecord& m = *s.draftCurrent;
  // Just the numerator of the typed row number is used.
  const int p = askNumber(41, "Номер строки-многочлена =             "_cp, 67).num;
  if (p < 1 || p > m.rows) return endPrompt();
  const Fraction a = askNumber(41, "Делим ее на x-a, где  a =             "_cp, 67);
  const int t = askNumber(41, "Номер строки-результата =             "_cp, 67).num;
  endPrompt();
  if (dividePolynomialRow(m, p, a, t)) redrawDraft();
}

void toggleMarkOnScreen() {
  toggleMark();
  redrawDraft();
}

// Enter and the F-keys run the selected item. The typed letters A and C share
// their codes with F7 and F9 but are no F-keys here.
bool runsItem(orv::KeyCode k, bool extended) {
  if (k == orv::key::Enter) return true;
  if (!orv::key::isFunctionKey(k)) return false;
  return extended || (k != 'A' && k != 'C');
}

}  // namespace

void operationsMenuLoop() {
  WorkbenchState& s = wb();
  int column = 1;
  int row = 1;
  for (;;) {
    keepInView(1);
    runMenu(MenuKind::Operations, column, row);
    const orv::KeyCode k = s.lastKey;
    switch (k) {
      case orv::key::Tab:
        switchWindows();
        continue;
      case orv::key::Esc:
        return;
      case 'C':
      case 'c':
        // An extended C is an F-key, so it leaves the switch and runs the selected item; the typed
        // letter copies.
        if (!s.lastKeyExtended) {
          copyBetweenWindows();
          continue;
        }
        break;
      case orv::key::Home:
        workInsideMatrix();
        continue;
      case orv::key::PageUp:
        previousMatrix();
        continue;
      case orv::key::PageDown:
        nextMatrix();
        continue;
      case orv::key::Ins:
        toggleMarkOnScreen();
        continue;
      default:
        break;
    }
    if (!runsItem(k, s.lastKeyExtended)) continue;
    // Cleared before each item so that the beep after the switch tells of a wrap in this item and
    // not in earlier arithmetic.
    orv::clearArithmeticWrapped();
    // Column 1 gives items 1 to 5 and column 2 items 6 to 10; column 2, row 3 is 5 + 3 = 8, the
    // way out of the menu.
    const int item = (column - 1) * 5 + row;
    switch (item) {
      case 1:
        addMarked();
        break;
      case 2:
        multiplyByNumber();
        break;
      case 3:
        multiplyMarked();
        break;
      case 4:
        transposeCurrent();
        break;
      case 5:
        exchangeMarkOrder();
        break;
      case 6:
        switchPairedMode();
        break;
      case 7:
        dividePolynomial();
        break;
      case 8:
        return;
      default:
        break;  // the two blank items
    }
    beepIfWrapped();
  }
}

}  // namespace linalg
