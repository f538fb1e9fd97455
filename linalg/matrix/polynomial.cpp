#include "linalg/matrix/polynomial.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <numeric>
#include <optional>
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

// Everything after the first '='; empty when there is none or when it ends the text.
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
    const orv::WideFraction value = orv::lowestTerms(n, d);
    if (value.num < INT32_MIN || value.num > INT32_MAX || value.den > INT32_MAX) break;
    values.push_back({static_cast<int32_t>(value.num), static_cast<int32_t>(value.den)});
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
  // This lets "x" mean 1x and "-x" mean -1x.
  if (run.empty()) {
    value = 1;
    return true;
  }
  return orv::readInteger(run, value);
}

}  // namespace

namespace {

// A polynomial by power, without trailing zero powers (the zero
// polynomial is empty).
using Expanded = std::vector<exact::BigRational>;

void trim(Expanded& p) {
  while (!p.empty() && p.back() == 0)
    p.pop_back();
}

Expanded times(const Expanded& a, const Expanded& b) {
  if (a.empty() || b.empty()) return {};
  Expanded out(a.size() + b.size() - 1, exact::BigRational(0));
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j)
      out[i + j] += a[i] * b[j];
  return out;
}

// The written form with parentheses, products and powers of whole
// factors: "(1-x)(3-x)^2", "-(x-1)*(x-3)^2", "x^2(x-5)+3x", "(x^2-1)/2".
// Blanks are skipped; a product is written with "*", the middle dot or
// nothing between its factors; "/" divides by a non-zero constant only.
//   sum     := ["+" | "-"] product {("+" | "-") product}
//   product := power {["*" | "/"] power}
//   power   := primary ["^" digits]
//   primary := digits | "x" | "X" | "(" sum ")"
class ExpandedReader {
 public:
  explicit ExpandedReader(std::string_view s) : s_(s) {}

  PolynomialRead read(Expanded& out) {
    if (!sum(out)) return status_;
    if (pos_ != s_.size()) return PolynomialRead::SyntaxError;
    return PolynomialRead::Ok;
  }

 private:
  // The highest power a part of the expansion may reach; the result must
  // still come within kMaxPower.
  static constexpr size_t kMaxExpandedPower = 30;

