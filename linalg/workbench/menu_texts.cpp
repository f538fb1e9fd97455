/*
 * Keeps the menu and formula texts as UTF-8 constants and hands them out converted to code page
 * 866. The converted copies live in static tables that are filled by loadMenus, or on first use if
 * that has not run yet. The help buffer here is only storage, and its lines stay empty until a
 * user of it writes them.
 */
#include "linalg/workbench/menu_texts.h"

#include "common/cp866.h"

namespace linalg {

namespace {

// Column 1 rows 1-5, then column 2 rows 1-5, for each menu in MenuKind order.
constexpr const char* kMenuSource[4][10] = {
    {
        "Tab      -хождение по окнам",
        "PageUp   -по текущему окну вверх",
        "PageDown -по текущему окну вниз",
        "Ins      -отметить матрицу в черновике",
        "Home     -работать внутри матрицы",
        "C    -копирование матриц",
        "Esc  -закончить работу",
        "F8   -обратиться к експерту",
        "F9   -операции над матрицами",
        "F10  -информация обо мне",
    },
    {
        "F1  -сложить отмеченные матрицы",
        "F2  -умножить матрицу на число",
        "F3  -перемножить отмеченные матрицы",
        "F4  -транспонировать матрицу",
        "F5  -изменить очередность отм.матриц",
        "F6  -режим одновр. преобр. 2-х матр.",
        "F7  -строка-многочл./(x-ee множитель)",
        "Esc -возврат к предыдущему меню",
        "           ",
        "           ",
    },
    {
        "F1  -найду ранг матрицы",
        "F2  -построю обратную матрицу",
        "F3  -найду определитель матрицы",
        "F4  -решаю систему линейных уравнений",
        "F5  -ортогонализирую систему векторов",
        "F6  -строю жорданову форму",
        "F7  -строю характеристический многочл",
        "F8  -найду рационал. корни многочлена",
        "F9  -найду собственные вектора",
        "Esc -возврат к предыдущему меню",
    },
    {
        "F1  -отметить строку",
        "F2  -отметить столбец",
        "F3  -сложить отмеченные строки",
        "F4  -умножить строку на ее множитель",
        "F5  -переставить отмеченные строки",
        "F6  -переставить отмеченные столбцы",
        "F7  -удалить текущую строку",
        "F8  -удалить текущий столбец",
        "F9  -вставить нулевую строку",
        "F10 -вставить нулевой столбец",
    },
};

// Formula k subtracts k - 1 products from A[k], so the order of the entries is part of their
// meaning.
constexpr const char* kFormulaSource[6] = {
    "A[1]",
    "A[2]-c[1]*B[1]",
    "A[3]-c[1]*B[1]-c[2]*B[2]",
    "A[4]-c[1]*B[1]-c[2]*B[2]-c[3]*B[3]",
    "A[5]-c1*B[1]-c2*B[2]-c3*B[3]-c4*B[4]",
    "A[6]-c1*B1-c2*B2-c3*B3-c4*B4-c5*B[5]",
};

// One flat table for four menus of ten texts. Being local to the function, it is constructed on
// the first call and does not depend on the start-up order of other globals.
std::array<std::string, 40>& menuTable() {
  static std::array<std::string, 40> table;
  return table;
}

std::array<std::string, 6>& formulaTable() {
  static std::array<std::string, 6> table;
  return table;
}

}  // namespace

// In code page 866 each character is one byte, so the length of a converted text equals its width
// on screen, which UTF-8 Cyrillic would not give.
std::string cp(std::string_view utf8) {
  return orv::toCp866(utf8);
}

void loadMenus() {
  for (int kind = 0; kind < 4; ++kind)
    for (int i = 0; i < 10; ++i)
      menuTable()[static_cast<size_t>(kind * 10 + i)] = cp(kMenuSource[kind][i]);
  for (int k = 0; k < 6; ++k)
    formulaTable()[static_cast<size_t>(k)] = cp(kFormulaSource[k]);
}

// The first entry serves as the "loaded" flag, so the first text of the first menu must not be
// empty. The position is not checked. For the Expert menu, column 2, row 3 the index is 20 + 5 + 2
// = 27, the F8 text.
const std::string& menuText(MenuKind kind, int column, int row) {
  if (menuTable()[0].empty()) loadMenus();
  const int index = static_cast<int>(kind) * 10 + (column - 1) * 5 + (row - 1);
  return menuTable()[static_cast<size_t>(index)];
}

int menuSecondColumn(MenuKind kind) {
  return kind == MenuKind::Main ? 47 : 41;
}

// Uses its own first entry as the flag; k must be 1..6.
const std::string& formulaText(int k) {
  if (formulaTable()[0].empty()) loadMenus();
  return formulaTable()[static_cast<size_t>(k - 1)];
}

// Returns the one shared buffer, so a writer replaces what the previous user left there.
std::array<std::string, kHelpLines>& helpBuffer() {
  static std::array<std::string, kHelpLines> buffer;
  return buffer;
}

}  // namespace linalg
