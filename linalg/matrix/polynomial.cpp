#include "linalg/matrix/polynomial.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/matrix/exact_engine.h"

namespace linalg {

bool isPolynomialLine(std::string_view text) {
  const bool named =
      text.find("f(X)") != std::string_view::npos || text.find("F(X)") != std::string_view::npos ||
      text.find("f(x)") != std::string_view::npos || text.find("F(x)") != std::string_view::npos;
  return named && text.find('=') != std::string_view::npos;
}

std::string_view polynomialText(std::string_view text) {
  const size_t eq = text.find('=');
  return eq == std::string_view::npos ? std::string_view() : text.substr(eq + 1);
}

bool readEigenvalueList(std::string_view text, std::vector<orv::Fraction>& values, size_t limit) {
  using namespace orv::literals;
  size_t word = std::string_view::npos;
  for (std::string_view w : {"Корни"_cp, "корни"_cp, "Собст"_cp, "собст"_cp})
    word = std::min(word, text.find(w));
  if (word == std::string_view::npos) return false;
  const size_t open = text.find('{', word);
  if (open == std::string_view::npos) return false;
  const size_t close = text.find('}', open + 1);
  if (close == std::string_view::npos) return false;
  std::string kept;
  for (char c : text.substr(open + 1, close - open - 1))
    if ((c >= '0' && c <= '9') || c == ',' || c == '-' || c == '/') kept += c;
  values.clear();
  size_t pos = 0;
  while (values.size() < limit) {
    const size_t comma = std::min(kept.find(',', pos), kept.size());
    const std::string_view piece = std::string_view(kept).substr(pos, comma - pos);
    // Each value read whole; one that is not a number, has a zero
    // denominator or no canonical form in 32 bits ends the list.
    int32_t n = 0;
    int32_t d = 1;
    if (piece.empty() || !orv::readWholeFraction(piece, n, d)) break;
    // Lowest terms in 64 bits, so that the run's wrap flag is left alone.
    int64_t num = n;
    int64_t den = d;
    if (den < 0) {
      num = -num;
      den = -den;
    }
    const int64_t g = std::gcd(num, den);
    num /= g;
    den /= g;
    if (num < INT32_MIN || num > INT32_MAX || den > INT32_MAX) break;
    values.push_back({static_cast<int32_t>(num), static_cast<int32_t>(den)});
    if (comma >= kept.size()) break;
    pos = comma + 1;
  }
  return true;
}

namespace {

bool isLetter(char c) {
  return c == 'x' || c == 'X';
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The run from `pos` up to the first of `stops`; `pos` moves past it.
std::string_view runUpTo(std::string_view s, size_t& pos, std::string_view stops) {
  const size_t start = pos;
  while (pos < s.size() && stops.find(s[pos]) == std::string_view::npos)
    ++pos;
  return s.substr(start, pos - start);
}

// A whole 32-bit number; an empty run is 1.
bool readNumber(std::string_view run, int32_t& value) {
  if (run.empty()) {
    value = 1;
    return true;
  }
  return orv::readInteger(run, value);
}

}  // namespace

PolynomialRead readPolynomial(std::string_view text, std::vector<PolynomialTerm>& terms,
                              int& degree) {
  terms.clear();
  degree = 0;
  std::string s;
  for (char c : text)
    if (isDigit(c) || isLetter(c) || c == '+' || c == '-' || c == '/' || c == '^') s += c;
  size_t pos = 0;
  while (pos < s.size()) {
    int sign = 1;
    if (s[pos] == '+') ++pos;
    if (pos < s.size() && s[pos] == '-') {
      sign = -1;
      ++pos;
    }
    int32_t num = 1;
    int32_t den = 1;
    if (!readNumber(runUpTo(s, pos, "+-/Xx"), num)) return PolynomialRead::SyntaxError;
    if (pos < s.size() && s[pos] == '/') {
      ++pos;
      if (!readNumber(runUpTo(s, pos, "+-Xx"), den) || den == 0) return PolynomialRead::SyntaxError;
    }
    int32_t power = 0;
    if (pos < s.size() && isLetter(s[pos])) {
      ++pos;
      if (pos < s.size() && s[pos] == '^') {
        ++pos;
        if (!readNumber(runUpTo(s, pos, "+-"), power)) return PolynomialRead::SyntaxError;
      } else if (pos < s.size() && (isDigit(s[pos]) || s[pos] == '/' || isLetter(s[pos]))) {
        return PolynomialRead::SyntaxError;
      } else {
        power = 1;
      }
    }
    if (power < 0 || power > kMaxPower) return PolynomialRead::BadExponent;
    // The runs hold no sign: num is 0 .. 2^31 - 1 and its negative fits.
    if (sign < 0) num = -num;
    terms.push_back({num, den, static_cast<int>(power)});
    if (power > degree) degree = static_cast<int>(power);
  }
  return PolynomialRead::Ok;
}

std::vector<exact::BigRational> exactCoefficients(const std::vector<PolynomialTerm>& terms) {
  std::vector<exact::BigRational> out(kMaxPower + 1, exact::BigRational(0));
  for (const PolynomialTerm& t : terms) {
    out[static_cast<size_t>(t.power)] +=
        exact::rationalOf(exact::Checked64(t.num), exact::Checked64(t.den));
  }
  return out;
}

namespace {

// The divisors of n > 0 in increasing order.
std::vector<int64_t> divisors(int64_t n) {
  std::vector<int64_t> small;
  std::vector<int64_t> large;
  constexpr int64_t kWalkMax = int64_t{1} << 21;
  for (int64_t d = 1; d <= n / d && d <= kWalkMax; ++d) {
    if (n % d != 0) continue;
    small.push_back(d);
    if (d != n / d) large.push_back(n / d);
  }
  small.insert(small.end(), large.rbegin(), large.rend());
  return small;
}

}  // namespace

std::vector<Candidate> rootCandidates(int64_t p, int64_t q, size_t limit) {
  std::vector<Candidate> out;
  auto add = [&](int64_t a, int64_t b) {
    if (out.size() < limit) out.push_back({a, b});
  };
  add(1, 1);
  add(-1, 1);
  if (p == 0 || q <= 0) return out;
  const std::vector<int64_t> bs = divisors(q);
  for (int64_t a : divisors(p < 0 ? -p : p)) {
    for (int64_t b : bs) {
      if (out.size() >= limit) return out;
      if (std::gcd(a, b) != 1 || (a == 1 && b == 1)) continue;
      add(a, b);
      add(-a, b);
    }
  }
  return out;
}

std::string candidateText(const Candidate& c) {
  return std::to_string(c.num) + (c.den == 1 ? "" : "/" + std::to_string(c.den));
}

std::vector<Candidate> listedCandidates(int64_t p, int64_t q) {
  constexpr size_t kMaxCandidates = 40;
  // "Делители={" is ten characters.
  size_t length = 10;
  std::vector<Candidate> out;
  for (const Candidate& c : rootCandidates(p, q, kMaxCandidates)) {
    length += (out.empty() ? 0 : 1) + candidateText(c).size();
    out.push_back(c);
    if (out.size() > 2 && length > kCandidatesTextMax) break;
  }
  return out;
}

std::vector<exact::BigRational> listedRationalRoots(std::vector<exact::BigRational> p) {
  while (!p.empty() && p.back() == 0)
    p.pop_back();
  std::vector<exact::BigRational> roots;
  if (p.empty()) return roots;
  size_t low = 0;
  while (p[low] == 0)
    ++low;
  if (low > 0) roots.push_back(0);
  const exact::BigRational last = p[low] / p.back();
  const exact::BigInt& lastNum = exact::numeratorOf(last);
  const exact::BigInt& lastDen = exact::denominatorOf(last);
  if (!exact::fitsInt64(lastNum) || !exact::fitsInt64(lastDen)) return roots;
  const std::vector<Candidate> candidates =
      listedCandidates(exact::toInt64(lastNum), exact::toInt64(lastDen));
  // A multiple of p by the common multiple of its denominators has the
  // same roots and whole coefficients q; a/b (a not 0) is a root exactly
  // when the sum of q(k) a^(k-low) b^(top-k) over k = low..top is 0.
  exact::BigInt lcm(1);
  for (const exact::BigRational& c : p)
    lcm = exact::lcmOf(lcm, exact::denominatorOf(c));
  std::vector<exact::BigInt> whole;
  for (size_t k = low; k < p.size(); ++k)
    whole.push_back(exact::numeratorOf(p[k]) * (lcm / exact::denominatorOf(p[k])));
  const std::vector<bool> isRoot = exact::exactly([&]<class Int>() {
    std::vector<Int> q;
    for (const exact::BigInt& c : whole)
      q.push_back(exact::fromBig<Int>(c));
    std::vector<bool> out;
    for (const Candidate& c : candidates) {
      const Int a(c.num);
      const Int b(c.den);
      Int value = q.back();
      Int bPower(1);
      for (size_t k = q.size() - 1; k-- > 0;) {
        bPower = bPower * b;
        value = value * a + q[k] * bPower;
      }
      out.push_back(exact::isZero(value));
    }
    return out;
  });
  for (size_t i = 0; i < candidates.size(); ++i) {
    if (!isRoot[i]) continue;
    roots.push_back(exact::rationalOf(exact::Checked64(candidates[i].num),
                                      exact::Checked64(candidates[i].den)));
  }
  return roots;
}

std::vector<exact::BigRational> exactCharacteristicPolynomial(const MatrixRecord& a) {
  if (a.rows != a.columns || a.rows < 1 || a.rows > kMaxSize) return {};
  const int n = a.rows;
  return exact::exactly([&]<class Int>() {
    exact::Matrix<Int> m = exact::Matrix<Int>::of(a, n, n);
    m.toCommonDenominator();
    const std::array<Int, kMaxSize + 1> c = exact::characteristicCoefficients(m);
    // With A = M / d, |xE - A| is the sum of c(k) x^(n-k) / d^k, and
    // |A - xE| is (-1)^n times that.
    const exact::BigInt d = exact::toBig(m.denominator[0]);
    exact::BigInt dk(1);
    std::vector<exact::BigRational> out(static_cast<size_t>(n + 1));
    for (int k = 0; k <= n; ++k) {
      exact::BigInt num = exact::toBig(c[static_cast<size_t>(k)]);
      if (n % 2 != 0) num = -num;
      out[static_cast<size_t>(n - k)] = exact::rationalOf(num, dk);
      if (k < n) dk *= d;
    }
    return out;
  });
}

}  // namespace linalg
