/*
 * Draws the tutor's four panels and reads its keys, with one Session holding the model, the panel
 * handles and the last key. openPanels must run before anything is written, since it fills in the
 * handles. Writing selects a panel and leaves it and its attribute current, which later calls may
 * build on. Input comes either as key codes through readKeyCode and editLine, or raw through
 * readRawKey and readRawLine. redrawLogs keeps the two logs in step by scrolling both panels by
 * the same number of lines for each state.
 */
#include "systutor/screen.h"

#include <algorithm>
#include <array>
#include <memory>

#include "common/cp866.h"
#include "systutor/menu.h"

namespace systutor {

using namespace orv::literals;
using orv::con;

namespace {
std::unique_ptr<Session> g_session;

// The extended keys that readKeyCode reports by scan code. One missing from this set reaches the
// callers as 0, so a new command key has to be added here as well.
constexpr orv::ScanCodeSet kPassed =
    orv::ScanCodeSet{code::CtrlC, code::Backspace, code::Enter,
                     code::AltT,  code::AltP,      code::AltD} |
    orv::ScanCodeSet::range(code::F1, code::F9) |
    orv::ScanCodeSet{code::Up,   code::PageUp,   code::Left, code::Right,
                     code::Down, code::PageDown, code::Del};

// Changes only the Latin a to z; Cyrillic letters and other codes pass through.
KeyCode upperCased(KeyCode c) {
  return c >= 'a' && c <= 'z' ? static_cast<KeyCode>(c - 'a' + 'A') : c;
}

constexpr int kLogLines = 13;
}  // namespace

Session& session() {
  if (!g_session) g_session = std::make_unique<Session>();
  return *g_session;
}

// Destroys the old session, so a reference taken from session() or tutor() before this call must
// not be used after it.
void resetSession() {
  g_session = std::make_unique<Session>();
}

KeyCode readKeyCode() {
  return orv::readKeyCode(kPassed, orv::LetterCase::Upper).code;
}

// An extended key arrives as two bytes, a 0 and then the scan code; leaving the second unread
// would make it look like the next typed character.
orv::PcKey readRawKey() {
  const uint8_t ch = con().readKey();
  if (ch != 0) return orv::PcKey{ch, 0};
  return orv::PcKey{0, con().readKey()};
}

KeyCode readRawCharacter() {
  return upperCased(readRawKey().ch);
}

KeyCode answerLetter(KeyCode code) {
  return upperCased(orv::latinLetterOnKey(code));
}

std::string readRawLine(std::size_t limit, bool endsWhenFull) {
  std::string text;
  while (!(endsWhenFull && text.size() >= limit)) {
    const KeyCode c = readRawCharacter();
    if (c == 0) continue;
    if (c == code::Enter) break;
    if (c == code::Backspace) {
      if (!text.empty()) {
        // The cursor steps back, a blank covers the character, and because that blank moves the
        // cursor on, it steps back once more.
        text.pop_back();
        con().gotoXY(con().whereX() - 1, con().whereY());
        con().writeCut(con().whereX(), con().whereY(), " ");
        con().gotoXY(con().whereX() - 1, con().whereY());
      }
      continue;
    }
    if (c < ' ') continue;
    // The limit is tested after Enter and Backspace, so a full line can still be corrected. With
    // limit 10 and endsWhenFull false, the eleventh printable character ends the line and is lost.
    if (text.size() >= limit) break;
    text += static_cast<char>(c);
    con().writeCut(con().whereX(), con().whereY(), std::string(1, static_cast<char>(c)));
  }
  return text;
}

void beep() {
  con().tone(500, 25);
}

void writeAt(orv::WindowHandle panel, int x, int y, std::string_view text) {
  con().selectWindow(panel);
  con().writeCut(x, y, text);
}

// The panel stays selected and `attr` stays set afterwards; the greeting and farewell write their
// texts on that basis.
void wipe(orv::WindowHandle panel, uint8_t attr, bool animated) {
  con().selectWindow(panel);
  con().setTextAttr(attr);
  const std::string blanks(static_cast<std::size_t>(con().windowWidth()), ' ');
  for (int y = 1; y <= con().windowHeight(); ++y) {
    con().writeCut(1, y, blanks);
    if (animated) con().delay(20);
  }
}

void clearPanel(orv::WindowHandle panel) {
  con().selectWindow(panel);
  con().setTextAttr(0x07);
  con().clrScr();
}

std::string editLine(orv::WindowHandle panel, int x0, int y, int m, LineEditing how) {
  con().selectWindow(panel);
  std::string line;
  KeyCode k = 0;
  for (;;) {
    // Fullness is tested before a key is read, so with endsWhenFull the m-th character ends the
    // line without Enter, and lastKey is then that character.
    const bool full = static_cast<int>(line.size()) >= m;
    if (full && how.endsWhenFull) break;
    // The column follows from the length: with x0 = 14 and two characters typed, the next goes to
    // 16, and Backspace blanks 15. Without echo the cursor does not move.
    con().gotoXY(how.echo ? x0 + static_cast<int>(line.size()) : x0, y);
    k = typedCharacter(readKeyCode());
    if (k >= ' ') {
      if (full) continue;
      if (how.echo)
        con().writeCut(x0 + static_cast<int>(line.size()), y, std::string(1, static_cast<char>(k)));
      line += static_cast<char>(k);
    } else if (k == code::Backspace) {
      if (!line.empty()) {
        line.pop_back();
        if (how.echo) con().writeCut(x0 + static_cast<int>(line.size()), y, " ");
      }
    } else if (k == code::CtrlC || k == code::Enter) {
      break;
    } else if (how.beepsAtOtherKeys) {
      beep();
    }
  }
  // The line alone does not tell a cancel from an accepted input; callers such as readFraction
  // look at lastKey for Ctrl-C.
  session().lastKey = k;
  return line;
}

std::optional<Fraction> readFraction(orv::WindowHandle panel, int x0, int y, int m, char prompt) {
  con().selectWindow(panel);
  // The prompt takes the column left of the field, so it is drawn only when x0 leaves room for it.
  if (x0 > 1) {
    con().gotoXY(x0 - 1, y);
    con().clrEol();
    con().writeCut(x0 - 1, y, std::string(1, prompt));
  } else {
    con().gotoXY(x0, y);
    con().clrEol();
  }
  const std::string text = editLine(panel, x0, y, m);
  if (session().lastKey == code::CtrlC) return std::nullopt;
  const auto f = readFractionText(text);
  if (!f) {
    // Unreadable text is turned into a cancel, so a caller has one case to handle for both.
    session().lastKey = code::CtrlC;
    con().gotoXY(x0, y);
    con().clrEol();
  }
  return f;
}

void openPanels() {
  const bool colour = con().colourMode();
  const uint8_t titleAttr = colour ? 0x71 : 0x70;
  const uint8_t frameAttr = colour ? 0x17 : 0x07;
  Session& s = session();
  struct PanelSpec {
    orv::WindowHandle* handle;
    int x1, y1, x2, y2;
    std::string_view title;
  };
  // The panels fill the 80 by 25 screen. Inside the frames the info panel has one line and the
  // command panel five, which is the height of a menu column.
  const PanelSpec specs[] = {
      {&s.infoPanel, 1, 1, 80, 3, " Информация к размышлению "_cp},
      {&s.workPanel, 1, 4, 40, 18, " Здесь Ваша работа "_cp},
      {&s.computerPanel, 41, 4, 80, 18, " Здесь работа компьютера "_cp},
      {&s.commandPanel, 1, 19, 80, 25, " Приказы и ввод "_cp},
  };
  for (const PanelSpec& p : specs) {
    *p.handle = con().openWindow(p.x1, p.y1, p.x2, p.y2, p.title, titleAttr, frameAttr);
    clearPanel(*p.handle);
  }
  // The loop leaves the command panel selected, so the info panel is selected again for the
  // questions that follow.
  con().frameWindow(s.infoPanel, specs[0].title, titleAttr, frameAttr, orv::kDoubleFrame);
  con().selectWindow(s.infoPanel);
}

void drawMenu() {
  Session& s = session();
  con().selectWindow(s.commandPanel);
  con().setTextAttr(0x07);
  for (int i = 1; i <= kMenuEntries; ++i)
    con().writeCut(menuColumn(i), menuLine(i), kMenu[i - 1].label);
  con().setTextAttr(0x70);
  con().writeCut(menuColumn(s.menuCursor), menuLine(s.menuCursor), kMenu[s.menuCursor - 1].label);
  con().setTextAttr(0x07);
}

void drawStatus() {
  Session& s = session();
  const Tutor& t = s.t;
  con().selectWindow(s.infoPanel);
  con().setTextAttr(0x07);
  // A long notice covered the whole line last time, and the mode texts would leave parts of it
  // visible, so the line is cleared first.
  if (s.statusLineTaken) {
    con().gotoXY(1, 1);
    con().clrEol();
    s.statusLineTaken = false;
  }
  constexpr int kModeColumn = 45;
  // From column 45 the 78 inner columns leave 34 places. A longer notice is written from column 1,
  // and the return keeps the mode texts from covering it.
  if (s.notice.size() > static_cast<std::size_t>(con().windowWidth() - kModeColumn + 1)) {
    con().gotoXY(1, 1);
    con().clrEol();
    con().writeCut(1, 1, s.notice);
    s.notice.clear();
    s.statusLineTaken = true;
    return;
  }
  // Both texts have the same length, as have the three at column 45, so each covers the other
  // without clearing.
  con().writeCut(4, 1, t.withComputer == 1 ? "Вы с Компьютером "_cp : "Вы без Компьютера"_cp);
  con().writeCut(45, 1,
                 t.questionStage ? "Что делаем: Отвечаем на вопросы  "_cp
                                 : "Что делаем: Исключаем неизвестные"_cp);
  if (t.solved) con().writeCut(45, 1, "Что делаем: Система уже решена!  "_cp);
  if (!s.notice.empty()) {
    con().writeCut(kModeColumn, 1, s.notice);
    s.notice.clear();
  }
}

void showCredits() {
  Session& s = session();
  con().selectWindow(s.infoPanel);
  con().gotoXY(1, 1);
  con().clrEol();
  con().writeCut(1, 1,
                 "\"Система линейных уравнений\" - учебная программа. Velmora, кафедра алгебры"_cp);
  // A raw read takes both bytes of an extended key, so the key that closes the credits does not
  // also act in the main loop.
  readRawKey();
  con().selectWindow(s.infoPanel);
  con().gotoXY(1, 1);
  con().delLine();
}

namespace {

// Lines of the block of state `index` (and of its twin when shown).
int linesOf(const Tutor& t, int index, bool twinShown) {
  // The taller of the two blocks counts, so the student's and the computer's logs scroll equally;
  // 5 is the most a block may take.
  int n = blockLines(t.state(index), t.unknowns);
  if (twinShown) n = std::max(n, blockLines(t.state(t.state(index).twin), t.unknowns));
  return std::min(n, 5);
}

void drawLine(orv::WindowHandle panel, const SystemState& st, int r, const ColumnWidths& w, int y) {
  const Tutor& t = tutor();
  const int count = blockLines(st, t.unknowns);
  // The loop runs to the taller block's height, so the shorter one has no line here and its place
  // stays blank.
  if (r > count) return;
  writeAt(panel, 1, y, stateLine(st, r, w, t.unknowns, t.columns));
}

// The first 37 characters of the caption. A caption whose error mark lies
// beyond them (or was cut off its 40 characters) shows the mark in its last
// places, so that a wrong answer is always seen as wrong; the caption itself
// stays as it is.
std::string shownCaption(const SystemState& st) {
  constexpr size_t kShown = 37;
  constexpr std::string_view kMark = "F-error";
  std::string shown = st.caption.substr(0, kShown);
  if (!st.hasErrorMark() || shown.find(kMark) != std::string::npos) return shown;
  // The mark has 7 characters, so a 40-character caption keeps its first 30 and the mark fills
  // places 31 to 37.
  shown.resize(std::min(shown.size(), kShown - kMark.size()));
  return shown + std::string(kMark);
}

void drawCaption(orv::WindowHandle panel, const SystemState& st, int y) {
  writeAt(panel, 1, y, shownCaption(st));
}

void scrollBoth(bool down) {
  Session& s = session();
  // Both panels move even when the computer's log is not being drawn, so the blocks stay level if
  // it is switched on later.
  for (orv::WindowHandle p : {s.workPanel, s.computerPanel}) {
    con().selectWindow(p);
    con().setTextAttr(0x07);
    con().gotoXY(1, 1);
    if (down)
      con().insLine();
    else
      con().delLine();
  }
}

}  // namespace

void redrawLogs(bool afterRollBack) {
  Session& s = session();
  Tutor& t = s.t;
  SystemState& cur = t.cur();
  const bool twinShown = t.withComputer == 1;
  s.workWidths = computeColumnWidths(cur, shownRows(cur), t.columns);
  if (twinShown) {
    t.twinOf(t.current).twinShown = 'Y';
    const SystemState& tw = t.twinOf(t.current);
    s.computerWidths = computeColumnWidths(tw, shownRows(tw), t.columns);
  }
  // A state takes 7 lines: a blank, the caption, n rows and 5 - n blanks. With n = 3 that is 2
  // scrolls, 3 rows each after its own scroll, and 2 more scrolls. The roll-back below relies on
  // this fixed height.
  if (!afterRollBack) {
    const int n = linesOf(t, t.current, twinShown);
    scrollBoth(false);
    scrollBoth(false);
    drawCaption(s.workPanel, cur, kLogLines);
    if (twinShown) drawCaption(s.computerPanel, t.twinOf(t.current), kLogLines);
    for (int r = 1; r <= n; ++r) {
      scrollBoth(false);
      drawLine(s.workPanel, t.cur(), r, s.workWidths, kLogLines);
      if (twinShown) drawLine(s.computerPanel, t.twinOf(t.current), r, s.computerWidths, kLogLines);
    }
    for (int i = 0; i < 5 - n; ++i)
      scrollBoth(false);
    return;
  }
  // The current state is already the one returned to and is still on the screen; what has to
  // reappear at the top is the state before it.
  const int q = cur.prev;
  // Nothing stands above the first state, so blank lines take the place of a block.
  if (q < 0) {
    for (int i = 0; i < 7; ++i)
      scrollBoth(true);
    return;
  }
  // The state above is drawn with its own widths, so that its terms keep
  // their room.
  const SystemState& qs = t.state(q);
  const SystemState& qt = t.state(qs.twin);
  const ColumnWidths qw = computeColumnWidths(qs, shownRows(qs), t.columns);
  const ColumnWidths qtw = computeColumnWidths(qt, shownRows(qt), t.columns);
  const int n = linesOf(t, q, twinShown);
  for (int i = 0; i < 7 - n; ++i)
    scrollBoth(true);
  for (int r = n; r >= 1; --r) {
    drawLine(s.workPanel, qs, r, qw, 1);
    if (twinShown) drawLine(s.computerPanel, qt, r, qtw, 1);
    scrollBoth(true);
  }
  drawCaption(s.workPanel, qs, 1);
  if (twinShown) drawCaption(s.computerPanel, qt, 1);
}

// Starts at column 42 so that the answers typed at the left stay visible. The title and at most
// four rows fill the five inner lines of the panel.
void showDiagonal() {
  Session& s = session();
  const Tutor& t = s.t;
  const SystemState& d = t.state(t.diagonalState);
  const ColumnWidths w = computeColumnWidths(d, shownRows(d), t.columns);
  writeAt(s.commandPanel, 42, 1, "Диагональная матрица!"_cp);
  for (int r = 1; r <= shownRows(d) && r <= 4; ++r)
    writeAt(s.commandPanel, 42, r + 1, stateLine(d, r, w, t.unknowns, t.columns));
}

}  // namespace systutor
