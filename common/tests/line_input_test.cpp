/*
 * Runs lineInput and readNumber on scripted keys and checks the edited text, the key code that
 * ended the input, the sounds and the screen cells. start() has to come first: it builds a
 * headless console on the script and makes it the current one, which is how the functions under
 * test reach it. The buffer goes in with the starting text and comes back edited. Most tests are
 * tables whose cases each get a fresh console, so no cursor position or sound carries over.
 */
#include "common/line_input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/headless.h"

namespace orv {

// Declared outside the unnamed namespace, so that it links to the definition elsewhere and
// GoogleTest finds it when a comparison of fractions fails.
void PrintTo(const Fraction& f, std::ostream* os);  // in fraction_test.cpp

namespace {

// A console on a key script, made the current one for the test.
class LineInputTest : public ::testing::Test {
 protected:
  // May be called again within a test. The assignment to console_ destroys the previous console,
  // so the current one has to be set again right after it.
  void start(std::string_view script) {
    auto backend = std::make_unique<HeadlessBackend>(script);
    // Taken before the move, which leaves the unique_ptr empty. The console owns the backend, so
    // this pointer is good only until the next start().
    backend_ = backend.get();
    console_ = std::make_unique<Console>(std::move(backend));
    setCurrentConsole(console_.get());
  }
  void TearDown() override { setCurrentConsole(nullptr); }

  // Both end columns are included. Coordinates are those of the whole screen, not of the current
  // window.
  std::string screenText(int x1, int x2, int y) const {
    std::string s;
    for (int x = x1; x <= x2; ++x)
      s += static_cast<char>(console_->screen().at(x, y).ch);
    return s;
  }
  // Counts only the tone starts, so a beep of three events (tone on, pause, tone off) counts once.
  int beeps() const {
    const auto& ev = backend_->events();
    return static_cast<int>(std::count(ev.begin(), ev.end(), SoundEvent{SoundEvent::ToneOn, 70}));
  }

