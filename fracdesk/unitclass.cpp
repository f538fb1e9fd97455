#include "unitclass.h"

#include <limits>
#include <utility>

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
  const bool negative = (Num.Value < 0) != (Den.Value < 0);
  if (!Normalize()) {
    Num.Value = old.Num;
    Den.Value = old.Den;
  } else if (read && (Num.Value < 0) != negative && Num.Value != 0) {
    // The text's value has no canonical form in 32 bits: -2147483648/-1 is
    // 2^31, whose numerator would wrap to -2147483648.
    ErrorCode = kUnreadable;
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

// ---------------------------------------------------------------- result formulas

namespace {

// How each way of combining computes and writes its terms. The first term is
// bracketed or not; a later term is either appended as it is (it brings its
// own sign) or written as the sign and the bracketed term.
struct CombineRule {
  char sign;
  bool bracketFirst;
  bool bracketLater;
  void (TRac::*apply)(TRacPair);
};

// In the order of TCombine.
constexpr CombineRule kCombineRules[] = {
    {'+', false, false, &TRac::Add},
    {'-', false, true, &TRac::Sub},
    {'*', true, true, &TRac::Mul},
    {'/', true, true, &TRac::Divide},
};

TFormula Refusal(std::string message) {
  return {{}, std::move(message)};
}

}  // namespace

TFormula CombineNumbers(TCombine how, const std::vector<TRac>& numbers) {
  const CombineRule& rule = kCombineRules[static_cast<int>(how)];
  const std::string sign(1, rule.sign);
  if (numbers.size() < 2) {
    return Refusal("Ошибка!!!\nНедостаточно данных для выполнения операции \"" + sign +
                   "\"\nВведите и выделите хотя бы два числа");
  }
  TRac accumulator;
  std::string formula;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const TRacPair p = numbers[i].GetPair();
    const std::string text = numbers[i].ToText();
    if (i == 0) {
      accumulator.Assign(p);
      formula = rule.bracketFirst ? "(" + text + ")" : text;
    } else {
      (accumulator.*rule.apply)(p);
      formula += rule.bracketLater ? sign + "(" + text + ")" : text;
    }
    if (accumulator.ErrorCode == TRac::kRefused) {
      return Refusal("Ошибка!!!\nНеправильные данные для выполнения операции \"" + sign +
                     "\"\nВозможно деление на 0");
    }
    // The exact result does not fit in 32 bits as a fraction.
    if (accumulator.ErrorCode != TRac::kOk) return Refusal(TRac::kBadValue);
  }
  return {formula + "= " + accumulator.ToText(), {}};
}

std::string PowerText(int k) {
  if (k == 0) return {};
  if (k == 1) return "*x";
  return "*(x^" + std::to_string(k) + ")";
}

std::optional<THorner> HornerScheme(const std::vector<TRac>& coefficients, const TRac& c) {
  if (coefficients.empty()) return THorner{};
  std::vector<TRac> b(coefficients.size());
  b[0].Assign(coefficients[0].GetPair());
  for (size_t k = 1; k < b.size(); ++k) {
    // bk = ak + c*b(k-1): a scratch 1/1 times b(k-1) times c, added to bk's
    // 0/1, then ak added.
    TRac scratch;
    scratch.Assign({1, 1});
    scratch.Mul(b[k - 1].GetPair());
    if (scratch.ErrorCode == TRac::kOk) scratch.Mul(c.GetPair());
    if (scratch.ErrorCode == TRac::kOk) b[k].Add(scratch.GetPair());
    if (scratch.ErrorCode == TRac::kOk && b[k].ErrorCode == TRac::kOk)
      b[k].Add(coefficients[k].GetPair());
    // An intermediate value does not fit in 32 bits as a fraction.
    if (scratch.ErrorCode != TRac::kOk || b[k].ErrorCode != TRac::kOk) return std::nullopt;
  }
  THorner result;
  result.Remainder = b.back();
  b.pop_back();
  result.Quotient = std::move(b);
  return result;
}

TFormula HornerFormula(const std::vector<TRac>& coefficients, const TRac& c) {
  const std::optional<THorner> scheme = HornerScheme(coefficients, c);
  if (!scheme) return Refusal(TRac::kBadValue);
  const int n = static_cast<int>(coefficients.size());
  std::string text = "(";
  for (int j = 0; j < n; ++j)
    text += coefficients[static_cast<size_t>(j)].ToText() + PowerText(n - 1 - j);
  text += ")=(";
  const int m = static_cast<int>(scheme->Quotient.size());
  for (int l = 0; l < m; ++l)
    text += scheme->Quotient[static_cast<size_t>(l)].ToText() + PowerText(m - 1 - l);
  TRac minusC;
  minusC.Assign({wrapNeg(c.Num.Value), c.Den.Value});
  text += ")*(x" + minusC.ToText() + ")";
  if (scheme->Remainder.Num.Value != 0) text += scheme->Remainder.ToText();
  return {text, {}};
}

}  // namespace fracdesk
