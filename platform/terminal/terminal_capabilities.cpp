#include "platform/terminal/terminal_capabilities.h"

#include <curses.h>
#include <term.h>
// term.h names every capability as a macro; these two clash with plain words.
#undef lines
#undef columns

#include <algorithm>

namespace orv::terminal {

namespace {

// PC colour number -> curses colour (PC blue is 1, curses blue is 4).
constexpr short kCursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                   COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Drops the delays ("$<5>", "$<2*/>") terminfo asks for on slow lines:
// tputs would wait them out, but written as they stand they would show.
std::string withoutPadding(std::string s) {
  for (size_t at = s.find("$<"); at != std::string::npos; at = s.find("$<", at)) {
    const size_t end = s.find('>', at);
    if (end == std::string::npos || s.find_first_not_of("0123456789.*/", at + 2) != end) break;
    s.erase(at, end - at + 1);
  }
  return s;
}

std::string capability(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  return withoutPadding(s);
}

bool flag(const char* name) {
  return tigetflag(const_cast<char*>(name)) > 0;
}

// A parameterised capability with its parameters filled in.
std::string withParameters(const std::string& cap, int a, int b = 0) {
  if (cap.empty()) return {};
  const char* s = tiparm(cap.c_str(), a, b);
  return s ? withoutPadding(s) : "";
}

std::string repeated(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += s;
  return out;
}

// The shorter of two ways, where an empty one is none.
std::string shorter(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return b.size() < a.size() ? b : a;
}

}  // namespace

Capabilities Capabilities::fromTerminfo(int colors) {
  Capabilities c;
  c.colors = colors;
  c.sgr0 = capability("sgr0");
  c.bold = capability("bold");
  c.blink = capability("blink");
  c.rev = capability("rev");
  c.clear = capability("clear");
  c.civis = capability("civis");
  c.cnorm = capability("cnorm");
  c.cr = capability("cr");
  c.cub1 = capability("cub1");
  c.home = capability("home");
  c.bel = capability("bel");
  if (c.bel.empty()) c.bel.push_back('\a');
  c.el = capability("el");
  c.rmcup = capability("rmcup");
  c.backColorErase = flag("bce");
  c.autoMargins = flag("am");
  c.marginGlitch = flag("xenl");
  const std::string setaf = capability("setaf");
  const std::string setab = capability("setab");
  if (setaf.empty() || setab.empty()) c.colors = 0;  // only the old setf/setb: no colours
  if (c.colors >= 8) {
    for (int n = 0; n < std::min(c.colors, 16); ++n)
      c.setaf[n] = withParameters(setaf, n);
    for (int n = 0; n < 8; ++n)
      c.setab[n] = withParameters(setab, n);
  }
  const std::string cup = capability("cup");
  c.cupTemplate = cup;
  if (!cup.empty()) {
    c.cup.resize(kScreenColumns * kScreenLines);
    for (int y = 1; y <= kScreenLines; ++y)
      for (int x = 1; x <= kScreenColumns; ++x)
        c.cup[(y - 1) * kScreenColumns + (x - 1)] = withParameters(cup, y - 1, x - 1);
  }
  const std::string hpa = capability("hpa");
  const std::string cuf = capability("cuf");
  const std::string ech = capability("ech");
  for (int n = 1; n <= kScreenColumns; ++n) {
    c.hpa[n] = withParameters(hpa, n - 1);
    c.cuf[n] = withParameters(cuf, n);
    c.ech[n] = withParameters(ech, n);
  }
  const std::string cud1 = capability("cud1"), cud = capability("cud");
  const std::string cuu1 = capability("cuu1"), cuu = capability("cuu");
  for (int k = 1; k < kScreenLines; ++k) {
    c.down[k] = shorter(repeated(cud1, k), withParameters(cud, k));
    c.up[k] = shorter(repeated(cuu1, k), withParameters(cuu, k));
  }
  const std::string cuf1 = capability("cuf1");
  if (c.cuf[1].empty() || (!cuf1.empty() && cuf1.size() < c.cuf[1].size())) c.cuf[1] = cuf1;
  return c;
}

std::string Capabilities::cursorTo(int row, int column) const {
  return withParameters(cupTemplate, row, column);
}

Look Capabilities::lookOf(uint8_t attr) const {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  Look look;
  if (colors >= 8) {
    look.fg = kCursesColor[fg & 7];
    if (fg & 8) {
      if (colors >= 16) {
        look.fg = static_cast<short>(look.fg + 8);
      } else {
        look.bold = true;
      }
    }
    look.bg = kCursesColor[bg];
  } else {
    // No colours: light on dark is normal, a lighter background reverse.
    look.reverse = bg != 0;
    look.bold = (fg & 8) != 0;
  }
  look.blink = (attr & 0x80) != 0;
  return look;
}

std::string Capabilities::lookChange(const Look& now, bool known, const Look& want) const {
  if (known && want == now) return {};
  std::string out;
  Look from = now;
  // Bold, blink and reverse go off only with everything else.
  if (!known || (from.bold && !want.bold) || (from.blink && !want.blink) ||
      (from.reverse && !want.reverse)) {
    out += sgr0;
    from = Look{};
  }
  if (want.bold && !from.bold) out += bold;
  if (want.blink && !from.blink) out += blink;
  if (want.reverse && !from.reverse) out += rev;
  if (want.fg >= 0 && want.fg != from.fg) out += setaf[want.fg];
  if (want.bg >= 0 && want.bg != from.bg) out += setab[want.bg];
  return out;
}

bool looksAlike(uint8_t glyph, const Look& shown, uint8_t wantGlyph, const Look& want) {
  const bool blank = isBlankGlyph(wantGlyph);
  if (blank != isBlankGlyph(glyph)) return false;
  if (!blank) return glyph == wantGlyph && shown == want;
  // A blank shows its background only, unless it is reversed.
  if (want.reverse || shown.reverse) return shown == want;
  return shown.bg == want.bg;
}

}  // namespace orv::terminal