  bool fail(PolynomialRead why) {
    status_ = why;
    return false;
  }
  bool at(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
  bool startsPrimary() const {
    return pos_ < s_.size() && (isDigit(s_[pos_]) || isLetter(s_[pos_]) || s_[pos_] == '(');
  }

  bool sum(Expanded& out) {
    out.clear();
    bool first = true;
    for (;;) {
      int sign = 1;
      if (at('+') || at('-')) {
        sign = at('-') ? -1 : 1;
        ++pos_;
      } else if (!first) {
        return true;
      }
      Expanded term;
      if (!product(term)) return false;
      if (out.size() < term.size()) out.resize(term.size(), exact::BigRational(0));
      for (size_t k = 0; k < term.size(); ++k)
        out[k] += sign * term[k];
      trim(out);
      first = false;
    }
  }

  bool product(Expanded& out) {
    if (!power(out)) return false;
    for (;;) {
      if (at('/')) {
        ++pos_;
        Expanded divisor;
        if (!power(divisor)) return false;
        if (divisor.size() != 1) return fail(PolynomialRead::SyntaxError);
        for (exact::BigRational& c : out)
          c /= divisor[0];
        continue;
      }
      const bool sign = at('*') || at(kMiddleDot);
      if (sign) ++pos_;
      if (!sign && !startsPrimary()) return true;
      Expanded factor;
      if (!power(factor)) return false;
      out = times(out, factor);
      if (out.size() > kMaxExpandedPower + 1) return fail(PolynomialRead::BadExponent);
    }
  }

  // The run of digits at pos_ as a whole 32-bit number; none is an error.
  bool number(int32_t& value) {
    const size_t start = pos_;
    while (pos_ < s_.size() && isDigit(s_[pos_]))
      ++pos_;
    return orv::readInteger(s_.substr(start, pos_ - start), value) ||
           fail(PolynomialRead::SyntaxError);
  }

  bool power(Expanded& out) {
    if (!primary(out)) return false;
    if (!at('^')) return true;
    ++pos_;
    int32_t exponent = 0;
    if (!number(exponent)) return false;
    if (out.size() > 1 && static_cast<size_t>(exponent) * (out.size() - 1) > kMaxExpandedPower)
      return fail(PolynomialRead::BadExponent);
    // A number other than 0, 1 and -1 to a power above 64 has no 32-bit
    // value; 0, 1 and -1 are taken without multiplying.
    if (out.size() == 1 && abs(out[0]) != 1 && exponent > 64)
      return fail(PolynomialRead::SyntaxError);
    if (out.size() == 1 && abs(out[0]) == 1) {
      if (exponent % 2 == 0) out[0] = 1;
      return true;
    }
    if (out.empty()) {
      if (exponent == 0) out = {exact::BigRational(1)};
      return true;
    }
    Expanded base = std::move(out);
    out = {exact::BigRational(1)};
    for (int32_t k = 0; k < exponent; ++k)
      out = times(out, base);
    return true;
  }

  bool primary(Expanded& out) {
    if (pos_ >= s_.size()) return fail(PolynomialRead::SyntaxError);
    if (isLetter(s_[pos_])) {
      ++pos_;
      out = {exact::BigRational(0), exact::BigRational(1)};
      return true;
    }
    if (s_[pos_] == '(') {
      // Nesting deeper than any text line holds is refused, not followed.
      if (++depth_ > kMaxDepth) return fail(PolynomialRead::SyntaxError);
      ++pos_;
      if (!sum(out)) return false;
      --depth_;
      if (!at(')')) return fail(PolynomialRead::SyntaxError);
      ++pos_;
      return true;
    }
    int32_t value = 0;
    if (!number(value)) return false;
    out = {exact::BigRational(value)};
    trim(out);
    return true;
  }

  static constexpr char kMiddleDot = '\xFA';  // code page 866

  static constexpr int kMaxDepth = 100;

  std::string_view s_;
  size_t pos_ = 0;
  int depth_ = 0;
  PolynomialRead status_ = PolynomialRead::SyntaxError;
};

PolynomialRead readExpanded(std::string_view text, std::vector<PolynomialTerm>& terms,
                            int& degree) {
  std::string s;
  for (char c : text)
    if (isDigit(c) || isLetter(c) ||
        std::string_view("+-/^()*\xFA").find(c) != std::string_view::npos)
      s += c;
  Expanded p;
  const PolynomialRead read = ExpandedReader(s).read(p);
  if (read != PolynomialRead::Ok) return read;
  if (p.size() > static_cast<size_t>(kMaxPower) + 1) return PolynomialRead::BadExponent;
  for (size_t k = 0; k < p.size(); ++k) {
    if (p[k] == 0) continue;
    const exact::BigInt& num = exact::numeratorOf(p[k]);
    const exact::BigInt& den = exact::denominatorOf(p[k]);
    // One term per power, as a whole 32-bit fraction.
    if (!exact::fitsInt64(num) || !exact::fitsInt64(den)) return PolynomialRead::SyntaxError;
    const int64_t n = exact::toInt64(num), d = exact::toInt64(den);
    if (n <= INT32_MIN || n > INT32_MAX || d > INT32_MAX) return PolynomialRead::SyntaxError;
    terms.push_back({static_cast<int32_t>(n), static_cast<int32_t>(d), static_cast<int>(k)});
  }
  degree = p.empty() ? 0 : static_cast<int>(p.size() - 1);
  return PolynomialRead::Ok;
}

}  // namespace

bool writtenAsExpression(std::string_view text) {
  return text.find_first_of("()*\xFA") != std::string_view::npos;
}

PolynomialRead readPolynomial(std::string_view text, std::vector<PolynomialTerm>& terms,
                              int& degree) {
  terms.clear();
  degree = 0;
  // A text with parentheses or products is read as a whole expression;
  // one that does not read so (a remark in parentheses after the terms)
  // is read term by term, as any other. Its power above kMaxPower is an
  // exponent error.
  if (writtenAsExpression(text)) {
    const PolynomialRead expanded = readExpanded(text, terms, degree);
    if (expanded != PolynomialRead::SyntaxError) return expanded;
  }
  return readPolynomialTerms(text, terms, degree);
}

