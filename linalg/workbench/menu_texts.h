// Texts of the four menus, the orthogonalization formulas and the help text
// buffer, all code page 866.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace linalg {

enum class MenuKind { Main, Operations, Expert, InsideMatrix };

// UTF-8 source text to code page 866.
std::string cp(std::string_view utf8);

// Fills the menu table and the formula texts (once at start-up).
void loadMenus();
// Text of a menu entry: column 1..2, row 1..5.
const std::string& menuText(MenuKind kind, int column, int row);
// Screen column of a menu's second column: 47 for the main menu, else 41.
int menuSecondColumn(MenuKind kind);
// Formula k (1..6) of the orthogonalization expert.
const std::string& formulaText(int k);

inline constexpr int kHelpLines = 46;
// The help text buffer: lines 1..46 at [0..45]. The help viewer fills it;
// the experts write their theory pages into its first lines.
std::array<std::string, kHelpLines>& helpBuffer();

}  // namespace linalg
