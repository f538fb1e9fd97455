// fracdesk's number class: texts read as numbers, and the four operations,
// the list combinations and Horner's scheme on numbers from the fuzzer's
// bytes, against exact 128-bit arithmetic. A number is always in canonical
// form; an operation that succeeds gives the exact result, and one whose
// exact reduced result fits in 32 bits succeeds; a number's text reads back
// as the same number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "unitclass.h"

namespace fuzz {

namespace {

using fracdesk::TRac;
using fracdesk::TRacPair;

// An exact rational in lowest terms, positive denominator; nothing once a
// part grows past 2^62, where products could leave 128 bits.
struct Q {
  i128 num = 0;
  i128 den = 1;
};
std::optional<Q> make(i128 n, i128 d) {
  if (d == 0) return std::nullopt;
  if (d < 0) n = -n, d = -d;
  const i128 g = n == 0 ? d : gcd128(n, d);
  n /= g;
  d /= g;
  constexpr i128 kLimit = i128{1} << 62;
  if (abs128(n) > kLimit || d > kLimit) return std::nullopt;
  return Q{n, d};
}
bool fits(const Q& q) {
  return q.num >= INT32_MIN && q.num <= INT32_MAX && q.den <= INT32_MAX;
}
bool is(const TRac& x, const Q& q) {
  return x.Num.Value == q.num && x.Den.Value == q.den;
}
Q valueOf(const TRac& x) {
  return {x.Num.Value, x.Den.Value};
}
std::string show(const TRac& x) {
  return std::to_string(x.Num.Value) + "/" + std::to_string(x.Den.Value);
}
bool canonical(const TRac& x) {
  const auto q = make(x.Num.Value, x.Den.Value);
  return q && is(x, *q);
}

std::optional<Q> combine(int how, const Q& a, const Q& b) {
  switch (how) {
    case 0:
      return make(a.num * b.den + b.num * a.den, a.den * b.den);
    case 1:
      return make(a.num * b.den - b.num * a.den, a.den * b.den);
    case 2:
      return make(a.num * b.num, a.den * b.den);
    default:
      return make(a.num * b.den, a.den * b.num);
  }
}

void checkOperation(int how, const TRac& x, TRacPair p) {
  using Op = void (TRac::*)(TRacPair);
  static constexpr Op kOps[] = {&TRac::Add, &TRac::Sub, &TRac::Mul, &TRac::Divide};
  static constexpr const char* kNames[] = {"Add", "Sub", "Mul", "Divide"};
  TRac r = x;
  (r.*kOps[how])(p);
  const std::string detail = show(x) + " and " + std::to_string(p.Num) + "/" +
                             std::to_string(p.Den) + " gave " + show(r) + " code " +
                             std::to_string(r.ErrorCode);
  fuzzRequire(canonical(r), kNames[how], "canonical: " + detail);
  if (p.Den == 0 || (how == 3 && p.Num == 0)) {
    fuzzRequire(r.ErrorCode == TRac::kRefused && is(r, valueOf(x)), kNames[how],
                "refused: " + detail);
    return;
  }
  const auto exact = combine(how, valueOf(x), Q{p.Num, p.Den});
  if (r.ErrorCode == TRac::kOk) {
    fuzzRequire(exact && is(r, *exact), kNames[how], "exact result: " + detail);
  } else {
    fuzzRequire(is(r, valueOf(x)), kNames[how], "a failed operation keeps the value: " + detail);
    fuzzRequire(!exact || !fits(*exact), kNames[how],
                "a result that fits is not refused: " + detail);
  }
}

TRac fromBytes(Bytes& in) {
  TRac x;
  x.Assign({in.i32(), in.i32()});
  return x;
}

}  // namespace

int fracdesk_number(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const uint8_t mode = in.u8();
  if (mode % 2 == 0) {
    // A text as the input box gives it.
    TRac x;
    x.FromText(in.take(40));
    fuzzRequire(canonical(x), "a number read from a text is canonical", show(x));
    TRac y;
    y.FromText(x.ToText());
    fuzzRequire(y.ErrorCode == TRac::kOk && is(y, valueOf(x)), "a number's text reads back",
                x.ToText());
    return 0;
  }
  const TRac x = fromBytes(in);
  fuzzRequire(canonical(x), "an assigned number is canonical", show(x));
  const TRacPair p{in.i32(), in.i32()};
  for (int how = 0; how < 4; ++how)
    checkOperation(how, x, p);

  // The list buttons and Horner's scheme on a few numbers.
  std::vector<TRac> list{x};
  for (int count = in.u8() % 5; count > 0; --count)
    list.push_back(fromBytes(in));
  const auto how = static_cast<fracdesk::TCombine>(mode / 2 % 4);
  const fracdesk::TFormula formula = fracdesk::CombineNumbers(how, list);
  fuzzRequire(formula.Refused() == formula.Text.empty(), "a formula or a message");

  const TRac c = fromBytes(in);
  const auto horner = fracdesk::HornerScheme(list, c);
  const fracdesk::TFormula hornerText = fracdesk::HornerFormula(list, c);
  fuzzRequire(horner.has_value() != hornerText.Refused(), "Horner's formula follows the scheme");
  // Exact division by x - c, step by step, as long as the exact values stay
  // small enough for 128 bits.
  std::optional<Q> b = valueOf(list[0]);
  bool allFit = b && fits(*b);
  std::vector<Q> exact{*b};
  for (size_t k = 1; k < list.size() && b; ++k) {
    const auto product = make(valueOf(c).num * b->num, valueOf(c).den * b->den);
    b = product ? combine(0, valueOf(list[k]), *product) : std::nullopt;
    if (b) {
      exact.push_back(*b);
      allFit = allFit && fits(*product) && fits(*b);
    }
  }
  if (!b) return 0;
  if (horner) {
    fuzzRequire(horner->Quotient.size() + 1 == list.size(), "Horner's quotient has n - 1 terms");
    for (size_t k = 0; k + 1 < list.size(); ++k)
      fuzzRequire(is(horner->Quotient[k], exact[k]), "Horner's scheme is exact",
                  "b" + std::to_string(k) + " = " + show(horner->Quotient[k]));
    fuzzRequire(is(horner->Remainder, exact.back()), "Horner's remainder is exact",
                show(horner->Remainder));
  } else {
    fuzzRequire(!allFit, "Horner's scheme refuses only values that do not fit");
  }
  return 0;
}

}  // namespace fuzz
