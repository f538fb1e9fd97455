#include "unitclass.h"

#include <limits>
#include <utility>

namespace fracdesk {

// If x is smaller than y, the first turn just swaps them: 12, 18 becomes 18, 12, then 12, 6, then
// 6, 0. With y = 0 the result is x, so two zeros give 0, which must not be used as a divisor.
uint32_t gcdOf(uint32_t x, uint32_t y) {
  while (y != 0) {
    uint32_t r = x % y;
    x = y;
    y = r;
  }
  return x;
}

int32_t Twhole::Gcd(int32_t a) const {
  return static_cast<int32_t>(gcdOf(magnitude(Value), magnitude(a)));
}

void Twhole::DivideBy(int32_t a) {
  if (a == 0) return;
  // -2147483648 / -1 overflows in C++, so -1 has its own path.
  if (a == -1) {
    Value = wrapNeg(Value);
    return;
  }
  Value /= a;
}

// Reduces the stored pair in place and moves the sign to the numerator. When it returns false both
// parts are untouched, so the caller must restore a valid value; success does not reset ErrorCode.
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
  // A denominator of 2^31 can remain, as in 1/-2147483648, and has no positive int32_t form.
  if (d > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
    ErrorCode = kUnreadable;
    return false;
  }
  Den.Value = static_cast<int32_t>(d);
  Num.Value = static_cast<int32_t>(negative ? 0u - n : n);
  return true;
}

void TRac::Become(Wide n, Wide d) {
  // The exact value in lowest terms with a positive denominator; refused
  // when that does not fit in 32 bits. Products of 32-bit parts and their
  // sums fit in Wide.
  if (d < 0) {
    n = -n;
    d = -d;
  }
  Wide a = n < 0 ? -n : n;
  Wide b = d;
  while (b != 0) {
    const Wide r = a % b;
    a = b;
    b = r;
  }
  // The guard also avoids a division by zero, since 0 and 0 have the divisor 0.
  if (a > 1) {
    n /= a;
    d /= a;
  }
  if (n == 0) d = 1;
  constexpr Wide kMin = std::numeric_limits<int32_t>::min();
  constexpr Wide kMax = std::numeric_limits<int32_t>::max();
  // Tested after reduction and before any store, so large intermediate values do no harm and a
  // failure leaves the number unchanged.
  if (d == 0 || n < kMin || n > kMax || d > kMax) {
    ErrorCode = kUnreadable;
    return;
  }
  Num.Value = static_cast<int32_t>(n);
  Den.Value = static_cast<int32_t>(d);
  ErrorCode = kOk;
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
  // Widening before the multiplication matters: 65536 * 65536 would already overflow in 32 bits.
  Become(Wide{p.Den} * Num.Value + Wide{p.Num} * Den.Value, Wide{Den.Value} * p.Den);
}

void TRac::Sub(TRacPair p) {
  if (p.Den == 0) {
    ErrorCode = kRefused;
    return;
  }
  Become(Wide{p.Den} * Num.Value - Wide{p.Num} * Den.Value, Wide{Den.Value} * p.Den);
}

void TRac::Mul(TRacPair p) {
  if (p.Den == 0) {
    ErrorCode = kRefused;
    return;
  }
  Become(Wide{Num.Value} * p.Num, Wide{Den.Value} * p.Den);
}

void TRac::Divide(TRacPair p) {
  if (p.Den == 0 || p.Num == 0) {
    ErrorCode = kRefused;
    return;
  }
  // Multiplies by the reciprocal. A negative p.Num makes the denominator negative, which Become
  // corrects: 3/4 by -3/8 is 24/-12, so -2.
  Become(Wide{Num.Value} * p.Den, Wide{Den.Value} * p.Num);
}

// Adds x*y with a single reduction at the end, so the product alone need not fit. Three 32-bit
// factors are multiplied together, which needs more than 64 bits in Wide.
void TRac::AddProduct(TRacPair x, TRacPair y) {
  if (x.Den == 0 || y.Den == 0) {
    ErrorCode = kRefused;
    return;
  }
  const Wide productNum = Wide{x.Num} * y.Num;
  const Wide productDen = Wide{x.Den} * y.Den;
  Become(Wide{Num.Value} * productDen + productNum * Den.Value, productDen * Den.Value);
}

std::string TRac::ToText() const {
  std::string text = std::to_string(Num.Value);
  // A sign is written even for zero, so terms can be joined into a formula without a separator.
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
  bool read = parseInt32(numText, v);
  if (read) {
    Num.Value = v;
    read = parseInt32(denText, v);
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
  // The current value is proposed, so a box that returns it unchanged reads back the same number.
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
  // The enum value is the index, so the table and TCombine must keep the same order.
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
    // Tested inside the loop, so the first failing number decides the message.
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
    // bk = ak + c*b(k-1), exactly; a bk that does not fit in 32 bits as a
    // fraction ends the scheme.
    b[k].Assign(coefficients[k].GetPair());
    // b[k] already holds ak, so adding c*b(k-1) in one step completes it.
    if (b[k].ErrorCode == TRac::kOk) b[k].AddProduct(c.GetPair(), b[k - 1].GetPair());
    if (b[k].ErrorCode != TRac::kOk) return std::nullopt;
  }
  THorner result;
  // The last value is the remainder and must be taken before pop_back removes it; the others form
  // the quotient.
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
  // -c in 64 bits: for c = -2147483648 it is 2147483648, which no TRac holds.
  const int64_t minusNum = -int64_t{c.Num.Value};
  text += ")*(x" + std::string(minusNum >= 0 ? "+" : "") + std::to_string(minusNum);
  if (c.Den.Value != 1) text += "/" + std::to_string(c.Den.Value);
  text += ")";
  // The remainder brings its own sign, so it is appended directly, and a zero one is left out.
  if (scheme->Remainder.Num.Value != 0) text += scheme->Remainder.ToText();
  return {text, {}};
}

}  // namespace fracdesk
