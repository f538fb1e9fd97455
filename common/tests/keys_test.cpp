#include "common/keys.h"

#include "common/cp866.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"

namespace orv {

void PrintTo(const KeyRead& k, std::ostream* os) {
  *os << int{k.code} << (k.extended ? " (extended)" : "");
}

namespace {

// Reads one key through the key reader from the given PC keys.
KeyRead readFrom(std::vector<PcKey> keys, const ScanCodeSet& passed = key::kDefaultPassed,
                 LetterCase letters = LetterCase::AsTyped) {
  Console console(std::make_unique<HeadlessBackend>(std::move(keys)));
  setCurrentConsole(&console);
  const KeyRead k = readKeyCode(passed, letters);
  setCurrentConsole(nullptr);
  return k;
}

TEST(KeysTest, CharactersGiveTheirCodes) {
  struct Case {
    const char* script;
    KeyRead want;
  };
  const Case cases[] = {
      {"a", {'a', false}},      {"Ч", {0x97, false}},     {";", {59, false}},
      {"H", {72, false}},       {"<Enter>", {13, false}}, {"<Esc>", {27, false}},
      {"<Tab>", {9, false}},    {"<BS>", {8, false}},     {"<Ctrl-C>", {3, false}},
      {"<Space>", {32, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(readFrom(parseKeyScript(c.script)), c.want) << c.script;
}

TEST(KeysTest, ExtendedKeysGiveTheirScanCodeOrZero) {
  struct Case {
    uint8_t scan;
    KeyCode want;
  };
  const Case cases[] = {
      {59, key::F1},
      {60, key::F2},
      {67, key::F9},
      {68, key::F10},
      {71, key::Home},
      {72, key::Up},
      {73, key::PageUp},
      {75, key::Left},
      {77, key::Right},
      {80, key::Down},
      {81, key::PageDown},
      {82, key::Ins},
      {83, key::Del},
      {3, 3},
      {8, 8},
      {9, 9},
      {13, 13},
      // everything else is 0: End, Alt-X, Shift-F1, F11, Alt-Q, codes near the passed ones
      {79, 0},
      {45, 0},
      {84, 0},
      {133, 0},
      {16, 0},
      {1, 0},
      {58, 0},
      {69, 0},
      {70, 0},
      {74, 0},
      {76, 0},
      {78, 0},
      {0, 0},
      {255, 0},
  };
  for (const Case& c : cases) {
    const KeyRead k = readFrom({PcKey{0, c.scan}});
    EXPECT_EQ(k.code, c.want) << "scan " << int{c.scan};
    EXPECT_TRUE(k.extended) << "scan " << int{c.scan};
  }
}

TEST(KeysTest, ScriptNamesReachTheReaderAsExtendedKeys) {
  EXPECT_EQ(readFrom(parseKeyScript("<F7>")), (KeyRead{65, true}));
  EXPECT_EQ(readFrom(parseKeyScript("<End>")), (KeyRead{0, true}));
  EXPECT_EQ(readFrom(parseKeyScript("<Alt-X>")), (KeyRead{0, true}));
}

// A program with its own keys: Ctrl-C, Backspace, Enter, Alt-T, Alt-P,
// Alt-D, F1-F9, Up, PageUp, Left, Right, Down, PageDown and Del pass; every
// other extended key is 0.
TEST(KeysTest, AProgramNamesTheScanCodesItPasses) {
  constexpr ScanCodeSet kTutorKeys =
      ScanCodeSet{3, 8, 13, scan::altLetter('T'), scan::altLetter('P'), scan::altLetter('D')} |
      ScanCodeSet::range(key::F1, key::F9) | ScanCodeSet{72, 73, 75, 77, 80, 81, 83};
  const ScanCodeSet passed{3,  8,  13, 20, 25, 32, 59, 60, 61, 62, 63,
                           64, 65, 66, 67, 72, 73, 75, 77, 80, 81, 83};
  EXPECT_EQ(kTutorKeys, passed);
  for (int scan = 0; scan < 256; ++scan) {
    const KeyRead k = readFrom({PcKey{0, static_cast<uint8_t>(scan)}}, kTutorKeys);
    EXPECT_EQ(k, (KeyRead{passed.contains(static_cast<uint8_t>(scan)) ? static_cast<KeyCode>(scan)
                                                                      : KeyCode{0},
                          true}))
        << "scan " << scan;
  }
  // The default passes Tab, Home and F10, which this set does not.
  EXPECT_EQ(readFrom({PcKey{0, 9}}, kTutorKeys).code, 0);
  EXPECT_EQ(readFrom({PcKey{0, 71}}, kTutorKeys).code, 0);
  EXPECT_EQ(readFrom({PcKey{0, 68}}, kTutorKeys).code, 0);
  EXPECT_EQ(readFrom({PcKey{0, 20}}).code, 0);  // and the default does not pass Alt-T
}

TEST(KeysTest, LatinLettersMayComeUpperCased) {
  struct Case {
    const char* script;
    KeyCode asTyped;
    KeyCode upper;
  };
  // Cyrillic letters stay as typed.
  const Case cases[] = {
      {"a", 'a', 'A'}, {"z", 'z', 'Z'}, {"y", 'y', 'Y'}, {"Y", 'Y', 'Y'},   {"1", '1', '1'},
      {"{", '{', '{'}, {"`", '`', '`'}, {"@", '@', '@'}, {"ч", 0xE7, 0xE7}, {"Ч", 0x97, 0x97},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readFrom(parseKeyScript(c.script)), (KeyRead{c.asTyped, false})) << c.script;
    EXPECT_EQ(readFrom(parseKeyScript(c.script), key::kDefaultPassed, LetterCase::Upper),
              (KeyRead{c.upper, false}))
        << c.script;
  }
  // Upper-casing touches characters only: Alt-A stays an extended key.
  EXPECT_EQ(readFrom(parseKeyScript("<Alt-A>"), ScanCodeSet{30}, LetterCase::Upper),
            (KeyRead{30, true}));
}

TEST(KeysTest, CyrillicLettersGiveTheLatinLetterOnTheirKey) {
  struct Case {
    const char* typed;  // UTF-8
    KeyCode command;
  } cases[] = {
      {"с", 'c'},
      {"С", 'C'},
      {"н", 'y'},
      {"Н", 'Y'},
      {"т", 'n'},
      {"Т", 'N'},
      {"ф", 'a'},
      {"Ф", 'A'},
      {"й", 'q'},
      {"Й", 'Q'},
      {"я", 'z'},
      {"ь", 'm'},
      // Keys without a Latin letter, and everything else, stay as they are.
      {"б", 0xA1},
      {"ж", 0xA6},
      {"ё", 0xF1},
      {"x", 'x'},
      {"Y", 'Y'},
      {";", ';'},
  };
  for (const Case& c : cases) {
    const std::string cp866 = orv::toCp866(c.typed);
    ASSERT_EQ(cp866.size(), 1u) << c.typed;
    EXPECT_EQ(orv::latinLetterOnKey(static_cast<KeyCode>(cp866[0])), c.command) << c.typed;
  }
}

TEST(KeysTest, OnlyFunctionKeysComeFromTheFunctionKeys) {
  EXPECT_TRUE(fromFunctionKey(KeyRead{key::F7, true}));
  EXPECT_TRUE(fromFunctionKey(KeyRead{key::F1, true}));
  EXPECT_FALSE(fromFunctionKey(KeyRead{'A', false}));  // the letter of F7's code
  EXPECT_FALSE(fromFunctionKey(KeyRead{'C', false}));  // the letter of F9's code
  EXPECT_FALSE(fromFunctionKey(KeyRead{key::Home, true}));
  EXPECT_FALSE(fromFunctionKey(KeyRead{0, true}));
}

}  // namespace
}  // namespace orv
