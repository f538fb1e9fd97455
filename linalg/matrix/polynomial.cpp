#include "linalg/matrix/polynomial.h"

#include <numeric>
#include <string>
#include <utility>

#include "common/fraction.h"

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

std::vector<mpq_class> exactCoefficients(const std::vector<PolynomialTerm>& terms) {
  std::vector<mpq_class> out(kMaxPower + 1, mpq_class(0));
  for (const PolynomialTerm& t : terms) {
    mpq_class q(mpz_class(t.num), mpz_class(t.den));
    q.canonicalize();
    out[static_cast<size_t>(t.power)] += q;
  }
  return out;
}

namespace {

// The divisors of n > 0 in increasing order.
std::vector<int64_t> divisors(int64_t n) {
  std::vector<int64_t> small;
  std::vector<int64_t> large;
  for (int64_t d = 1; d <= n / d; ++d) {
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

namespace {

using QMatrix = std::vector<std::vector<mpq_class>>;

mpq_class determinant(QMatrix a) {
  const size_t n = a.size();
  mpq_class det(1);
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    while (p < n && a[p][c] == 0)
      ++p;
    if (p == n) return 0;
    if (p != c) {
      std::swap(a[p], a[c]);
      det = -det;
    }
    det *= a[c][c];
    for (size_t r = c + 1; r < n; ++r) {
      if (a[r][c] == 0) continue;
      const mpq_class f = a[r][c] / a[c][c];
      for (size_t k = c; k < n; ++k)
        a[r][k] -= f * a[c][k];
    }
  }
  return det;
}

// Solves m * x = v (m invertible) by Gauss-Jordan.
std::vector<mpq_class> solve(QMatrix m, std::vector<mpq_class> v) {
  const size_t n = m.size();
  for (size_t c = 0; c < n; ++c) {
    size_t p = c;
    while (m[p][c] == 0)
      ++p;
    std::swap(m[p], m[c]);
    std::swap(v[p], v[c]);
    for (size_t r = 0; r < n; ++r) {
      if (r == c || m[r][c] == 0) continue;
      const mpq_class f = m[r][c] / m[c][c];
      for (size_t k = c; k < n; ++k)
        m[r][k] -= f * m[c][k];
      v[r] -= f * v[c];
    }
  }
  for (size_t r = 0; r < n; ++r)
    v[r] /= m[r][r];
  return v;
}

}  // namespace

std::vector<mpq_class> exactCharacteristicPolynomial(const MatrixRecord& a) {
  if (a.rows != a.columns || a.rows < 1 || a.rows > kMaxSize) return {};
  const size_t n = static_cast<size_t>(a.rows);
  QMatrix cells(n, std::vector<mpq_class>(n));
  for (size_t r = 0; r < n; ++r)
    for (size_t c = 0; c < n; ++c) {
      const int32_t den = a.den(static_cast<int>(r + 1), static_cast<int>(c + 1));
      cells[r][c] = mpq_class(mpz_class(a.num(static_cast<int>(r + 1), static_cast<int>(c + 1))),
                              mpz_class(den == 0 ? 1 : den));
      cells[r][c].canonicalize();
    }
  // |A - xE| - (-1)^n x^n has degree below n: it is interpolated at n of the
  // nodes 2, 1, 1/2, -1/2, -1, -2.
  static const mpq_class kNodes[kMaxSize] = {2, 1, mpq_class(1, 2), mpq_class(-1, 2), -1, -2};
  const mpq_class lead = n % 2 == 0 ? 1 : -1;
  QMatrix powers(n, std::vector<mpq_class>(n));
  std::vector<mpq_class> values(n);
  for (size_t i = 0; i < n; ++i) {
    const mpq_class& x = kNodes[i];
    QMatrix shifted = cells;
    for (size_t k = 0; k < n; ++k)
      shifted[k][k] -= x;
    mpq_class p(1);
    for (size_t k = 0; k < n; ++k) {
      powers[i][k] = p;
      p *= x;
    }
    values[i] = determinant(std::move(shifted)) - lead * p;
  }
  std::vector<mpq_class> out = solve(std::move(powers), std::move(values));
  out.push_back(lead);
  return out;
}

}  // namespace linalg
