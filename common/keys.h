// The key model of the text-mode programs: one byte per key. Characters are
// their code page 866 codes; extended keys are their scan codes in the same
// code space, so that a typed ";" and F1 share code 59.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "platform/scan_codes.h"

namespace orv {

using KeyCode = uint8_t;

namespace key {
inline constexpr KeyCode CtrlC = 3;
inline constexpr KeyCode Backspace = 8;
inline constexpr KeyCode Tab = 9;
inline constexpr KeyCode Enter = 13;
inline constexpr KeyCode Esc = 27;
inline constexpr KeyCode F1 = scan::F1;  // F1..F10 are 59..68
inline constexpr KeyCode F2 = scan::F2;
inline constexpr KeyCode F3 = scan::F3;
inline constexpr KeyCode F4 = scan::F4;
inline constexpr KeyCode F5 = scan::F5;
inline constexpr KeyCode F6 = scan::F6;
inline constexpr KeyCode F7 = scan::F7;
inline constexpr KeyCode F8 = scan::F8;
inline constexpr KeyCode F9 = scan::F9;
inline constexpr KeyCode F10 = scan::F10;
inline constexpr KeyCode Home = scan::Home;
inline constexpr KeyCode Up = scan::Up;
inline constexpr KeyCode PageUp = scan::PageUp;
inline constexpr KeyCode Left = scan::Left;
inline constexpr KeyCode Right = scan::Right;
inline constexpr KeyCode Down = scan::Down;
inline constexpr KeyCode PageDown = scan::PageDown;
inline constexpr KeyCode Ins = scan::Ins;
inline constexpr KeyCode Del = scan::Del;
constexpr KeyCode F(int n) {
  return static_cast<KeyCode>(F1 + n - 1);
}
constexpr bool isFunctionKey(KeyCode k) {
  return k >= F1 && k <= F10;
}
}  // namespace key

// A set of scan codes: the extended keys a key reader passes on. A program
// names its own in one line:
//   constexpr ScanCodeSet kKeys = ScanCodeSet::range(key::F1, key::F9) | ScanCodeSet{3, 8, 13};
class ScanCodeSet {
 public:
  constexpr ScanCodeSet() = default;
  constexpr ScanCodeSet(std::initializer_list<uint8_t> codes) {
    for (uint8_t c : codes)
      add(c);
  }
  // The codes first to last, both included.
  static constexpr ScanCodeSet range(uint8_t first, uint8_t last) {
    ScanCodeSet s;
    for (int c = first; c <= last; ++c)
      s.add(static_cast<uint8_t>(c));
    return s;
  }
  constexpr bool contains(uint8_t code) const { return (bits_[code / 64] >> (code % 64)) & 1u; }
  friend constexpr ScanCodeSet operator|(ScanCodeSet a, const ScanCodeSet& b) {
    for (std::size_t i = 0; i < a.bits_.size(); ++i)
      a.bits_[i] |= b.bits_[i];
    return a;
  }
  friend constexpr bool operator==(const ScanCodeSet&, const ScanCodeSet&) = default;

 private:
  constexpr void add(uint8_t code) { bits_[code / 64] |= uint64_t{1} << (code % 64); }
  std::array<uint64_t, 4> bits_{};
};

namespace key {
// The scan codes the key reader passes on unless told otherwise: F1-F10,
// Home, Up, PageUp, Left, Right, Down, PageDown, Ins, Del, and 3, 8, 9, 13.
inline constexpr ScanCodeSet kDefaultPassed =
    ScanCodeSet::range(F1, F10) | ScanCodeSet{Home, Up, PageUp, Left, Right, Down, PageDown} |
    ScanCodeSet{Ins, Del, CtrlC, Backspace, Tab, Enter};
}  // namespace key

// What the key reader does with a typed Latin letter.
enum class LetterCase { AsTyped, Upper };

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

// The command letter of a typed character: a Cyrillic letter (code page
// 866) gives the Latin letter on its key of the Russian layout, in the same
// case (С gives 'C', с 'c', Н 'Y', т 'n'), so that a program's letter
// commands work whichever layout is active; every other code is returned as
// it is (Cyrillic letters on keys that carry no Latin letter among them).
KeyCode latinLetterOnKey(KeyCode cp866);

// Waits for a key without echo. A character gives its code (a Latin letter
// a-z upper-cased when `letters` says so; Cyrillic stays as it is). An
// extended key gives its scan code when `passed` holds it; any other
// extended key gives 0 (with `extended` set).
KeyRead readKeyCode(const ScanCodeSet& passed = key::kDefaultPassed,
                    LetterCase letters = LetterCase::AsTyped);

}  // namespace orv
