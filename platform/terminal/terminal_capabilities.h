// What a terminal type can do, read once from terminfo, and how the PC's
// attributes look on it. The display sends its updates with these; a test
// or a benchmark that reasons about the bytes of an update uses the same
// ones, so that there is one account of what each sequence costs.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"

namespace orv::terminal {

// How a cell looks on the terminal: curses colour numbers (-1 for the
// terminal's own) and the modes that only sgr0 turns off.
struct Look {
  short fg = -1, bg = -1;
  bool bold = false, blink = false, reverse = false;
  friend bool operator==(const Look&, const Look&) = default;
};

struct Capabilities {
  int colors = 0;               // 0 without setaf/setab: no colours at all
  bool backColorErase = false;  // bce: erasing fills with the current background
  bool autoMargins = false;     // am: writing the last column moves to the next line
  bool marginGlitch = false;    // xenl: ... only when the next character comes
  std::string sgr0, bold, blink, rev, clear, civis, cnorm, cr, cub1, home, bel, el, rmcup;
  std::array<std::string, 16> setaf;
  std::array<std::string, 8> setab;
  std::vector<std::string> cup;  // (y - 1) * 80 + (x - 1); empty without cup
  std::string cupTemplate;
  // hpa[x] to column x, cuf[n] n columns right, ech[n] n characters erased
  // (index 1 .. 80; empty where the terminal lacks the capability).
  std::array<std::string, kScreenColumns + 1> hpa, cuf, ech;
  // The shortest way k lines down or up, the column kept (cud1 or cuu1 k
  // times, or cud, cuu; index 1 .. 24; empty where the terminal has none).
  // The display writes with the output newline translation off, so a cud1
  // of "\n" moves down only.
  std::array<std::string, kScreenLines> down, up;

  // cup for any 0-based position (a terminal of any size); the terminal
  // type must be the current one of ncurses.
  std::string cursorTo(int row, int column) const;

  // The capabilities of the terminal type set up by ncurses (newterm or
  // setupterm), with `colors` the number of colours it reported.
  static Capabilities fromTerminfo(int colors);

  // The look of a PC attribute (foreground 0-15, background 0-7, bit 7
  // blink): the 16 colours where the terminal has them, else bright as bold;
  // without colours a lighter background is reverse.
  Look lookOf(uint8_t attr) const;
  // The bytes that turn the look `now` into `want`; with `known` false the
  // terminal's look is not known and everything is set from sgr0.
  std::string lookChange(const Look& now, bool known, const Look& want) const;
  // The background an erase (el, ech, clear) leaves with the look `now`:
  // the current one with bce, else the terminal's own (-1).
  short eraseBackground(const Look& now) const { return backColorErase ? now.bg : -1; }
};

// True when a cell showing `glyph` (a code page 866 byte) in `shown` looks
// the same as one showing `wantGlyph` in `want`: the same glyph in the same
// look, where for a blank only what shows counts (its background, or the
// whole look when it is reversed). Blank glyphs are the space and code 0.
bool looksAlike(uint8_t glyph, const Look& shown, uint8_t wantGlyph, const Look& want);
constexpr bool isBlankGlyph(uint8_t ch) {
  return ch == ' ' || ch == 0;
}

}  // namespace orv::terminal
