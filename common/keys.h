// The key model of the text-mode programs: one byte per key. Characters are
// their code page 866 codes; extended keys are their scan codes in the same
// code space, so that a typed ";" and F1 share code 59.
#pragma once

#include <cstdint>

namespace orv {

using KeyCode = uint8_t;

namespace key {
inline constexpr KeyCode CtrlC = 3;
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Enter = 13;
inline constexpr KeyCode Esc = 27;
inline constexpr KeyCode F1 = 59;  // F1..F10 are 59..68
inline constexpr KeyCode F2 = 60;
inline constexpr KeyCode F3 = 61;
inline constexpr KeyCode F4 = 62;
inline constexpr KeyCode F5 = 63;
inline constexpr KeyCode F6 = 64;
inline constexpr KeyCode F7 = 65;
inline constexpr KeyCode F8 = 66;
inline constexpr KeyCode F9 = 67;
inline constexpr KeyCode F10 = 68;
inline constexpr KeyCode Home = 71;
inline constexpr KeyCode Up = 72;
inline constexpr KeyCode PageUp = 73;
inline constexpr KeyCode Left = 75;
inline constexpr KeyCode Right = 77;
inline constexpr KeyCode Down = 80;
inline constexpr KeyCode PageDown = 81;
inline constexpr KeyCode Ins = 82;
inline constexpr KeyCode Del = 83;
constexpr KeyCode F(int n) {
  return static_cast<KeyCode>(F1 + n - 1);
}
constexpr bool isFunctionKey(KeyCode k) {
  return k >= F1 && k <= F10;
}
// The scan codes the key reader passes on: F1-F10, Home, Up, PageUp, Left,
// Right, Down, PageDown, Ins, Del, and 3, 8, 9, 13.
constexpr bool isPassedScanCode(uint8_t scan) {
  return (scan >= F1 && scan <= F10) || scan == Home || scan == Up || scan == PageUp ||
         scan == Left || scan == Right || scan == Down || scan == PageDown || scan == Ins ||
         scan == Del || scan == CtrlC || scan == Backspace || scan == Tab || scan == Enter;
}
}  // namespace key

struct KeyRead {
  KeyCode code = 0;
  bool extended = false;  // it came as the two-byte extended sequence
  friend bool operator==(const KeyRead&, const KeyRead&) = default;
};

// For the menus' rule that tells a function key from the typed character of
// the same code (F7 from "A", F9 from "C"): true only for F1-F10 pressed as
// function keys.
constexpr bool fromFunctionKey(KeyRead k) {
  return k.extended && key::isFunctionKey(k.code);
}

// Waits for a key without echo. An extended key gives its scan code when it
// is one of F1-F10, Home, Up, PageUp, Left, Right, Down, PageDown, Ins, Del or
// 3, 8, 9, 13; any other extended key gives 0 (with `extended` set).
KeyRead readKeyCode();

}  // namespace orv
