// The integer types of the exact engine (exact_engine.h) and the few
// operations it needs of them, with the same names for both:
//
//   Checked64  64-bit integers that never wrap: an operation whose exact
//              result does not fit throws Overflow (the value -2^63 counts as
//              not fitting, so that negation and magnitude are always safe);
//   BigInt     arbitrary-precision integers, which always fit: GMP's in the
//              native build, boost::multiprecision::cpp_int (header-only)
//              where GMP is not at hand, as in the web build, which
//              defines ORV_BIG_INTEGERS_CPP_INT.
//
// BigInt and BigRational (its fractions, the exact answers the engine hands
// out) and the few functions below that work on them are the one place that
// names the big-number library: the rest of the engine uses them and their
// operators only.
//
// quotient(a, b) divides exactly (b divides a and is not 0); gcdOf(a, b) is
// non-negative, gcdOf(0, 0) = 0.
// mulSubQuotientInto(out, a, b, c, d, e, scratch) sets out to (a*b - c*d) / e
// (an exact division) and returns true; for Checked64 it returns false and
// leaves out alone when the quotient does not fit, so that a computation can
// go on in BigInt from where it stood. out may be one of a..e.
#pragma once

#if defined(ORV_BIG_INTEGERS_CPP_INT)
#include <boost/multiprecision/cpp_int.hpp>
#else
#include <gmpxx.h>
#endif

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

namespace linalg::exact {

#if defined(ORV_BIG_INTEGERS_CPP_INT)
using BigInt = boost::multiprecision::cpp_int;
using BigRational = boost::multiprecision::cpp_rational;
#else
using BigInt = mpz_class;
using BigRational = mpq_class;
#endif

// A 64-bit step that did not fit; the computation is repeated with BigInt.
struct Overflow {};

class Checked64 {
 public:
  constexpr Checked64(int64_t v = 0) : v_(v) {}  // callers give values above -2^63
  constexpr int64_t value() const { return v_; }
  friend constexpr bool operator==(Checked64, Checked64) = default;

