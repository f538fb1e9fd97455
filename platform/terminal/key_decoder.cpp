#include "platform/terminal/key_decoder.h"

#include <charconv>
#include <vector>

#include "platform/codepage.h"

namespace orv {

namespace {

// PC scan codes of the keys the decoder produces.
constexpr uint8_t kF1 = 59;
constexpr uint8_t kF11 = 133;
constexpr uint8_t kF12 = 134;
constexpr uint8_t kHome = 71;
constexpr uint8_t kUp = 72;
constexpr uint8_t kPageUp = 73;
constexpr uint8_t kLeft = 75;
constexpr uint8_t kRight = 77;
constexpr uint8_t kEnd = 79;
constexpr uint8_t kDown = 80;
constexpr uint8_t kPageDown = 81;
constexpr uint8_t kIns = 82;
constexpr uint8_t kDel = 83;
constexpr uint8_t kShiftTab = 15;
constexpr uint8_t kAltBracket = 26;  // Alt-[
constexpr uint8_t kAltO = 24;

constexpr uint8_t kEsc = 27;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;

// The longest parameter string kept; longer ones are read to their end and
// dropped.
constexpr size_t kMaxParams = 16;

bool isFinal(uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
}

// Alt with a digit: Alt-1 .. Alt-9 are 120..128, Alt-0 is 129; Alt-- 130, Alt-= 131.
uint8_t altDigitScan(uint8_t c) {
  if (c >= '1' && c <= '9') return static_cast<uint8_t>(120 + (c - '1'));
  if (c == '0') return 129;
  if (c == '-') return 130;
  if (c == '=') return 131;
  return 0;
}

// The Latin key under a Cyrillic letter of the Russian (ЙЦУКЕН) layout, so
// that Alt with a letter works whichever layout is active.
char latinUnderCyrillic(char32_t cp) {
  if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;  // А..Я -> а..я
  // а б в г д е ж з и й к л м н о п р с т у ф х ц ч ш щ ъ ы ь э ю я
  static constexpr char kKeys[] = "f,dult;pbqrkvyjghcnea[wxio]sm'.z";
  if (cp >= 0x430 && cp <= 0x44F) return kKeys[cp - 0x430];
  return 0;
}

// Numeric parameters of a sequence ("1;5" -> {1, 5}); empty fields are 0.
std::vector<int> numbers(const std::string& params) {
  std::vector<int> out;
  const char* p = params.data();
  const char* end = p + params.size();
  while (true) {
    int value = 0;
    auto [next, ec] = std::from_chars(p, end, value);
    if (ec != std::errc{}) value = 0;
    out.push_back(value);
    p = next;
    while (p < end && *p != ';')
      ++p;
    if (p == end) break;
    ++p;
  }
  return out;
}

// The key of a "CSI n ~" sequence (VT220, xterm, rxvt, linux console).
uint8_t tildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return kHome;
    case 2:
      return kIns;
    case 3:
      return kDel;
    case 4:
    case 8:
      return kEnd;
    case 5:
      return kPageUp;
    case 6:
      return kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<uint8_t>(kF1 + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<uint8_t>(kF1 + 5 + (n - 17));
    case 23:
      return kF11;
    case 24:
      return kF12;
    default:
      return 0;
  }
}

// Arrows, Home and End share their final byte between CSI and SS3 forms.
uint8_t cursorKey(uint8_t final) {
  switch (final) {
    case 'A':
    case 'a':  // rxvt: with Shift or Ctrl
      return kUp;
    case 'B':
    case 'b':
      return kDown;
    case 'C':
    case 'c':
      return kRight;
    case 'D':
    case 'd':
      return kLeft;
    case 'H':
      return kHome;
    case 'F':
      return kEnd;
    default:
      return 0;
  }
}

}  // namespace