PolynomialRead readPolynomialTerms(std::string_view text, std::vector<PolynomialTerm>& terms,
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
  // Each d found below the square root brings its partner n / d: for 12, small gets 1, 2, 3 and
  // large 12, 6, 4, which is appended in reverse. Comparing with n / d avoids overflow in d * d.
  // The walk limit bounds the time, so for n above 2^42 a pair with both members over 2^21 is not
  // listed.
  for (int64_t d = 1; d <= n / d && d <= kWalkMax; ++d) {
    if (n % d != 0) continue;
    small.push_back(d);
    // The root of a square is its own partner and is listed once.
    if (d != n / d) large.push_back(n / d);
  }
  small.insert(small.end(), large.rbegin(), large.rend());
  return small;
}

}  // namespace

std::vector<Candidate> rootCandidates(int64_t p, int64_t q, size_t limit, double bound) {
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
      if (static_cast<double>(a) > static_cast<double>(b) * bound) continue;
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
    // Tested after the push, so the candidate that passes the limit is still kept, and the first
    // three are kept whatever their length. The lengths begin 10, 11 for "1", then 14 for ",-1".
    if (out.size() > 2 && length > kCandidatesTextMax) break;
  }
  return out;
}

namespace {

// The whole coefficients q(low..top) of a multiple of p (trimmed, p[low] its
// lowest non-zero coefficient): p times the common multiple of its
// denominators.
std::vector<exact::BigInt> wholeMultiple(const std::vector<exact::BigRational>& p, size_t low) {
  exact::BigInt lcm(1);
  for (const exact::BigRational& c : p)
    lcm = exact::lcmOf(lcm, exact::denominatorOf(c));
  std::vector<exact::BigInt> whole;
  for (size_t k = low; k < p.size(); ++k)
    whole.push_back(exact::numeratorOf(p[k]) * (lcm / exact::denominatorOf(p[k])));
  return whole;
}

// The ends of the whole coefficients over their greatest common divisor,
// the leading one positive.
std::optional<TheoremEnds> endsOf(const std::vector<exact::BigInt>& whole) {
  exact::BigInt content(0);
  for (const exact::BigInt& c : whole)
    content = exact::gcdOf(content, c);
  exact::BigInt lowest = exact::quotient(whole.front(), content);
  exact::BigInt leading = exact::quotient(whole.back(), content);
  if (exact::isNegative(leading)) {
    lowest = -lowest;
    leading = -leading;
  }
  if (!exact::fitsInt64(lowest) || !exact::fitsInt64(leading)) return std::nullopt;
  return TheoremEnds{exact::toInt64(lowest), exact::toInt64(leading)};
}

}  // namespace

std::optional<TheoremEnds> rootTheoremEnds(std::vector<exact::BigRational> p) {
  while (!p.empty() && p.back() == 0)
    p.pop_back();
  if (p.empty()) return std::nullopt;
  size_t low = 0;
  while (p[low] == 0)
    ++low;
  return endsOf(wholeMultiple(p, low));
}

std::vector<exact::BigRational> rationalRoots(std::vector<exact::BigRational> p) {
  // So many candidates come only from ends with thousands of divisors
  // each; the search stops there rather than take seconds.
  constexpr size_t kMaxTriedCandidates = 200000;
  while (!p.empty() && p.back() == 0)
    p.pop_back();
  std::vector<exact::BigRational> roots;
  if (p.empty()) return roots;
  size_t low = 0;
  while (p[low] == 0)
    ++low;
  if (low > 0) roots.push_back(0);
  // The whole coefficients q(low..top) of a multiple of p; a/b (a not 0)
  // is a root exactly when the sum of q(k) a^(k-low) b^(top-k) is 0.
  const std::vector<exact::BigInt> whole = wholeMultiple(p, low);
  const std::optional<TheoremEnds> ends = endsOf(whole);
  if (!ends || low + 1 == p.size()) return roots;
  // Every root lies within 1 + max |q(k)| / |q(top)| of 0 (Cauchy's
  // bound): a/b beyond it is no root and is not tried.
  exact::BigInt top = whole.back();
  if (exact::isNegative(top)) top = -top;
  exact::BigInt largest(0);
  for (size_t k = 0; k + 1 < whole.size(); ++k) {
    const exact::BigInt size = exact::isNegative(whole[k]) ? exact::BigInt(-whole[k]) : whole[k];
    if (size > largest) largest = size;
  }
  // The bound as a double, a little beyond its value, is enough to leave
  // candidates out: a/b beyond it is beyond the bound.
  const double bound = exact::toDouble(exact::BigRational(top + largest, top)) * (1 + 1e-9) + 1;
  const std::vector<Candidate> candidates =
      rootCandidates(ends->lowest, ends->leading, kMaxTriedCandidates, bound);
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