  HeadlessBackend* backend_ = nullptr;
  std::unique_ptr<Console> console_;
};

TEST_F(LineInputTest, EditingKeys) {
  struct Case {
    const char* start;
    int w;
    const char* script;
    const char* text;
    KeyCode end;
  };
  // Positions count from 1. With w 4, "abcd" puts a and b at positions 1 and 2; c would go to
  // position 3 = w - 1 and is refused, as is d. Typing c in front of "ab" is accepted at position
  // 1 and fills the field to its three characters.
  const Case cases[] = {
      {"0", 8, "5<Enter>", "50", key::Enter},  // typing inserts before the old text
      {"-3/4", 8, "<Del><Enter>", "3/4", key::Enter},
      {"0", 8, "<Del><Enter>", "0", key::Enter},  // the last character stays
      {"12", 8, "<Right><Del><Del><Enter>", "1", key::Enter},
      {"12", 8, "<Right><Right><Del><Enter>", "12", key::Enter},  // nothing under the cursor
      {"12", 8, "<Right><BS><Enter>", "2", key::Enter},
      {"12", 8, "<BS><Enter>", "12", key::Enter},
      {"12", 8, "<Ins><Enter>", " 12", key::Enter},
      {"12", 8, "<Right><Right>x<Enter>", "12x", key::Enter},
      {"12", 8, "<Left>", "12", key::Left},  // Left on the first character ends
      {"12", 8, "<Right><Left><Left>", "12", key::Left},
      {"12", 8, "<Right><Right><Right>", "12", key::Right},  // past length + 1 ends
      {"", 8, "<Right>", "", key::Right},
      {"", 8, "1/2<Home><Enter>", "1/2G", key::Enter},  // Home is the letter G
      // at most w - 1 characters, and none typed at position w - 1 or later
      {"", 4, "abcd<Enter>", "ab", key::Enter},
      {"ab", 4, "c<Enter>", "cab", key::Enter},
      {"abc", 4, "d<Ins><Enter>", "abc", key::Enter},
      {"a", 4, "<Right><Ins><Enter>", "a ", key::Enter},
      {"ab", 4, "<Right><Right><Ins><Enter>", "ab", key::Enter},
      {"", 1, "x<Enter>", "", key::Enter},
      {"", 0, "x<Enter>", "", key::Enter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "\"" << c.start << "\" w " << c.w << " keys " << c.script);
    start(c.script);
    std::string buffer = c.start;
    EXPECT_EQ(lineInput(buffer, 10, 3, c.w), c.end);
    EXPECT_EQ(buffer, c.text);
    // Shows that the expected key ended the input and not an earlier one: had the first Left of
    // "<Right><Left><Left>" ended it, one key would remain.
    EXPECT_EQ(backend_->keysLeft(), 0u);
  }
}

TEST_F(LineInputTest, EndingKeysAndTheCharactersThatShareTheirCodes) {
  struct Case {
    const char* script;
    KeyCode end;
  };
  // The returned code does not tell a key from a character with the same number: F1 and ';' both
  // end with 59, Up and 'H' both with 72.
  const Case cases[] =
      {
          {"<Enter>", 13}, {"<Esc>", 27},  {"<Ctrl-C>", 3}, {"<F1>", 59},   {"<F10>", 68},
          {"<Up>", 72},    {"<PgUp>", 73}, {"<Down>", 80},  {"<PgDn>", 81}, {";", 59},
          {"A", 65},       {"D", 68},      {"H", 72},       {"I", 73},      {"P", 80},
          {"Q", 81},       {"K", 75},  // K is Left, and the cursor is on the first character
      };
  for (const Case& c : cases) {
    start(c.script);
    std::string buffer = "7";
    EXPECT_EQ(lineInput(buffer, 1, 1, 8), c.end) << c.script;
    EXPECT_EQ(buffer, "7") << c.script;
  }
}

TEST_F(LineInputTest, LettersOfTheCursorKeysActAsThoseKeys) {
  struct Case {
    const char* script;
    const char* text;
  };
  // In "MR" the M moves the cursor onto the 2 and the R inserts a blank before it, which gives "1
  // 2".
  const Case cases[] = {
      {"MR<Enter>", "1 2"},     // Right, Ins
      {"MS<Enter>", "1"},       // Right, Del
      {"MK<BS><Enter>", "12"},  // Right, Left, Backspace on the first character
  };
  for (const Case& c : cases) {
    start(c.script);
    std::string buffer = "12";
    EXPECT_EQ(lineInput(buffer, 1, 1, 8), key::Enter) << c.script;
    EXPECT_EQ(buffer, c.text) << c.script;
  }
}

TEST_F(LineInputTest, ControlCodesBeep) {
  // The literal is split because a hex escape takes in every hex digit that follows: joined, \x1F
  // and 5 would be read as the single escape \x1F5. The five keys before the 5 beep and add
  // nothing to the text.
  start(
      "<Tab><Ctrl-A><End>\x1A\x1F"
      "5<Enter>");
  std::string buffer;
  EXPECT_EQ(lineInput(buffer, 1, 1, 8), key::Enter);
  EXPECT_EQ(buffer, "5");
  EXPECT_EQ(beeps(), 5);
  const std::vector<SoundEvent> beep = {
      {SoundEvent::ToneOn, 70}, {SoundEvent::Pause, 25}, {SoundEvent::ToneOff, 0}};
  // std::equal reads three events from the second range without checking its length, so a shorter
  // list has to stop the test here.
  ASSERT_GE(backend_->events().size(), 3u);
  EXPECT_TRUE(std::equal(beep.begin(), beep.end(), backend_->events().begin()));
}

TEST_F(LineInputTest, AProgramGivesItsOwnBeep) {
  start("<Tab>x<Ctrl-A><Enter>");
  std::string buffer;
  EXPECT_EQ(lineInput(buffer, 1, 1, 8, Beep{70, 1000}), key::Enter);
  EXPECT_EQ(buffer, "x");
  const std::vector<SoundEvent> beeps = {{SoundEvent::ToneOn, 70},  {SoundEvent::Pause, 1000},
                                         {SoundEvent::ToneOff, 0},  {SoundEvent::ToneOn, 70},
                                         {SoundEvent::Pause, 1000}, {SoundEvent::ToneOff, 0}};
  // Comparing the whole list also shows that the x between the two refused keys makes no sound.
  EXPECT_EQ(backend_->events(), beeps);
}

TEST_F(LineInputTest, FieldIsBlankedAfterTheTextAndTheCursorFollows) {
  start("<Right><Del><Enter>");
  console_->gotoXY(1, 3);
  // Fills the line with X, so that the blanks written by the field can be told from cells it left
  // alone.
  console_->write(std::string(40, 'X'));
  std::string buffer = "123";
  int cursorBeforeDel = 0;
  // Keys are numbered from 0, so key 1 is the Del: the hook sees the cursor after Right has moved
  // it from column 10 to 11.
  backend_->setBeforeKeyHook([&](std::size_t key) {
    if (key == 1) cursorBeforeDel = console_->whereX();
  });
  lineInput(buffer, 10, 3, 8);
  EXPECT_EQ(buffer, "13");
  // The text at column 10, blanks up to column 10 + 8 - 2 = 16, and the
  // rest of the line untouched.
  EXPECT_EQ(screenText(1, 20, 3), "XXXXXXXXX13     XXXX");
  EXPECT_EQ(cursorBeforeDel, 11);
  EXPECT_EQ(console_->whereX(), 11);  // still on the second character
}

TEST_F(LineInputTest, FieldIsPlacedInTheCurrentWindow) {
  start("<Enter>");
  // Field positions count from the window's corner: column 3 is screen column 21 + 3 - 1 = 23 and
  // row 2 is screen row 5 + 2 - 1 = 6.
  console_->window(21, 5, 60, 20);
  std::string buffer = "42";
  lineInput(buffer, 3, 2, 6);
  EXPECT_EQ(screenText(23, 24, 6), "42");
  EXPECT_EQ(console_->whereX(), 3);
  EXPECT_EQ(console_->whereY(), 2);
}

TEST_F(LineInputTest, ReadNumberParsesWhateverEndedTheInput) {
  struct Case {
    const char* start;
    const char* script;
    Fraction want;
    KeyCode end;
  };
  // The 5 goes in before the 0, so Esc still yields 50. 6/-4 comes back reduced with the sign on
  // top, as -3/2. The text "x7" is no number and counts as 0, like an empty one.
  const Case cases[] = {
      {"", "3/4<Enter>", {3, 4}, key::Enter},     {"0", "5<Esc>", {50, 1}, key::Esc},
      {"-3/4", "<Del><Down>", {3, 4}, key::Down}, {"", "6/-4<Right>", {-3, 2}, key::Right},
      {"7", "x<Enter>", {0, 1}, key::Enter},      {"", "<Enter>", {0, 1}, key::Enter},
  };
  for (const Case& c : cases) {
    start(c.script);
    std::string buffer = c.start;
    // No case expects 0, so a call that failed to store the ending key would show.
    KeyCode end = 0;
    EXPECT_EQ(readNumber(buffer, 1, 1, 9, &end), c.want) << c.script;
    EXPECT_EQ(end, c.end) << c.script;
  }
  start("12<Enter>");
  std::string buffer;
  EXPECT_EQ(readNumber(buffer, 1, 1, 9), (Fraction{12, 1}));
}

}  // namespace
}  // namespace orv