uint8_t altLetterScan(char c) {
  // Scan codes of the letter keys, A to Z.
  static constexpr uint8_t kScan[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                        49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
  if (c >= 'a' && c <= 'z') return kScan[c - 'a'];
  if (c >= 'A' && c <= 'Z') return kScan[c - 'A'];
  return 0;
}

PcKey KeyDecoder::popKey() {
  PcKey k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::clear() {
  keys_.clear();
  state_ = State::Ground;
  params_.clear();
  utf8Left_ = 0;
}

void KeyDecoder::feed(uint8_t byte) {
  switch (state_) {
    case State::Ground:
      ground(byte);
      break;
    case State::Escape:
      escape(byte);
      break;
    case State::Csi:
      csi(byte);
      break;
    case State::Ss3:
      ss3(byte);
      break;
    case State::LinuxFn:
      state_ = State::Ground;
      if (byte >= 'A' && byte <= 'E') {
        emitScan(static_cast<uint8_t>(kF1 + (byte - 'A')));
      } else if (byte == 0x1B) {
        state_ = State::Escape;
      } else if (byte < 0x20) {
        ground(byte);
      }
      break;
    case State::Utf8:
      utf8(byte, false);
      break;
    case State::AltUtf8:
      utf8(byte, true);
      break;
  }
}

void KeyDecoder::timeout() {
  switch (state_) {
    case State::Escape:
      emit(kEsc);
      break;
    case State::Csi:
      if (params_.empty() && !overlong_) emitScan(kAltBracket);
      break;
    case State::Ss3:
      if (params_.empty() && !overlong_) emitScan(kAltO);
      break;
    default:
      break;  // a half sequence or character is dropped
  }
  state_ = State::Ground;
  params_.clear();
  utf8Left_ = 0;
}

void KeyDecoder::ground(uint8_t byte) {
  if (byte == 0x1B) {
    state_ = State::Escape;
  } else if (byte == 0x7F || byte == 0x08) {
    emit(kBackspace);
  } else if (byte == '\r' || byte == '\n') {
    emit(kEnter);
  } else if (byte == 0) {
    emitScan(3);  // Ctrl-@ (Ctrl-Space), as the PC reports it
  } else if (byte < 0x80) {
    emit(byte);  // printable ASCII and the other control codes (Tab 9, Ctrl-C 3, ...)
  } else {
    startUtf8(byte, false);
  }
}

void KeyDecoder::startUtf8(uint8_t lead, bool alt) {
  if (lead >= 0xC2 && lead <= 0xDF) {
    codepoint_ = lead & 0x1F;
    utf8Left_ = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    codepoint_ = lead & 0x0F;
    utf8Left_ = 2;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    codepoint_ = lead & 0x07;
    utf8Left_ = 3;
  } else {
    state_ = State::Ground;  // not a lead byte: ignored
    if (alt) emit(kEsc);
    return;
  }
  state_ = alt ? State::AltUtf8 : State::Utf8;
}

void KeyDecoder::utf8(uint8_t byte, bool alt) {
  if ((byte & 0xC0) != 0x80) {
    // The character broke off: drop it and read the byte afresh.
    state_ = State::Ground;
    if (alt) emit(kEsc);
    ground(byte);
    return;
  }
  codepoint_ = (codepoint_ << 6) | (byte & 0x3F);
  if (--utf8Left_ > 0) return;
  state_ = State::Ground;
  const char32_t cp = codepoint_;
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < 0x80 || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return;
  if (alt) {
    if (uint8_t scan = altLetterScan(latinUnderCyrillic(cp))) {
      emitScan(scan);
      return;
    }
    emit(kEsc);
  }
  uint8_t ch = 0;
  if (unicodeToCp866(cp, ch)) emit(ch);  // characters code page 866 lacks are ignored
}

void KeyDecoder::escape(uint8_t byte) {
  params_.clear();
  overlong_ = false;
  if (byte == '[') {
    state_ = State::Csi;
  } else if (byte == 'O') {
    state_ = State::Ss3;
  } else if (byte == 0x1B) {
    emit(kEsc);  // Esc pressed twice; the second may start a sequence
  } else if (uint8_t scan = altLetterScan(static_cast<char>(byte))) {
    state_ = State::Ground;
    emitScan(scan);
  } else if (uint8_t scan = altDigitScan(byte)) {
    state_ = State::Ground;
    emitScan(scan);
  } else if (byte >= 0x80) {
    startUtf8(byte, true);
  } else {
    // Esc followed at once by another key: both count.
    state_ = State::Ground;
    emit(kEsc);
    ground(byte);
  }
}

void KeyDecoder::csi(uint8_t byte) {
  if (params_.empty() && !overlong_ && byte == '[') {
    state_ = State::LinuxFn;  // linux console F1-F5: ESC [ [ A..E
    return;
  }
  if (byte == '$' && !params_.empty() && params_.back() >= '0' && params_.back() <= '9') {
    finishCsi(byte);  // rxvt Shift+key: ESC [ 2 $
    return;
  }
  if (byte >= 0x20 && byte <= 0x3F) {
    pushParam(byte);
    return;
  }
  if (isFinal(byte)) {
    finishCsi(byte);
    return;
  }
  abandonSequence(byte);
}

void KeyDecoder::ss3(uint8_t byte) {
  if ((byte >= '0' && byte <= '9') || byte == ';') {
    pushParam(byte);
    return;
  }
  if (isFinal(byte)) {
    finishSs3(byte);
    return;
  }
  abandonSequence(byte);
}

void KeyDecoder::pushParam(uint8_t byte) {
  if (params_.size() < kMaxParams) {
    params_.push_back(static_cast<char>(byte));
  } else {
    overlong_ = true;
  }
}

// Not part of a sequence: the sequence is dropped, the byte read afresh.
void KeyDecoder::abandonSequence(uint8_t byte) {
  state_ = State::Ground;
  params_.clear();
  ground(byte);
}

void KeyDecoder::finishCsi(uint8_t final) {
  state_ = State::Ground;
  const std::string params = std::move(params_);
  params_.clear();
  if (overlong_) return;
  // Private parameters (mouse reports, replies to queries) and anything
  // with intermediate bytes are not keys.
  for (char c : params) {
    if (!((c >= '0' && c <= '9') || c == ';')) return;
  }
  const std::vector<int> n = numbers(params);
  const int first = params.empty() ? 0 : n[0];
  if (uint8_t k = cursorKey(final)) {
    emitScan(k);  // modifiers (ESC [ 1 ; 5 A) do not change the key
    return;
  }
  switch (final) {
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      // xterm F1-F4 with modifiers: ESC [ 1 ; 2 P. Other parameters (a cursor
      // position report ends in R) are no keys.
      if (params.empty() || first == 1) emitScan(static_cast<uint8_t>(kF1 + (final - 'P')));
      return;
    case 'Z':
      emitScan(kShiftTab);
      return;
    case '~':
    case '^':
    case '$':
    case '@':
      if (uint8_t k = tildeKey(first)) emitScan(k);
      return;
    default:
      return;  // unknown: swallowed whole
  }
}

void KeyDecoder::finishSs3(uint8_t final) {
  state_ = State::Ground;
  params_.clear();
  if (overlong_) return;
  if (uint8_t k = cursorKey(final)) {
    emitScan(k);
    return;
  }
  if (final >= 'P' && final <= 'S') {
    emitScan(static_cast<uint8_t>(kF1 + (final - 'P')));
    return;
  }
  // The numeric keypad in application mode.
  if (final == 'M') {
    emit(kEnter);
  } else if (final >= 'p' && final <= 'y') {
    emit(static_cast<uint8_t>('0' + (final - 'p')));
  } else if (final >= 'j' && final <= 'o') {
    emit(static_cast<uint8_t>("*+,-./"[final - 'j']));
  } else if (final == 'X') {
    emit('=');
  }
}

}  // namespace orv
