/*
 * Feeds byte sequences to the key decoder and compares the keys that come out. A table drives one
 * parameterized test through decode(), which feeds the bytes, lets the escape delay run out if the
 * case asks for it, and drains the keys in order. The tests after the table look at what the
 * decoder keeps between bytes: whether it is inside a sequence, what clear() leaves behind, and
 * input that arrives in pieces.
 */
#include "platform/terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace orv {
namespace {

struct Case {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  std::string bytes;
  std::vector<PcKey> keys;
  bool thenTimeout = true;  // no further byte came within the escape delay
};

// Shown in test lists in place of the bytes of the case.
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

// The timeout is given only while something is pending, as Input does it. A lone ESC thus yields
// character 27 with thenTimeout set, and no key without it, since the decoder is still waiting for
// the rest.
std::vector<PcKey> decode(const std::string& bytes, bool thenTimeout) {
  KeyDecoder d;
  d.feed(bytes);
  if (thenTimeout && d.pending()) d.timeout();
  std::vector<PcKey> out;
  while (d.hasKey())
    out.push_back(d.popKey());
  return out;
}

PcKey ch(uint8_t c) {
  return PcKey{c, 0};
}
// A key without a character has 0 in the first field: cursor up is scan(72), that is {0, 72}.
PcKey scan(uint8_t s) {
  return PcKey{0, s};
}

// Both lists are compared as text so that a failure is readable: 'a' followed by cursor up becomes
// "(97,0)(0,72)", and no keys at all give an empty string.
std::string show(const std::vector<PcKey>& keys) {
  std::string s;
  for (const PcKey& k : keys)
    s += "(" + std::to_string(k.ch) + "," + std::to_string(k.scan) + ")";
  return s;
}

class TerminalKeyDecoder : public ::testing::TestWithParam<Case> {};

TEST_P(TerminalKeyDecoder, Decodes) {
  const Case& c = GetParam();
  EXPECT_EQ(show(decode(c.bytes, c.thenTimeout)), show(c.keys));
}

// Some byte strings are split in two because a hex escape takes every hex digit after it: "\xD0"
// and "a" in one literal would be read as a single escape. The final byte alone does not settle a
// key: "\x1B[1;5R" is expected to give scan 61, yet "\x1B[24;80R" gives nothing. ESC with O or [
// may also begin a longer sequence, so those Alt keys appear only through the timeout. The
// Cyrillic literals rely on the source being UTF-8.
const Case kCases[] = {
    // Characters.
    {"Ascii", "aZ1 ~", {ch('a'), ch('Z'), ch('1'), ch(' '), ch('~')}},
    {"CyrillicToCp866", "Жж", {ch(0x86), ch(0xA6)}},
    {"CyrillicLowerHalf", "рая", {ch(0xE0), ch(0xA0), ch(0xEF)}},
    {"YoAndNumeroSign", "Ёё№", {ch(0xF0), ch(0xF1), ch(0xFC)}},
    {"UnmappableIgnored", "a€b😀c", {ch('a'), ch('b'), ch('c')}},
    {"BrokenUtf8DroppedNextByteKept",
     "\xD0"
     "a",
     {ch('a')}},
    {"StrayContinuationIgnored",
     "\x80"
     "b",
     {ch('b')}},
    {"OverlongIgnored",
     "\xE0\x80\xAF"
     "x",
     {ch('x')}},
    {"HalfCharacterAtTimeoutDropped", "\xD0", {}},
    // Control keys.
    {"TabEnterCtrlC", "\t\r\n\x03", {ch(9), ch(13), ch(13), ch(3)}},
    {"BackspaceEitherWay", "\x7F\x08", {ch(8), ch(8)}},
    {"OtherControlCodesPassed", "\x01\x1A", {ch(1), ch(26)}},
    {"EscAloneAfterDelay", "\x1B", {ch(27)}},
    {"EscNotYetWithoutDelay", "\x1B", {}, false},
    {"EscTwice", "\x1B\x1B", {ch(27), ch(27)}},
    {"EscThenControl", "\x1B\r", {ch(27), ch(13)}},
    // Function keys in each terminal's dialect.
    {"XtermF1toF4", "\x1BOP\x1BOQ\x1BOR\x1BOS", {scan(59), scan(60), scan(61), scan(62)}},
    {"Vt220F1toF5",
     "\x1B[11~\x1B[12~\x1B[13~\x1B[14~\x1B[15~",
     {scan(59), scan(60), scan(61), scan(62), scan(63)}},
    {"F6toF10",
     "\x1B[17~\x1B[18~\x1B[19~\x1B[20~\x1B[21~",
     {scan(64), scan(65), scan(66), scan(67), scan(68)}},
    {"F11F12", "\x1B[23~\x1B[24~", {scan(133), scan(134)}},
    {"LinuxConsoleF1toF5",
     "\x1B[[A\x1B[[B\x1B[[C\x1B[[D\x1B[[E",
     {scan(59), scan(60), scan(61), scan(62), scan(63)}},
    {"XtermCsiF1WithModifier",
     "\x1B[1P\x1B[1;2Q\x1B[1;5R\x1B[S",
     {scan(59), scan(60), scan(61), scan(62)}},
    {"ModifiedFunctionKey", "\x1B[15;2~\x1BO5P", {scan(63), scan(59)}},
    // Cursor and editing keys.
    {"Arrows", "\x1B[A\x1B[B\x1B[C\x1B[D", {scan(72), scan(80), scan(77), scan(75)}},
    {"ArrowsApplicationMode", "\x1BOA\x1BOB\x1BOC\x1BOD", {scan(72), scan(80), scan(77), scan(75)}},
    {"ArrowsWithModifiers",
     "\x1B[1;5A\x1B[1;2B\x1B[1;3C\x1B[1;6D",
     {scan(72), scan(80), scan(77), scan(75)}},
    {"RxvtShiftArrows", "\x1B[a\x1BOd", {scan(72), scan(75)}},
    {"HomeEveryForm", "\x1B[1~\x1B[H\x1BOH\x1B[7~", {scan(71), scan(71), scan(71), scan(71)}},
    {"EndEveryForm", "\x1B[4~\x1B[F\x1BOF\x1B[8~", {scan(79), scan(79), scan(79), scan(79)}},
    {"PageInsDel", "\x1B[5~\x1B[6~\x1B[2~\x1B[3~", {scan(73), scan(81), scan(82), scan(83)}},
    {"EditingKeysWithModifiers",
     "\x1B[3;5~\x1B[5;2~\x1B[2^\x1B[3$",
     {scan(83), scan(73), scan(82), scan(83)}},
    {"ShiftTab", "\x1B[Z", {scan(15)}},
    {"KeypadApplicationMode", "\x1BOM\x1BOp\x1BOy\x1BOk", {ch(13), ch('0'), ch('9'), ch('+')}},
    // Alt with a letter or a digit.
    {"AltLettersEitherCase", "\x1Bq\x1BW\x1Bx\x1BM", {scan(16), scan(17), scan(45), scan(50)}},
    {"AltDigits",
     "\x1B"
     "1\x1B"
     "9\x1B"
     "0",
     {scan(120), scan(128), scan(129)}},
    {"AltMinusEquals", "\x1B-\x1B=", {scan(130), scan(131)}},
    {"AltCyrillicIsTheKeyUnderIt", "\x1Bч\x1BФ", {scan(45), scan(30)}},
    {"AltOAndAltBracketNeedTheDelay", "\x1BO", {scan(24)}},
    {"AltBracket", "\x1B[", {scan(26)}},
    {"EscThenPunctuation", "\x1B,", {ch(27), ch(',')}},
    // Sequences that are no keys are swallowed whole.
    {"UnknownCsiSwallowed", "\x1B[99~x\x1B[1;2;3;4zy", {ch('x'), ch('y')}},
    {"PrivateCsiSwallowed", "\x1B[<0;10;5M\x1B[?1;2c!", {ch('!')}},
    {"CursorReportIsNoF3", "\x1B[24;80R", {}},
    {"UnknownSs3Swallowed",
     "\x1BOz"
     "a",
     {ch('a')}},
    {"OverlongSequenceSwallowed", "\x1B[1111111111111111111111111111111~b", {ch('b')}},
    {"SequenceCutByEsc", "\x1B[1\x1B[A", {scan(72)}},
    {"SequenceCutByControl", "\x1B[1\r", {ch(13)}},
    {"HalfSequenceAtTimeoutDropped", "\x1B[1;5", {}},
    {"LinuxConsoleUnknownSwallowed", "\x1B[[Zq", {ch('q')}},
};

// Names each test after its case instead of a number, as in
// Sequences/TerminalKeyDecoder.Decodes/Arrows, so that one can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Sequences, TerminalKeyDecoder, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Input measures its escape delay only while pending() is true, so it must turn true with the ESC
// and false with the very byte that completes the key, here the 'A' of "\x1B[A".
TEST(TerminalKeyDecoderState, PendingOnlyInsideASequence) {
  KeyDecoder d;
  d.feed('a');
  EXPECT_FALSE(d.pending());
  d.feed(0x1B);
  EXPECT_TRUE(d.pending());
  d.feed('[');
  EXPECT_TRUE(d.pending());
  d.feed('A');
  EXPECT_FALSE(d.pending());
}

TEST(TerminalKeyDecoderState, ClearDropsKeysAndHalfSequences) {
  KeyDecoder d;
  // Leaves two finished keys and a half sequence, so both kinds of state have to go. If clear()
  // emptied only the keys, the "~" below would complete "\x1B[1~" and come out as Home, scan 71.
  d.feed("ab\x1B[1");
  d.clear();
  EXPECT_FALSE(d.hasKey());
  EXPECT_FALSE(d.pending());
  d.feed("~");  // the tail of the dropped sequence is a plain character now
  ASSERT_TRUE(d.hasKey());
  EXPECT_EQ(d.popKey(), (PcKey{'~', 0}));
}

// One read may end anywhere, so the state has to survive between bytes, both inside an escape
// sequence and inside a two-byte letter. D0 96 is U+0416, which is 0x86 in code page 866.
TEST(TerminalKeyDecoderState, BytesMayArriveOneByOne) {
  KeyDecoder d;
  for (char c : std::string("\x1B[1;5A"
                            "\xD0\x96")) {
    d.feed(static_cast<uint8_t>(c));
  }
  ASSERT_TRUE(d.hasKey());
  // The modifier 5 is dropped: the key equals a plain cursor up.
  EXPECT_EQ(d.popKey(), (PcKey{0, 72}));
  ASSERT_TRUE(d.hasKey());
  EXPECT_EQ(d.popKey(), (PcKey{0x86, 0}));
}

}  // namespace
}  // namespace orv
