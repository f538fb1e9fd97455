// The tutor on the console: the run's session (the model and the four
// panels), its key reader and line editor, the command menu, and the two
// scrolling logs of states.
//
// Panels: infoPanel (status and start-up questions), workPanel (the
// student's log), computerPanel (the computer's log) and commandPanel (menu
// and input). Positions inside a panel are 1-based in its inner area.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "common/keys.h"
#include "platform/console.h"
#include "systutor/logic/display.h"
#include "systutor/logic/tutor.h"

namespace systutor {

using orv::KeyCode;

struct Session {
  Tutor t;
  orv::WindowHandle infoPanel = nullptr, workPanel = nullptr, computerPanel = nullptr,
                    commandPanel = nullptr;
  ColumnWidths workWidths{}, computerWidths{};
  std::mt19937 random;
  std::string surname;
  KeyCode lastKey = 0;
  int menuCursor = 1;  // highlighted menu entry, 1..15
  std::string notice;  // shown once in the status line instead of the mode
};
// The session of the running program; fresh for every run (resetSession).
Session& session();
void resetSession();
inline Tutor& tutor() {
  return session().t;
}

// Key codes the tutor's reader passes on besides characters.
namespace code {
inline constexpr KeyCode AltT = 20, AltP = 25, AltD = 32;
}

// A key as one code: characters (Latin letters upper-cased) and the
// extended keys 3, 8, 13, Alt+T, Alt+P, Alt+D, F1-F9, the arrows, PgUp,
// PgDn and Del by their scan codes; any other extended key gives 0.
KeyCode readKeyCode();
// A whole key read raw: a character, or 0 and the scan code of an extended
// key (both bytes taken, so nothing of it is left for the next read).
orv::PcKey readRawKey();
// 500 Hz for 25 ms.
void beep();

// Writes `text` at (x, y) of `panel`, cut at its edge; the panel becomes
// current.
void writeAt(orv::WindowHandle panel, int x, int y, std::string_view text);
// Fills the inner area of `panel` with blanks in `attr`, line by line, with
// a 20 ms pause after each line when `animated`.
void wipe(orv::WindowHandle panel, uint8_t attr, bool animated);
void clearPanel(orv::WindowHandle panel);

// The line editor: at most m characters from column x0 of line y of
// `panel`; Right types a blank, Backspace takes one back, Enter or Ctrl-C
// end. The code that ended it goes to lastKey.
std::string editLine(orv::WindowHandle panel, int x0, int y, int m);
// A fraction typed after `prompt` at column x0: nullopt when cancelled or
// unreadable (lastKey is then 3 and the field is cleared).
std::optional<Fraction> readFraction(orv::WindowHandle panel, int x0, int y, int m, char prompt);

void openPanels();
void drawMenu();
void drawStatus();
void showCredits();

// After every action (afterRollBack false) and every PgUp (true).
void redrawLogs(bool afterRollBack);
// The diagonal system in the command panel from column 42.
void showDiagonal();

}  // namespace systutor
