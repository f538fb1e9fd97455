// The screens of the table calculator, run headless on key scripts: what
// they draw, where the cursor is, and the files they write and read.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "platform/testing/harness.h"
#include "tabcalc/program.h"
#include "tabcalc/tables.h"

namespace tabcalc {
namespace {

using namespace orv::literals;
using orv::testing::HeadlessRun;
using orv::testing::screenPicture;

// Runs the whole program on a key script. `prepare` gets the run's directory to put files in, and
// `beforeKey` sees the console before each key and once more at the end, so a snapshot taken there
// shows the effect of the keys before it.
HeadlessRun runTabcalc(std::string_view keys, std::function<void(const std::string&)> prepare = {},
                       std::function<void(orv::Console&, std::size_t)> beforeKey = {}) {
  orv::testing::RunOptions options;
  options.settings.fast = true;
  options.prepare = std::move(prepare);
  options.beforeKey = std::move(beforeKey);
  return orv::testing::run(tabcalcMain, keys, {}, options);
}

// Rows 2 and 3 inside the frame, joined by a line break. Trailing blanks are dropped from each
// row, so an empty second line leaves just the break at the end.
std::string infoLines(const orv::ScreenBuffer& s) {
  return screenPicture(s, 2, 2, 79, 3);
}
std::string dataCells(const orv::ScreenBuffer& s) {
  return screenPicture(s, 2, 6, 79, 15);
}
std::string templateCells(const orv::ScreenBuffer& s) {
  return screenPicture(s, 2, 18, 79, 23);
}

// The shown data cell drawn in red (0-based column and row of the view), or
// (-1, -1) when there is none.
CellPos redCell(const orv::ScreenBuffer& s) {
  // A shown cell is 10 columns wide and starts at x = 2, 12, ... 72, so looking at the first
  // character of each is enough: a red one at x = 42 is view column 4.
  for (int y = 6; y <= 15; ++y)
    for (int x = 2; x <= 79; x += 10)
      if (orv::testing::attrAt(s, x, y) == 0x04) return {(x - 2) / 10, y - 6};
  return {-1, -1};
}

// The image of a data file from the layout: values column by column, each
// little-endian; `value(col, row)` gives every cell.
std::string dataImage(const std::function<uint32_t(int, int)>& value) {
  // The column loop is the outer one because the file runs down each column. Values are unsigned
  // so that the shifts also work for negative numbers given by their bit pattern: 0xFFFFFFFB goes
  // out as FB FF FF FF and stands for -5.
  std::string image;
  for (int col = 1; col <= 40; ++col)
    for (int row = 1; row <= 40; ++row)
      for (int i = 0; i < 4; ++i)
        image += static_cast<char>((value(col, row) >> (8 * i)) & 0xFF);
  return image;
}
// Every cell holds col * 100 + row, so a picture shows which cells it holds.
const std::string kGrid = dataImage([](int col, int row) { return col * 100 + row; });

// The image of a template file from the layout: 13-byte entries column by
// column, each a length byte and then the characters.
struct Entry {
  // The length is kept apart from the characters so that a test can write a length byte that does
  // not match the text, such as 200 for 12 characters.
  int col, row, length;
  std::string chars;
};
std::string templateImage(const std::vector<Entry>& entries) {
  std::string image(468, '\0');
  for (const Entry& e : entries) {
    // Entries run down the columns too: B3 is entry 1 * 6 + 2 = 8 and starts at byte 104.
    const std::size_t at = static_cast<std::size_t>(((e.col - 1) * 6 + (e.row - 1)) * 13);
    image[at] = static_cast<char>(e.length);
    // As many bytes are replaced as are put in, so the image keeps its 468 bytes and the other
    // entries their places. More than 12 characters would run into the next entry.
    image.replace(at + 1, e.chars.size(), e.chars);
  }
  return image;
}

// Has the signature of a `prepare` function and can be passed to runTabcalc as it is. A script
// then loads the grid with F9 in the data editor.
void writeGrid(const std::string& dir) {
  orv::testing::writeFile(dir, "grid", kGrid);
}

// Both info lines of the data mode in the form infoLines returns them, for comparing in one step.
constexpr const char* kDataHelp =
    "F5,F6,F7-начать, закончить, исполнить макрокоманду  Ctrl+C-закончить работу\n"
    "F4-исполнить шаблон  F8-записать данные на диск   F9-считать данные с диска";
constexpr const char* kTemplateHelpLine =
    "    Ctrl+C-закончить работу   F8,F9-записать, считать шаблон с диска";

TEST(StartScreen, ThreeWindowsTheGuideAndTheTemplateEditor) {
  // With an empty script the run stops where the program first waits for a key, so this is the
  // untouched start screen.
  const HeadlessRun r = runTabcalc("");
  EXPECT_EQ(screenPicture(r.screen, 1, 1, 80, 25),
            "╔════════════════════════    Информационное окно      ═════════════════════════╗\n"
            "║    Ctrl+C-закончить работу   F8,F9-записать, считать шаблон с диска          ║\n"
            "║                                                                              ║\n"
            "╚══════════════════════════════════════════════════════════════════════════════╝\n"
            "╔════════════════════════    F2- Таблица данных       ═════════════════════════╗\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "║0         0         0         0         0         0         0         0       ║\n"
            "╚══════════════════════════════════════════════════════════════════════════════╝\n"
            "╔════════════════════════    F3- Таблица шаблонов     ═════════════════════════╗\n"
            "║            |            |            |            |            |            1║\n"
            "║            |            |            |            |            |            2║\n"
            "║            |            |            |            |            |            3║\n"
            "║            |            |            |            |            |            4║\n"
            "║            |            |            |            |            |            5║\n"
            "║            |            |            |            |            |            6║\n"
            "║     a            b            c            d            e            f       ║\n"
            "╚══════════════════════════════════════════════════════════════════════════════╝");
  struct Attr {
    const char* what;
    int x, y;
    uint8_t attr;
  };
  // The picture compares characters only, so the attributes are sampled here, one place for each
  // kind of element. The names appear in the failure message.
  for (const Attr& a : std::vector<Attr>{{"frame corner", 1, 1, 0x03},
                                         {"frame side", 1, 10, 0x03},
                                         {"info title", 30, 1, 0x71},
                                         {"data title", 30, 5, 0x71},
                                         {"template title", 30, 17, 0x71},
                                         {"help line", 6, 2, 0x02},
                                         {"current data cell", 2, 6, 0x04},
                                         {"other data cell", 12, 6, 0x0F},
                                         {"last data column", 72, 15, 0x0F},
                                         {"guide letter", 7, 24, 0x02},
                                         {"bar", 14, 18, 0x02},
                                         {"row number", 79, 23, 0x02},
                                         {"template cell", 2, 18, 0x07}})
    EXPECT_EQ(r.attrAt(a.x, a.y), a.attr) << a.what;
  // Template cells are 12 wide with a bar after each, so column A starts at x = 2, B at 15 and F
  // at 67, with the row number at 79.
  EXPECT_EQ(r.cursorX, 2);  // the template editor is on A1
  EXPECT_EQ(r.cursorY, 18);
}

TEST(ModeSwitch, F2AndF3SwitchTheEditorsAndTheHelpLines) {
  std::vector<std::string> info;
  std::vector<std::pair<int, int>> cursor;
  // Three keys give four snapshots: 0 before the "5", 1 before F2, 2 before F3 and 3 at the end.
  // Index 2 therefore shows the data mode and index 3 the template mode after the return.
  const HeadlessRun r = runTabcalc("5<F2><F3>", {}, [&](orv::Console& c, std::size_t) {
    info.push_back(infoLines(c.screen()));
    // whereX and whereY count from 1 within the current window, so the window's corner is added
    // and 1 taken off to get screen coordinates.
    cursor.push_back({c.state().left + c.whereX() - 1, c.state().top + c.whereY() - 1});
  });
  // An assertion rather than an expectation, because the checks below index into the snapshots.
  ASSERT_EQ(info.size(), 4u);  // before each of the three keys and at the end
  // Data mode after F2: both help lines, the cursor on data cell (1,1).
  EXPECT_EQ(info[2], kDataHelp);
  EXPECT_EQ(cursor[2], std::make_pair(2, 6));
  // Back in the template editor after F3: line 1 replaced, line 2 stays.
  EXPECT_EQ(info[3],
            std::string(kTemplateHelpLine) + "\n" +
                "F4-исполнить шаблон  F8-записать данные на диск   F9-считать данные с диска");
  EXPECT_EQ(cursor[3], std::make_pair(2, 18));
  // No Enter was typed after the "5": leaving the editor with F2 stores the cell being edited.
  EXPECT_EQ(screenPicture(r.screen, 2, 18, 13, 18), "5");
}

TEST(ModeSwitch, CtrlCEndsFromEitherEditorWithAClearedScreen) {
  // The scripts cover both editors, with and without an unfinished cell edit, and an editor
  // entered again after a switch.
  for (const char* keys :
       {"<Ctrl-C>", "a1<Ctrl-C>", "<F2><Ctrl-C>", "<F2>5<Ctrl-C>", "<F2><F3><Ctrl-C>"}) {
    const HeadlessRun r = runTabcalc(keys);
    // False here means that the program returned by itself and was not stopped by running out of
    // keys.
    EXPECT_FALSE(r.scriptEnded) << keys;
    EXPECT_EQ(r.exitCode, 0) << keys;
    EXPECT_EQ(r.keysLeft, 0u) << keys;
    // 25 empty rows joined by 24 line breaks.
    EXPECT_EQ(screenPicture(r.screen, 1, 1, 80, 25), std::string(24, '\n')) << keys;
    // A cleared screen must also have lost its colours, which the picture above cannot show.
    for (const orv::Cell& cell : r.screen.cells())
      ASSERT_EQ(cell.attr, 0x07) << keys;
    // The window left behind has to reach the screen's left and bottom edges again, not just cover
    // one of the three framed areas.
    EXPECT_EQ(r.state.left, 1);
    EXPECT_EQ(r.state.bottom, 25);
  }
}

TEST(ModeSwitch, RecordingShowsARedF5) {
  struct Case {
    const char* keys;
    uint8_t f5Attr;
  };
  // The mark has to last while moves are recorded and go with F6. After F3 the same places hold
  // the leading blanks of the template help line, so its ordinary attribute is expected there.
  for (const Case& c : std::vector<Case>{{"<F2>", 0x02},
                                         {"<F2><F5>", 0x04},
                                         {"<F2><F5><Down>", 0x04},
                                         {"<F2><F5><F6>", 0x02},
                                         {"<F2><F5><F3>", 0x02}}) {
    const HeadlessRun r = runTabcalc(c.keys);
    // Columns 2 and 3 hold the "F" and the "5". Column 4 is the comma after them and keeps its
    // colour in every case.
    EXPECT_EQ(r.attrAt(2, 2), c.f5Attr) << c.keys;
    EXPECT_EQ(r.attrAt(3, 2), c.f5Attr) << c.keys;
    EXPECT_EQ(r.attrAt(4, 2), 0x02) << c.keys;
  }
}

// The script goes from A1 to B1 and back, then Left from A1 to F6 for the "z". Enter leads round
// to A1, Up to A6 for the "q", PgDn round to A1 again and three times Down to A4. There Right
// stands at the end of the typed text, so it steps on to B4. The blanks before "b1" must stay in
// the stored text.
TEST(TemplateEditor, MovesRoundTheTable) {
  // Left ends a cell edit only on the first character; Enter, Up and Down
  // always do.
  const HeadlessRun r =
      runTabcalc("a1+1<Enter><Left><Left>z<Enter><Up>q<PgDn><Down*3>  b1<Right><F4>");
  EXPECT_EQ(templateCells(r.screen),
            "a1+1        |            |            |            |            |            1\n"
            "            |            |            |            |            |            2\n"
            "            |            |            |            |            |            3\n"
            "  b1        |            |            |            |            |            4\n"
            "            |            |            |            |            |            5\n"
            "q           |            |            |            |            |z           6");
  // F4 only leaves and re-enters the template editor: the cursor stays on B4.
  EXPECT_EQ(r.cursorX, 15);
  // Row 4 of the template is screen row 18 + 3.
  EXPECT_EQ(r.cursorY, 21);
}

TEST(TemplateEditor, ControlCodesBeepAt70HzForASecond) {
  const HeadlessRun r = runTabcalc("<Tab>");
  // The harness records sounds as events. The value is the frequency for the tone and milliseconds
  // for the pause, so the order shows that the tone lasts the whole second.
  EXPECT_EQ(r.sounds, (std::vector<orv::SoundEvent>{{orv::SoundEvent::ToneOn, 70},
                                                    {orv::SoundEvent::Pause, 1000},
                                                    {orv::SoundEvent::ToneOff, 0}}));
}

TEST(DataEditor, TakesOnlyWholeNumbers) {
  // Typing inserts before the old text: "3/4" makes "3/4101", "x" makes
  // "x201"; both are refused. "7" makes "7301", a number, and "-" with two
  // Del "-1".
  const HeadlessRun r =
      runTabcalc("<F2><F9>grid<Enter>3/4<Enter>x<Enter>7<Enter>-<Del*2><Enter>", writeGrid);
  // A refused edit still moves on, and the cell shows its old value again. Enter goes from 101 to
  // 201, 301 and 401 in turn, and 501 is the first cell not edited.
  EXPECT_EQ(screenPicture(r.screen, 2, 6, 79, 6),
            "101       201       7301      -1        501       601       701       801");
}

TEST(DataEditor, MovesAtTheEdgesAndTheViewFollows) {
  // Each case starts at (1,1) with the grid loaded. The red cell gives the place within the view
  // and the top left value gives the view itself; only both together fix the current cell.
  struct Case {
    const char* name;
    std::string keys;
    CellPos shown;        // the red cell in the view, 0-based
    const char* topLeft;  // the first shown value, col * 100 + row
  };
  const std::string toColumn40 = std::string(39 * 7, ' ');
  for (const Case& c : std::vector<Case>{
           {"LeftAtTheFirstCellStays", "<Left>", {0, 0}, "101"},
           {"UpAtRow1Stays", "<Up>", {0, 0}, "101"},
           // Right walks through the text "101" first.
           {"RightStaysInTheText", "<Right*3>", {0, 0}, "101"},
           {"RightPastTheTextSteps", "<Right*4>", {1, 0}, "101"},
           {"NinthColumnScrollsByOne", "<Enter*8>", {7, 0}, "201"},
           {"EleventhRowScrollsByOne", "<Down*10>", {0, 9}, "102"},
           {"Column40OfRow3", "<Down*2><Enter*39>", {7, 2}, "3301"},
           {"EnterAtColumn40GoesToTheNextRow", "<Down*2><Enter*40>", {0, 3}, "101"},
           {"LeftAtColumn1GoesToTheRowAbove", "<Down><Left>", {7, 0}, "3301"},
           {"TheLastCellStays", "<Down*39><Enter*40>", {7, 9}, "3331"},
           {"UpBackAboveTheView", "<Down*15><Up*10>", {0, 0}, "106"},
       }) {
    // For "<Down*39><Enter*40>" the rows scroll one at a time until row 31 is on top, 39 Enters
    // reach column 40 with column 33 at the left, and the last one stays. That gives 33 * 100 + 31
    // = 3331 with the red cell at (7, 9).
    const HeadlessRun r = runTabcalc("<F2><F9>grid<Enter>" + c.keys, writeGrid);
    EXPECT_EQ(redCell(r.screen), c.shown) << c.name;
    // After "<Down*15><Up*10>" the top row was 7 at row 16; it holds still until the cursor passes
    // above it and then follows to row 6, hence "106".
    EXPECT_EQ(screenPicture(r.screen, 2, 6, 11, 6), c.topLeft) << c.name;
  }
}

TEST(DataEditor, TheViewShowsEightColumnsByTenRows) {
  // Eight steps right lead to column 9 and ten down to row 11, so the view starts at column 2 and
  // row 2. Both directions scroll in one run, and the values show that columns and rows are not
  // exchanged.
  const HeadlessRun r = runTabcalc("<F2><F9>grid<Enter><Enter*8><Down*10>", writeGrid);
  EXPECT_EQ(dataCells(r.screen),
            "202       302       402       502       602       702       802       902\n"
            "203       303       403       503       603       703       803       903\n"
            "204       304       404       504       604       704       804       904\n"
            "205       305       405       505       605       705       805       905\n"
            "206       306       406       506       606       706       806       906\n"
            "207       307       407       507       607       707       807       907\n"
            "208       308       408       508       608       708       808       908\n"
            "209       309       409       509       609       709       809       909\n"
            "210       310       410       510       610       710       810       910\n"
            "211       311       411       511       611       711       811       911");
  // The current cell is the last one shown in both directions, the one holding 911.
  EXPECT_EQ(redCell(r.screen), (CellPos{7, 9}));
}

TEST(DataEditor, ALongValueInTheLastColumnLeavesNothingBehind) {
  const auto prepare = [](const std::string& dir) {
    orv::testing::writeFile(dir, "long",
                            dataImage([](int col, int) { return col == 8 ? 12345678 : 0; }));
    orv::testing::writeFile(dir, "short", dataImage([](int col, int) { return col == 8 ? 5 : 0; }));
  };
  const HeadlessRun r = runTabcalc("<F2><F9>long<Enter><Down><F9>short<Enter>", prepare);
  // Each row must be blanked behind the new digit; drawing the "5" alone would leave "52345678".
  EXPECT_EQ(screenPicture(r.screen, 72, 6, 79, 8), "5\n5\n5");
}

TEST(ApplyOnScreen, TemplateAtTheCurrentCell) {
  // a1+1 applied at (5,5) holding 7 writes 8 there.
  const HeadlessRun r = runTabcalc("a1+1<F2><Enter*4><Down*4>7<Del><F4>");
  EXPECT_EQ(screenPicture(r.screen, 2, 10, 79, 10),
            "0         0         0         0         8         0         0         0");
  // Applying the template does not move the cursor.
  EXPECT_EQ(redCell(r.screen), (CellPos{4, 4}));
}

TEST(Macro, RecordedMovesAndApplicationsReplayFromAnotherCell) {
  // Recorded at (1,1): Right, F4, Down, F4; replayed at (2,5), then from the
  // template editor at the cell the first replay left.
  const HeadlessRun r = runTabcalc("a1+1<F2><F5><Right*2><F4><Down><F4><F6><Down*3><F7><F3><F7>");
  EXPECT_EQ(dataCells(r.screen),
            "0         1         0         0         0         0         0         0\n"
            "0         1         0         0         0         0         0         0\n"
            "0         0         0         0         0         0         0         0\n"
            "0         0         0         0         0         0         0         0\n"
            "0         0         1         0         0         0         0         0\n"
            "0         0         1         1         0         0         0         0\n"
            "0         0         0         1         0         0         0         0\n"
            "0         0         0         0         0         0         0         0\n"
            "0         0         0         0         0         0         0         0\n"
            "0         0         0         0         0         0         0         0");
  // The second replay is started from the template editor, yet it moves the data cursor, which
  // ends at (4,7).
  EXPECT_EQ(redCell(r.screen), (CellPos{3, 6}));
}

TEST(Macro, F7WhileRecordingIsRecordedButNotReplayedAgain) {
  // The macro becomes Right, F7, F5: replaying it moves once.
  const HeadlessRun r = runTabcalc("<F2><F5><Right*2><F7><F6><F7>");
  // Two Rights lead to column 2, and each of the two F7 keys adds one step. That makes column 4,
  // index 3 in the view; a recorded F7 that replayed again would go further.
  EXPECT_EQ(redCell(r.screen), (CellPos{3, 0}));
}

TEST(Files, BothTablesSavedByteForByte) {
  std::vector<std::string> prompts;
  // Taken before each key, so a prompt with its whole name is seen in the snapshot before the
  // Enter that ends the name.
  const auto capture = [&](orv::Console& c, std::size_t) {
    prompts.push_back(infoLines(c.screen()));
  };
  const HeadlessRun r =
      runTabcalc("a1+1<Down>b1*ф<F8>tpl<Enter><F2>7<Del><Enter>-5<Del><F8>dat<Enter>", {}, capture);
  // Converted because the file holds code page 866, where the Cyrillic letter is one byte. The
  // entry's length is therefore 4, not the 5 bytes of the UTF-8 text.
  constexpr std::string_view kFormula = "b1*ф"_cp;
  // The text in A2 is no valid formula, and it must be saved just as typed. A2 is the second entry
  // of the file, so this also shows the order by columns.
  std::string tpl = templateImage({{1, 1, 4, "a1+1"}, {1, 2, 4, std::string(kFormula)}});
  EXPECT_EQ(r.file("tpl"), tpl);
  std::string dat = dataImage([](int col, int row) {
    if (row != 1) return 0u;
    // The -5 typed in column 2 is expected as its 32-bit pattern. F8 ends that cell edit, so the
    // value must be in the file without an Enter before it.
    return col == 1 ? 7u : col == 2 ? 0xFFFFFFFBu : 0u;
  });
  // The comparison covers all 6400 bytes, so the untouched cells have to be written as zeros too.
  EXPECT_EQ(r.file("dat"), dat);
  // The prompts, with the name typed at column 48.
  EXPECT_EQ(prompts[13], "Введите имя файла таблицы шаблонов для записи- tpl\n");
  // The last snapshot is the one at the end of the script, and the one before it precedes the
  // final Enter.
  EXPECT_EQ(prompts[prompts.size() - 2], "Введите  имя   файла   данных   для    записи- dat\n");
  // Then the help lines of the mode are back.
  EXPECT_EQ(prompts.back(), kDataHelp);
}

TEST(Files, BothTablesLoadedBack) {
  const auto prepare = [](const std::string& dir) {
    // The entries try the length byte: 200 must read as 12 and show the full text, and 2 must cut
    // "b1garbage" down to "b1". The latter is also the last entry of the record, at byte 455.
    orv::testing::writeFile(
        dir, "tpl",
        templateImage({{1, 1, 4, "a1+1"}, {2, 3, 200, "abcdefghijkl"}, {6, 6, 2, "b1garbage"}}));
    orv::testing::writeFile(
        dir, "dat", dataImage([](int col, int row) {
          // The two values lie off the diagonal, so an exchange of columns and rows would show: 42
          // is the second value in the file and belongs to row 2 of column 1.
          return col == 2 && row == 1 ? 0xFFFFFFFFu : col == 1 && row == 2 ? 42u : 0u;
        }));
  };
  std::vector<std::string> info;
  const HeadlessRun r =
      runTabcalc("<F9>tpl<Enter><F2><F9>dat<Enter>", prepare,
                 [&](orv::Console& c, std::size_t) { info.push_back(infoLines(c.screen())); });
  // F9 and the three letters are four keys, so index 4 is the prompt just before Enter.
  EXPECT_EQ(info[4], "Введите имя файла для чтения = tpl\n");
  EXPECT_EQ(templateCells(r.screen),
            "a1+1        |            |            |            |            |            1\n"
            "            |            |            |            |            |            2\n"
            "            |abcdefghijkl|            |            |            |            3\n"
            "            |            |            |            |            |            4\n"
            "            |            |            |            |            |            5\n"
            "            |            |            |            |            |b1          6");
  EXPECT_EQ(screenPicture(r.screen, 2, 6, 79, 7),
            "0         -1        0         0         0         0         0         0\n"
            "42        0         0         0         0         0         0         0");
  EXPECT_EQ(infoLines(r.screen), kDataHelp);
}

TEST(Files, WhatCannotBeLoadedLeavesTheTable) {
  const auto prepare = [](const std::string& dir) {
    writeGrid(dir);
    // One byte less than the record, the longest file that must still be refused.
    orv::testing::writeFile(dir, "short", kGrid.substr(0, 6399));
    std::filesystem::create_directory(std::filesystem::path(dir) / "folder");
    // Opening a pipe for reading normally waits until something opens it for writing, and nothing
    // does here. The loader has to turn it down without waiting, or the run would hang.
    ASSERT_EQ(::mkfifo((dir + "/pipe").c_str(), 0600), 0);
  };
  // /dev/zero never ends, so a loader that read up to the end of the file would not come back. The
  // last name is the empty one, a bare Enter at the prompt.
  for (const char* name : {"missing", "short", "folder", "pipe", "/dev/zero", ""}) {
    const HeadlessRun r =
        runTabcalc(std::string("<F2><F9>grid<Enter><F9>") + name + "<Enter>", prepare);
    // The grid is loaded first so that an untouched table differs from a cleared one: zeros here
    // would mean that the second load had written something.
    EXPECT_EQ(screenPicture(r.screen, 2, 6, 79, 6),
              "101       201       301       401       501       601       701       801")
        << name;
    // The help lines are back with no further key, so a failed load does not stop to show a
    // message.
    EXPECT_EQ(infoLines(r.screen), kDataHelp) << name;
  }
}

TEST(Files, ASaveThatFailsSaysSoAndKeepsEverything) {
  struct Case {
    const char* name;
    const char* message;
  };
  // The three names stand for a target that is a folder, a folder that does not exist and no name
  // at all. Each must give its own reason on the first info line.
  for (const Case& c : std::vector<Case>{
           {"folder", "Файл не записан: folder is a folder"},
           {"nowhere/dat", "Файл не записан: cannot write in nowhere: No such file or directory"},
           {"", "Файл не записан: имя не задано"}}) {
    std::vector<std::string> info;
    const HeadlessRun r = runTabcalc(
        std::string("<F2>7<Del><F8>") + c.name + "<Enter> ",
        [](const std::string& dir) {
          std::filesystem::create_directory(std::filesystem::path(dir) / "folder");
        },
        [&](orv::Console& con, std::size_t) { info.push_back(infoLines(con.screen())); });
    // Keeps the index size() - 2 below from going under zero.
    ASSERT_GE(info.size(), 2u);
    EXPECT_EQ(
        info[info.size() - 2],
        std::string(c.message) + "\nТаблица и прежний файл не изменены. Нажмите любую клавишу.")
        << c.name;
    EXPECT_EQ(info.back(), kDataHelp) << c.name;
    // The 7 typed before the save is still in the table.
    EXPECT_EQ(screenPicture(r.screen, 2, 6, 11, 6), "7") << c.name;
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(r.dir) / "folder")) << c.name;
    // The folder made by `prepare` must be the only entry, so a failed save may not leave a partly
    // written or temporary file either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(r.dir), {}), 1) << c.name;
  }
}

