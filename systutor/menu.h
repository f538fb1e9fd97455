// The command menu: fifteen entries in three columns of five, each a label
// and the key code that choosing it with Enter stands for.
#pragma once

#include <array>
#include <string_view>

#include "common/cp866.h"
#include "common/keys.h"

namespace systutor {

struct MenuEntry {
  std::string_view label;
  orv::KeyCode code;
};

inline constexpr int kMenuEntries = 15;

using namespace orv::literals;
inline constexpr std::array<MenuEntry, kMenuEntries> kMenu = {{
    {"F1  -войти в ответ"_cp, 59},
    {"F2  -переставить столбцы"_cp, 60},
    {"F3  -сложить строки"_cp, 61},
    {"F4  -перейти к <-> системе"_cp, 62},
    {"F5  -шаг компьютера"_cp, 63},
    {"F6  -домножить строку"_cp, 64},
    {"F7  -с \"X\""_cp, 65},
    {"F8  -без \"X\""_cp, 66},
    {"F9  -переставить строки"_cp, 67},
    {"Del -удалить строку"_cp, 83},
    {"Down-откатка вперед"_cp, 81},
    {"Up  -откатка назад"_cp, 73},
    {"AltP-на принтер"_cp, 25},
    {"AltD-решение на экран"_cp, 32},
    {"AltT-Я с/без учителя"_cp, 20},
}};

// Entry i (1-based) stands at column 1, 29 or 57 of line 1..5.
constexpr int menuColumn(int i) {
  return 1 + 28 * ((i - 1) / 5);
}
constexpr int menuLine(int i) {
  return 1 + (i - 1) % 5;
}

}  // namespace systutor
