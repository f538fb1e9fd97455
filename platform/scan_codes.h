// The PC keyboard's scan codes by name: what an extended key delivers after
// its 0 (PcKey{0, scan}). The terminal decoder produces them, the headless
// key scripts name them and the key reader passes them on; this is the one
// place that says which number each key has.
#pragma once

#include <cstdint>

namespace orv::scan {

inline constexpr uint8_t F1 = 59;
inline constexpr uint8_t F2 = 60;
inline constexpr uint8_t F3 = 61;
inline constexpr uint8_t F4 = 62;
inline constexpr uint8_t F5 = 63;
inline constexpr uint8_t F6 = 64;
inline constexpr uint8_t F7 = 65;
inline constexpr uint8_t F8 = 66;
inline constexpr uint8_t F9 = 67;
inline constexpr uint8_t F10 = 68;
inline constexpr uint8_t F11 = 133;
inline constexpr uint8_t F12 = 134;
inline constexpr uint8_t Home = 71;
inline constexpr uint8_t Up = 72;
inline constexpr uint8_t PageUp = 73;
inline constexpr uint8_t Left = 75;
inline constexpr uint8_t Right = 77;
inline constexpr uint8_t End = 79;
inline constexpr uint8_t Down = 80;
inline constexpr uint8_t PageDown = 81;
inline constexpr uint8_t Ins = 82;
inline constexpr uint8_t Del = 83;
inline constexpr uint8_t ShiftTab = 15;
inline constexpr uint8_t CtrlAt = 3;           // Ctrl-@ (Ctrl-Space)
inline constexpr uint8_t AltLeftBracket = 26;  // Alt-[

// The function key Fn, n from 1 to 12; 0 for any other n.
constexpr uint8_t F(int n) {
  if (n >= 1 && n <= 10) return static_cast<uint8_t>(F1 + n - 1);
  if (n == 11) return F11;
  if (n == 12) return F12;
  return 0;
}

// The key of the Latin (QWERTY) layout under a Cyrillic letter of the
// Russian (ЙЦУКЕН) layout, lower case: ф and Ф give 'a', с and С 'c', б
// ','. 0 for any other character (ё among them, which sits under '`').
constexpr char latinUnderCyrillic(char32_t cp) {
  if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;  // А..Я -> а..я
  // а б в г д е ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я
  constexpr char kKeys[] = "f,dult;pbqrkvyjghcnea[wxio]sm'.z";
  if (cp >= 0x430 && cp <= 0x44F) return kKeys[cp - 0x430];
  return 0;
}

// Alt with a letter key: the scan code of that key, Q 16 .. P 25, A 30 ..
// L 38, Z 44 .. M 50. Either case; 0 when `c` is not a Latin letter.
constexpr uint8_t altLetter(char c) {
  // A to Z
  constexpr uint8_t kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                 49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (c >= 'a' && c <= 'z') return kScan[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kScan[c - 'A'];
  return 0;
}

// Alt with a key of the digit row: Alt-1 .. Alt-9 are 120..128, Alt-0 129,
// Alt-- 130, Alt-= 131; 0 for any other character.
constexpr uint8_t altDigit(char c) {
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(120 + (c - '1'));
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return 0;
}

}  // namespace orv::scan
