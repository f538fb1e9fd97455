// The command menu: fifteen entries in three columns of five, each a label
// and the key code that choosing it with Enter stands for.
#pragma once

#include <array>
#include <string_view>

#include "common/cp866.h"
#include "common/keys.h"
#include "systutor/screen.h"

namespace systutor {

struct MenuEntry {
  std::string_view label;
  orv::KeyCode code;
};

inline constexpr int kMenuEntries = 15;

using namespace orv::literals;
inline constexpr std::array<MenuEntry, kMenuEntries> kMenu = {{
    {"F1  -войти в ответ"_cp, code::F1},
    {"F2  -переставить столбцы"_cp, code::F2},
    {"F3  -сложить строки"_cp, code::F3},
    {"F4  -перейти к <-> системе"_cp, code::F4},
    {"F5  -шаг компьютера"_cp, code::F5},
    {"F6  -домножить строку"_cp, code::F6},
    {"F7  -с \"X\""_cp, code::F7},
    {"F8  -без \"X\""_cp, code::F8},
    {"F9  -переставить строки"_cp, code::F9},
    {"Del -удалить строку"_cp, code::Del},
    {"Down-откатка вперед"_cp, code::PageDown},
    {"Up  -откатка назад"_cp, code::PageUp},
    {"AltP-на принтер"_cp, code::AltP},
    {"AltD-решение на экран"_cp, code::AltD},
    {"AltT-Я с/без учителя"_cp, code::AltT},
}};

// Entry i (1-based) stands at column 1, 29 or 57 of line 1..5.
constexpr int menuColumn(int i) {
  return 1 + 28 * ((i - 1) / 5);
}
constexpr int menuLine(int i) {
  return 1 + (i - 1) % 5;
}

}  // namespace systutor
