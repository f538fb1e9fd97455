/*
 * Checks how a key script becomes key presses and how the headless backend plays them.
 * parseKeyScript turns text and <Named> keys into PcKey values or throws with a position; the
 * backend hands them out in order and throws ScriptEnded once a read, or too many idle polls,
 * finds nothing left. <Wait> marks type nothing but limit what a flush discards. The last test
 * goes through a whole console to see when the hook runs.
 */
#include "platform/headless.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/testing/harness.h"

namespace {

using orv::HeadlessBackend;
using orv::PcKey;

// A key that types a character carries its code and a zero scan code.
PcKey ch(uint8_t c) {
  return PcKey{c, 0};
}
// A key without a character has code 0 and is told apart by its scan code.
PcKey ext(uint8_t scan) {
  return PcKey{0, scan};
}

TEST(KeyScript, ParsesTextNamedKeysAndRepeats) {
  struct Case {
    const char* script;
    std::vector<PcKey> keys;
  };
  // Key names ignore case. Function keys count up from 59, so F5 is 63; Ctrl gives the letter's
  // place in the alphabet, so Ctrl-Z is 26; Alt codes follow the keyboard layout, not the
  // alphabet. A repeat of 0 types nothing, and a lone ">" needs no name, unlike "<".
  const std::vector<Case> cases = {
      {"", {}},
      {"1<Home>5/6<Enter><Esc>y",
       {ch('1'), ext(71), ch('5'), ch('/'), ch('6'), ch(13), ch(27), ch('y')}},
      {"<F1><F10><f5>", {ext(59), ext(68), ext(63)}},
      {"<Tab><BS><Space><lt>>", {ch(9), ch(8), ch(' '), ch('<'), ch('>')}},
      {"<Up><Down><Left><Right>", {ext(72), ext(80), ext(75), ext(77)}},
      {"<End><PgUp><PgDn><Ins><Del>", {ext(79), ext(73), ext(81), ext(82), ext(83)}},
      {"<Ctrl-C><ctrl-a><Ctrl-Z>", {ch(3), ch(1), ch(26)}},
      {"<Alt-A><Alt-P><alt-x><Alt-Q><Alt-M>", {ext(30), ext(25), ext(45), ext(16), ext(50)}},
      {"<Down*3>x<Enter*0>", {ext(80), ext(80), ext(80), ch('x')}},
      // Cyrillic in UTF-8 types its code page 866 bytes; ё is 0xF1.
      {"Аяпрё", {ch(0x80), ch(0xEF), ch(0xAF), ch(0xE0), ch(0xF1)}},
      {"<Wait>a<Wait>", {ch('a')}},
  };
  for (const Case& tc : cases) {
    EXPECT_EQ(orv::parseKeyScript(tc.script), tc.keys) << tc.script;
  }
}

// Each message says what is wrong and where, counted in characters, and
// never carries a control code of the script.
TEST(KeyScript, RejectsWhatItCannotTypeSayingWhere) {
  struct Case {
    const char* script;
    const char* message;
  };
  // Positions count characters, not bytes: each Ж takes two bytes, yet <Down*> after two of them
  // is at 3, not 5. The byte C3 opens a two-byte sequence that the script does not finish.
  const Case cases[] = {
      {"<F11>", "key script: unknown key <F11> at character 1"},
      {"<Enter", "key script: unclosed \"<\" at character 1"},
      {"a<Foo>b", "key script: unknown key <Foo> at character 2"},
      {"ЖЖ<Down*>", "key script: bad repeat count in <Down*> at character 3"},
      {"<Down*x>", "key script: bad repeat count in <Down*x> at character 1"},
      {"<Alt-1>", "key script: unknown key <Alt-1> at character 1"},
      {"1€", "key script: no code page 866 key for U+20AC at character 2"},
      {"ab\xC3", "key script: a byte that is not UTF-8 at character 3"},
      {"<\x1b[2J>", "key script: unknown key <\\x1B[2J> at character 1"},
  };
  for (const Case& c : cases) {
    try {
      orv::parseKeyScript(c.script);
      ADD_FAILURE() << c.script << " was taken";
    } catch (const std::invalid_argument& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(HeadlessBackend, ReadsInOrderThenEndsTheScript) {
  HeadlessBackend keys("ab");
  EXPECT_TRUE(keys.keyWaiting());
  EXPECT_EQ(keys.readKey(), ch('a'));
  EXPECT_EQ(keys.readKey(), ch('b'));
  EXPECT_EQ(keys.keysRead(), 2u);
  EXPECT_FALSE(keys.keyWaiting());
  // No one can type the missing key, so the read throws instead of waiting.
  EXPECT_THROW(keys.readKey(), orv::ScriptEnded);
}

TEST(HeadlessBackend, EndlessPollingOfAnEmptyScriptEnds) {
  HeadlessBackend keys("");
  // Exactly kMaxIdlePolls empty polls are answered with false and the next one throws, which ends
  // a program that loops on keyWaiting.
  for (int i = 0; i < HeadlessBackend::kMaxIdlePolls; ++i)
    ASSERT_FALSE(keys.keyWaiting());
  EXPECT_THROW(keys.keyWaiting(), orv::ScriptEnded);
}

TEST(HeadlessBackend, AKeyResetsTheIdleCount) {
  HeadlessBackend keys("");
  for (int i = 0; i < HeadlessBackend::kMaxIdlePolls; ++i)
    keys.keyWaiting();
  // One more empty poll would throw here. Had the count not started again with this key, the loop
  // below would throw at its first poll.
  keys.addKeys("x");
  EXPECT_TRUE(keys.keyWaiting());
  keys.readKey();
  for (int i = 0; i < HeadlessBackend::kMaxIdlePolls; ++i)
    ASSERT_FALSE(keys.keyWaiting());
}

TEST(HeadlessBackend, FlushDropsTheRestOfTheCurrentBurst) {
  struct Case {
    const char* script;
    int readBeforeFlush;
    std::vector<PcKey> afterFlush;
  };
  // A flush drops keys up to the next mark, or to the end if there is none. In the last row
  // nothing is read first, so only a goes, and the mark between b and c does not stop them from
  // being read.
  const std::vector<Case> cases = {
      {"abc", 1, {}},                              // no marks: all typed ahead
      {"a<Wait>bc", 1, {ch('b'), ch('c')}},        // the user waits after a
      {"axy<Wait>z", 1, {ch('z')}},                // x and y were typed ahead
      {"a<Wait>b<Wait>c", 0, {ch('b'), ch('c')}},  // one mark per flush
  };
  for (const Case& tc : cases) {
    HeadlessBackend keys(tc.script);
    for (int i = 0; i < tc.readBeforeFlush; ++i)
      keys.readKey();
    keys.flushKeys();
    std::vector<PcKey> rest;
    while (keys.keyWaiting())
      rest.push_back(keys.readKey());
    EXPECT_EQ(rest, tc.afterFlush) << tc.script;
  }
}

TEST(HeadlessBackend, HookSeesEveryKeyReadAndTheEnd) {
  orv::testing::HeadlessConsole hc("ab");
  std::vector<std::pair<std::size_t, uint8_t>> seen;  // key number, cell (1,1)
  // The hook runs before the key is taken, with the number of keys already read, so it catches the
  // screen the user would be answering. It also runs for the read that finds the script spent,
  // hence the third entry, {2, '2'}.
  hc.backend().setBeforeKeyHook(
      [&](std::size_t index) { seen.emplace_back(index, hc.screen().at(1, 1).ch); });
  hc.console().write("1");
  hc.console().readKey();
  hc.console().gotoXY(1, 1);
  hc.console().write("2");
  hc.console().readKey();
  EXPECT_THROW(hc.console().readKey(), orv::ScriptEnded);
  const std::vector<std::pair<std::size_t, uint8_t>> expected = {{0, '1'}, {1, '2'}, {2, '2'}};
  EXPECT_EQ(seen, expected);
}

}  // namespace
