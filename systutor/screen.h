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
#include "platform/scan_codes.h"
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
  // Shown once in the status line instead of the mode; one too long for the
  // mode's place takes the whole line, which the next status then clears.
  std::string notice;
  bool statusLineTaken = false;
};
// The session of the running program; fresh for every run (resetSession).
Session& session();
void resetSession();
inline Tutor& tutor() {
  return session().t;
}

// The tutor's keys by name: those of common/keys.h and its own Alt keys.
namespace code {
using namespace orv::key;
inline constexpr KeyCode AltT = orv::scan::altLetter('T');
inline constexpr KeyCode AltP = orv::scan::altLetter('P');
inline constexpr KeyCode AltD = orv::scan::altLetter('D');
}  // namespace code

// A key as one code: characters (Latin letters upper-cased) and the
// extended keys Ctrl-C, Backspace, Enter, Alt+T, Alt+P, Alt+D, F1-F9, the
// arrows, PgUp, PgDn and Del by their scan codes; any other extended key
// gives 0.
KeyCode readKeyCode();
// A whole key read raw: a character, or 0 and the scan code of an extended
// key (both bytes taken, so nothing of it is left for the next read).
orv::PcKey readRawKey();
// A key read raw as a character, Latin letters upper-cased; 0 for an
// extended key (both its bytes taken).
KeyCode readRawCharacter();
// A Yes/No answer key: a Cyrillic letter counts as the Latin one on its key
// (Н as Y, Т as N), upper-cased, so that the answer works in the Russian
// layout too; other codes as they are.
KeyCode answerLetter(KeyCode code);
// Raw keys typed at the cursor of the current panel and shown there, Latin
// letters upper-cased, until Enter: Backspace takes one back, extended keys
// and other control characters are skipped. With `limit` characters typed
// the line ends at once when `endsWhenFull`; otherwise the next character
// ends it and is dropped.
std::string readRawLine(std::size_t limit, bool endsWhenFull);
// 500 Hz for 25 ms.
void beep();

// Writes `text` at (x, y) of `panel`, cut at its edge; the panel becomes
// current.
void writeAt(orv::WindowHandle panel, int x, int y, std::string_view text);
// Fills the inner area of `panel` with blanks in `attr`, line by line, with
// a 20 ms pause after each line when `animated`.
void wipe(orv::WindowHandle panel, uint8_t attr, bool animated);
void clearPanel(orv::WindowHandle panel);

// What the line editor makes of a key code it takes as a character: a Latin
// letter upper-cased (as readKeyCode gives it), and Right, whose code a
// typed M shares, a blank.
constexpr KeyCode typedCharacter(KeyCode k) {
  if (k >= 'a' && k <= 'z') k = static_cast<KeyCode>(k - 'a' + 'A');
  return k == code::Right ? KeyCode{' '} : k;
}

// How the line editor takes a line.
struct LineEditing {
  bool echo = true;  // what is typed is shown; else the cursor stays at x0
  // The m-th character ends the line; else only Enter and Ctrl-C do, and
  // characters beyond m are ignored.
  bool endsWhenFull = true;
  bool beepsAtOtherKeys = true;  // a key that is neither a character nor an editing key
};
// The line editor: at most m characters from column x0 of line y of
// `panel`, read by readKeyCode and turned by typedCharacter; Backspace takes
// one back, Enter or Ctrl-C end. The code that ended it goes to lastKey.
std::string editLine(orv::WindowHandle panel, int x0, int y, int m, LineEditing how = {});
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
