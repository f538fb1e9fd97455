#include "platform/terminal/key_decoder.h"

#include <charconv>
#include <vector>

#include "platform/codepage.h"
#include "platform/scan_codes.h"

namespace orv {

namespace {

constexpr uint8_t kAltO = scan::altLetter('O');

constexpr uint8_t kEsc = 27;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;

// The longest parameter string kept; longer ones are read to their end and
// dropped.
constexpr size_t kMaxParams = 16;

bool isFinal(uint8_t b) {
  return b >= 0x40 && b <= 0x7E;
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
      return scan::Home;
    case 2:
      return scan::Ins;
    case 3:
      return scan::Del;
    case 4:
    case 8:
      return scan::End;
    case 5:
      return scan::PageUp;
    case 6:
      return scan::PageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return static_cast<uint8_t>(scan::F1 + (n - 11));
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return static_cast<uint8_t>(scan::F1 + 5 + (n - 17));
    case 23:
      return scan::F11;
    case 24:
      return scan::F12;
    default:
      return 0;
  }
}

// Arrows, Home and End share their final byte between CSI and SS3 forms.
uint8_t cursorKey(uint8_t final) {
  switch (final) {
    case 'A':
    case 'a':  // rxvt: with Shift or Ctrl
      return scan::Up;
    case 'B':
    case 'b':
      return scan::Down;
    case 'C':
    case 'c':
      return scan::Right;
    case 'D':
    case 'd':
      return scan::Left;
    case 'H':
      return scan::Home;
    case 'F':
      return scan::End;
    default:
      return 0;
  }
}

}  // namespace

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
        emitScan(static_cast<uint8_t>(scan::F1 + (byte - 'A')));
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
      if (params_.empty() && !overlong_) emitScan(scan::AltLeftBracket);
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
    emitScan(scan::CtrlAt);  // Ctrl-@ (Ctrl-Space), as the PC reports it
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
    if (uint8_t code = scan::altLetter(scan::latinUnderCyrillic(cp))) {
      emitScan(code);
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
  } else if (uint8_t code = scan::altLetter(static_cast<char>(byte))) {
    state_ = State::Ground;
    emitScan(code);
  } else if (uint8_t code = scan::altDigit(static_cast<char>(byte))) {
    state_ = State::Ground;
    emitScan(code);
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
      if (params.empty() || first == 1) emitScan(static_cast<uint8_t>(scan::F1 + (final - 'P')));
      return;
    case 'Z':
      emitScan(scan::ShiftTab);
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
    emitScan(static_cast<uint8_t>(scan::F1 + (final - 'P')));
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
