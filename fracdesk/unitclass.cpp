#include "unitclass.h"

#include <limits>

namespace fracdesk {

uint32_t gcdOf(uint32_t x, uint32_t y) {
  while (y != 0) {
    uint32_t r = x % y;
    x = y;
    y = r;
  }
  return x;
}

bool readWhole(std::string_view text, int32_t& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i == text.size()) return false;
  // The magnitude may reach 2^31 (for -2147483648); stop counting above it.
  constexpr uint64_t kLimit = uint64_t{1} << 31;
  uint64_t m = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c < '0' || c > '9') return false;
    m = m * 10 + static_cast<uint64_t>(c - '0');
    if (m > kLimit) return false;
  }
  if (!negative && m == kLimit) return false;
  value = negative ? static_cast<int32_t>(0u - static_cast<uint32_t>(m)) : static_cast<int32_t>(m);
  return true;
}

int32_t Twhole::Gcd(int32_t a) const {
  return static_cast<int32_t>(gcdOf(magnitude(Value), magnitude(a)));
}

void Twhole::DivideBy(int32_t a) {
  if (a == 0) return;
  if (a == -1) {
    Value = wrapNeg(Value);
    return;
  }
  Value /= a;
}

bool TRac::Normalize() {
  if (Den.Value == 0) {
    ErrorCode = kUnreadable;
    return false;
  }
  if (Num.Value == 0) {
    Den.Value = 1;
    return true;
  }
  bool negative = (Num.Value < 0) != (Den.Value < 0);
  uint32_t n = magnitude(Num.Value);
  uint32_t d = magnitude(Den.Value);
  uint32_t g = gcdOf(n, d);
  n /= g;
  d /= g;
  if (d > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
    ErrorCode = kUnreadable;
    return false;
  }
  Den.Value = static_cast<int32_t>(d);
  Num.Value = static_cast<int32_t>(negative ? 0u - n : n);
  return true;
}

void TRac::Become(int32_t n, int32_t d) {
  TRacPair old = GetPair();
  Num.Value = n;
  Den.Value = d;
  if (Normalize()) {
    ErrorCode = kOk;
  } else {
    Num.Value = old.Num;
    Den.Value = old.Den;
    ErrorCode = kUnreadable;
  }
}

void TRac::Assign(TRacPair p) {
  if (p.Den == 0) {
    ErrorCode = kRefused;
    return;
  }
  Become(p.Num, p.Den);
}

void TRac::Add(TRacPair p) {
  if (p.Den == 0) {
    ErrorCode = kRefused;
    return;
  }
  Become(wrapAdd(wrapMul(p.Den, Num.Value), wrapMul(p.Num, Den.Value)), wrapMul(Den.Value, p.Den));
}

void TRac::Sub(TRacPair p) {
  if (p.Den == 0) {
    ErrorCode = kRefused;
    return;
  }
  Become(wrapSub(wrapMul(p.Den, Num.Value), wrapMul(p.Num, Den.Value)), wrapMul(Den.Value, p.Den));
}

void TRac::Mul(TRacPair p) {
  if (p.Den == 0) {
    ErrorCode = kRefused;
    return;
  }
  Become(wrapMul(Num.Value, p.Num), wrapMul(Den.Value, p.Den));
}

void TRac::Divide(TRacPair p) {
  if (p.Den == 0 || p.Num == 0) {
    ErrorCode = kRefused;
    return;
  }
  Become(wrapMul(Num.Value, p.Den), wrapMul(Den.Value, p.Num));
}

std::string TRac::ToText() const {
  std::string text = std::to_string(Num.Value);
  if (Num.Value >= 0) text.insert(text.begin(), '+');
  if (Den.Value != 1) {
    text += '/';
    text += std::to_string(Den.Value);
  }
  return text;
}

void TRac::ReadText(std::string_view s) {
  TRacPair old = GetPair();
  size_t slash = s.find('/');
  std::string_view numText = slash == std::string_view::npos ? s : s.substr(0, slash);
  std::string_view denText = slash == std::string_view::npos ? "1" : s.substr(slash + 1);
  int32_t v = 0;
  // The parts are stored as they are read; an unreadable part stops the read.
  bool read = readWhole(numText, v);
  if (read) {
    Num.Value = v;
    read = readWhole(denText, v);
    if (read) Den.Value = v;
  }
  if (!read) ErrorCode = kUnreadable;
  if (!Normalize()) {
    Num.Value = old.Num;
    Den.Value = old.Den;
  }
}

void TRac::FromText(std::string_view s) {
  ErrorCode = kOk;
  ReadText(s);
}

bool TRac::InputValue(TValueDialogs& dialogs) {
  ErrorCode = kOk;
  std::string answer = dialogs.InputBox(kInputCaption, kInputPrompt, ToText());
  ReadText(answer);
  if (ErrorCode != kOk) {
    ErrorCode = kUnreadable;
    dialogs.ErrorMessage(kBadValue);
    return false;
  }
  return true;
}

}  // namespace fracdesk