 private:
  int64_t v_;
};

namespace detail {
inline Checked64 fitted(__int128 r) {
  if (r <= std::numeric_limits<int64_t>::min() || r > std::numeric_limits<int64_t>::max())
    throw Overflow{};
  return Checked64(static_cast<int64_t>(r));
}
}  // namespace detail

inline bool isZero(Checked64 a) {
  return a.value() == 0;
}
inline bool isNegative(Checked64 a) {
  return a.value() < 0;
}
inline Checked64 operator-(Checked64 a) {
  return Checked64(-a.value());
}
inline Checked64 operator+(Checked64 a, Checked64 b) {
  return detail::fitted(static_cast<__int128>(a.value()) + b.value());
}
inline Checked64 operator-(Checked64 a, Checked64 b) {
  return detail::fitted(static_cast<__int128>(a.value()) - b.value());
}
inline Checked64 operator*(Checked64 a, Checked64 b) {
  return detail::fitted(static_cast<__int128>(a.value()) * b.value());
}
inline Checked64 quotient(Checked64 a, Checked64 b) {
  return Checked64(a.value() / b.value());  // |a|, |b| < 2^63: no -2^63 / -1
}
// In 128 bits until the end: the quotient may fit where a*b - c*d does not.
inline bool mulSubQuotientInto(Checked64& out, Checked64 a, Checked64 b, Checked64 c, Checked64 d,
                               Checked64 e, Checked64& /*scratch*/) {
  const __int128 r =
      static_cast<__int128>(a.value()) * b.value() - static_cast<__int128>(c.value()) * d.value();
  const __int128 q =
      r > std::numeric_limits<int64_t>::min() && r <= std::numeric_limits<int64_t>::max()
          ? static_cast<__int128>(static_cast<int64_t>(r) / e.value())
          : r / e.value();
  if (q <= std::numeric_limits<int64_t>::min() || q > std::numeric_limits<int64_t>::max())
    return false;
  out = Checked64(static_cast<int64_t>(q));
  return true;
}
inline Checked64 gcdOf(Checked64 a, Checked64 b) {
  // Binary: shifts and subtractions in place of divisions.
  uint64_t x = static_cast<uint64_t>(a.value() < 0 ? -a.value() : a.value());
  uint64_t y = static_cast<uint64_t>(b.value() < 0 ? -b.value() : b.value());
  if (x == 0) return Checked64(static_cast<int64_t>(y));
  if (y == 0) return Checked64(static_cast<int64_t>(x));
  const int shift = __builtin_ctzll(x | y);
  x >>= __builtin_ctzll(x);
  do {
    y >>= __builtin_ctzll(y);
    if (x > y) std::swap(x, y);
    y -= x;
  } while (y != 0);
  return Checked64(static_cast<int64_t>(x << shift));
}

#if defined(ORV_BIG_INTEGERS_CPP_INT)
inline bool isZero(const BigInt& a) {
  return a.is_zero();
}
inline bool isNegative(const BigInt& a) {
  return a.sign() < 0;
}
inline BigInt quotient(const BigInt& a, const BigInt& b) {
  return a / b;
}
inline bool mulSubQuotientInto(BigInt& out, const BigInt& a, const BigInt& b, const BigInt& c,
                               const BigInt& d, const BigInt& e, BigInt& scratch) {
  scratch = a * b;
  scratch -= c * d;
  out = scratch / e;
  return true;
}
inline BigInt gcdOf(const BigInt& a, const BigInt& b) {
  return boost::multiprecision::gcd(a, b);
}

// --- what BigInt and BigRational give beyond their operators -----------------------------
// Sets out to v, keeping out's storage.
inline void assign(BigInt& out, int64_t v) {
  out = v;
}
inline bool fitsInt64(const BigInt& a) {
  return a >= std::numeric_limits<int64_t>::min() && a <= std::numeric_limits<int64_t>::max();
}
// The value of an a that fits.
inline int64_t toInt64(const BigInt& a) {
  return a.convert_to<int64_t>();
}
inline BigInt lcmOf(const BigInt& a, const BigInt& b) {
  return boost::multiprecision::lcm(a, b);
}
// cpp_rational hands out its parts by value.
inline BigInt numeratorOf(const BigRational& x) {
  return boost::multiprecision::numerator(x);
}
inline BigInt denominatorOf(const BigRational& x) {
  return boost::multiprecision::denominator(x);
}
// The nearest double to x (for bounds, never for answers).
inline double toDouble(const BigRational& x) {
  return x.convert_to<double>();
}
// x as "a/b", or "a" for a whole number.
inline std::string textOf(const BigRational& x) {
  return x.str();
}
// Sets out to num/den, which are in lowest terms with den > 0.
inline void assignLowestTerms(BigRational& out, int64_t num, int64_t den) {
  out = BigRational(BigInt(num), BigInt(den));
}

#else
inline bool isZero(const BigInt& a) {
  return sgn(a) == 0;
}
inline bool isNegative(const BigInt& a) {
  return sgn(a) < 0;
}
inline BigInt quotient(const BigInt& a, const BigInt& b) {
  BigInt q;
  mpz_divexact(q.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
  return q;
}
inline bool mulSubQuotientInto(BigInt& out, const BigInt& a, const BigInt& b, const BigInt& c,
                               const BigInt& d, const BigInt& e, BigInt& scratch) {
  mpz_mul(scratch.get_mpz_t(), a.get_mpz_t(), b.get_mpz_t());
  mpz_submul(scratch.get_mpz_t(), c.get_mpz_t(), d.get_mpz_t());
  mpz_divexact(out.get_mpz_t(), scratch.get_mpz_t(), e.get_mpz_t());
  return true;
}
inline BigInt gcdOf(const BigInt& a, const BigInt& b) {
  return gcd(a, b);
}

// --- what BigInt and BigRational give beyond their operators -----------------------------
// Sets out to v, keeping out's storage.
inline void assign(BigInt& out, int64_t v) {
  mpz_set_si(out.get_mpz_t(), v);
}
inline bool fitsInt64(const BigInt& a) {
  return a.fits_slong_p();
}
// The value of an a that fits.
inline int64_t toInt64(const BigInt& a) {
  return a.get_si();
}
inline BigInt lcmOf(const BigInt& a, const BigInt& b) {
  return lcm(a, b);
}
inline const BigInt& numeratorOf(const BigRational& x) {
  return x.get_num();
}
inline const BigInt& denominatorOf(const BigRational& x) {
  return x.get_den();
}
// The nearest double to x (for bounds, never for answers).
inline double toDouble(const BigRational& x) {
  return x.get_d();
}
// x as "a/b", or "a" for a whole number.
inline std::string textOf(const BigRational& x) {
  return x.get_str();
}
// Sets out to num/den, which are in lowest terms with den > 0.
inline void assignLowestTerms(BigRational& out, int64_t num, int64_t den) {
  mpz_set_si(out.get_num_mpz_t(), num);
  mpz_set_si(out.get_den_mpz_t(), den);
}

#endif

// --- between the two ------------------------------------------------------------------------
inline BigInt toBig(Checked64 a) {
  BigInt out;
  assign(out, a.value());
  return out;
}
inline const BigInt& toBig(const BigInt& a) {
  return a;
}
// A big value as Int: for Checked64, Overflow when it does not fit.
template <class Int>
Int fromBig(const BigInt& a) {
  if constexpr (std::is_same_v<Int, Checked64>) {
    if (!fitsInt64(a) || a == std::numeric_limits<int64_t>::min()) throw Overflow{};
    return Checked64(toInt64(a));
  } else {
    return a;
  }
}
// num/den (den not 0) in lowest terms with a positive denominator.
template <class Int>
BigRational rationalOf(const Int& num, const Int& den) {
#if defined(ORV_BIG_INTEGERS_CPP_INT)
  return BigRational(toBig(num), toBig(den));
#else
  BigRational q;
  q.get_num() = toBig(num);
  q.get_den() = toBig(den);
  q.canonicalize();
  return q;
#endif
}

// Runs `compute`, a generic lambda `[&]<class Int>() { ... }`, with
// Checked64, and again with BigInt when a 64-bit step overflowed: the result
// is the exact one either way.
template <class Compute>
auto exactly(Compute&& compute) {
  try {
    return compute.template operator()<Checked64>();
  } catch (const Overflow&) {
    return compute.template operator()<BigInt>();
  }
}

}  // namespace linalg::exact
