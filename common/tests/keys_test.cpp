#include "common/keys.h"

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
KeyRead readFrom(std::vector<PcKey> keys) {
  Console console(std::make_unique<HeadlessBackend>(std::move(keys)));
  setCurrentConsole(&console);
  const KeyRead k = readKeyCode();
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