// A name ends at the first key that ends a line (a capital B among them), so
// "week2B" writes week2. A save over an existing file other than the one the
// table came from asks first, and so does one over a read-only file; the
// table's own file is written without a question.
TEST(Files, ReplacingAnotherOrAReadOnlyFileAsksFirst) {
  // Nine bytes, so a file that has been replaced can be told by its size of 6400.
  const std::string old = "someone's";
  struct Case {
    const char* name;
    std::string keys;
    std::vector<std::string> questions;  // the first info line of each, in order
    bool replaced;
  } cases[] = {
      {"declined", "<F2>7<Del><F8>week2Bn ", {"Такой файл уже есть: week2"}, false},
      {"agreed", "<F2>7<Del><F8>week2By", {"Такой файл уже есть: week2"}, true},
      {"its own file", "<F2><F9>week2<Enter><F8>week2<Enter>", {}, true},
      {"read-only, declined",
       "<F2>7<Del><F8>ro<Enter>yn ",
       {"Такой файл уже есть: ro", "Файл только для чтения: ro"},
       false},
      {"read-only, agreed",
       "<F2>7<Del><F8>ro<Enter>yy",
       {"Такой файл уже есть: ro", "Файл только для чтения: ro"},
       true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> asked;
    const HeadlessRun r = runTabcalc(
        c.keys,
        [&](const std::string& dir) {
          // The case that loads week2 first needs a file that decodes; the others start from the
          // short text.
          orv::testing::writeFile(dir, "week2",
                                  c.keys.find("<F9>") != std::string::npos ? kGrid : old);
          orv::testing::writeFile(dir, "ro", old);
          ::chmod((dir + "/ro").c_str(), 0444);
        },
        [&](orv::Console& con, std::size_t) {
          const std::string first = screenPicture(con.screen(), 2, 2, 79, 2);
          // The second info line marks a question. Several snapshots may fall on the same
          // question, so it is added only when its first line differs from the last one noted.
          if (screenPicture(con.screen(), 2, 3, 79, 3) == "Заменить его? ( Y / N )" &&
              (asked.empty() || asked.back() != first))
            asked.push_back(first);
        });
    EXPECT_EQ(asked, c.questions) << c.name;
    // The case's name selects the file to look at, so a new read-only case has to begin with
    // "read-only".
    const std::string file = std::string(c.name).starts_with("read-only") ? "ro" : "week2";
    const auto bytes = orv::testing::readFile(r.dir, file);
    // Stops this test when the file is gone, since the checks below use its contents.
    ASSERT_TRUE(bytes.has_value()) << c.name;
    EXPECT_EQ(bytes->size() == 6400, c.replaced) << c.name;
    if (!c.replaced) {
      // Refusing either question, even the second after agreeing to the first, must leave the old
      // bytes as they were.
      EXPECT_EQ(*bytes, old) << c.name;
    }
  }
}

}  // namespace
}  // namespace tabcalc
