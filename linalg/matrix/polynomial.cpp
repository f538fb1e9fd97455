/*
 * Turns text lines into polynomials and fractions, and finds rational roots and characteristic
 * polynomials exactly. readPolynomial yields separate terms, which exactCoefficients adds up into
 * a vector whose index k holds the coefficient of x^k; exactCharacteristicPolynomial returns that
 * same order and listedRationalRoots expects it. Root search runs from rootCandidates through the
 * length limit of listedCandidates to an exact test of each candidate. The arithmetic on
 * coefficients is in GMP rationals, so it cannot overflow.
 */
#include "linalg/matrix/polynomial.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>

#include "common/cp866.h"
#include "common/fraction.h"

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

// False means that the keyword or the braces after it were not found, and `values` is then
// untouched. True may still come with an empty or shortened list: "{2, 1/2, x}" is filtered to
// "2,1/2," and gives 2 and 1/2, the empty last piece ending the list.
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
  // Other characters vanish without separating anything: "1 2" reads as 12.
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
    // A zero numerator gives g = den, so zero is stored as 0/1.
    const int64_t g = std::gcd(num, den);
    num /= g;
    den /= g;
    // The sign change can leave the 32-bit range: -2^31 over -1 becomes 2^31 and ends the list,
    // while -2^31 over -2 reduces to 2^30 and is kept.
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
  // This lets "x" mean 1x and "-x" mean -1x.
  if (run.empty()) {
    value = 1;
    return true;
  }
  return orv::readInteger(run, value);
}

}  // namespace

// "-3/2x^2+x-5" gives the terms (-3, 2, 2), (1, 1, 1), (-5, 1, 0) and degree 2. Like terms stay
// separate, and a term with coefficient 0 still counts for the degree. After an error `terms`
// holds those read before it.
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
    // A plus directly before a minus is accepted, so "+-3x" is -3x.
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
        // Without this, "x2" would pass as x followed by a new term 2.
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
    // Like terms add up here. The index relies on powers of 0..kMaxPower, which readPolynomial
    // enforces.
    out[static_cast<size_t>(t.power)] += q;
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

// Candidates are ±a/b with a dividing p and b dividing q, 1 and -1 always leading. For p = 3 and q
// = 2 the order is 1, -1, 1/2, -1/2, 3, -3, 3/2, -3/2.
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
      // Unreduced pairs such as 2/2 would repeat a value, and 1/1 is already in the list.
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

// Each root appears once, whatever its multiplicity. For {2, -3, 1}, that is x^2 - 3x + 2, the
// candidates are 1, -1, 2, -2 and the roots 1 and 2.
std::vector<mpq_class> listedRationalRoots(std::vector<mpq_class> p) {
  while (!p.empty() && p.back() == 0)
    p.pop_back();
  std::vector<mpq_class> roots;
  if (p.empty()) return roots;
  const mpq_class lead = p.back();
  for (mpq_class& c : p)
    c /= lead;
  size_t low = 0;
  // Stops at the latest on the leading coefficient, which is now 1.
  while (p[low] == 0)
    ++low;
  // Zero is never among the candidates, so it is recognised by the missing constant term.
  if (low > 0) roots.push_back(0);
  const mpq_class& last = p[low];
  // The candidate search takes 64-bit integers; a larger constant leaves only the root 0, if
  // found.
  if (!last.get_num().fits_slong_p() || !last.get_den().fits_slong_p()) return roots;
  for (const Candidate& c : listedCandidates(last.get_num().get_si(), last.get_den().get_si())) {
    mpq_class x(mpz_class(c.num), mpz_class(c.den));
    x.canonicalize();
    mpq_class value = 0;
    for (size_t k = p.size(); k-- > 0;)
      value = value * x + p[k];
    if (value == 0) roots.push_back(x);
  }
  return roots;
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
    // No pivot in this column means a singular matrix.
    if (p == n) return 0;
    if (p != c) {
      std::swap(a[p], a[c]);
      // A row exchange flips the sign: for rows (0, 2) and (3, 4) the pivots are 3 and 2 and the
      // result -6.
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
    // The search has no bound: it ends only because an invertible matrix has a pivot in every
    // column.
    while (m[p][c] == 0)
      ++p;
    std::swap(m[p], m[c]);
    std::swap(v[p], v[c]);
    // Rows above the pivot are cleared too, so only the diagonal remains and one division per row
    // finishes the solution.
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

// Returns n + 1 coefficients, constant term first, or an empty vector for a matrix that is not
// square or has a size outside 1..6.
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
    // p has reached x^n here, and removing the known leading term leaves n unknown coefficients
    // for n nodes. For the 1x1 matrix (5) at node 2, the value is 3 + 2 = 5 and the result {5,
    // -1}, that is 5 - x.
    values[i] = determinant(std::move(shifted)) - lead * p;
  }
  // The nodes are distinct, so the matrix of their powers is invertible, as solve requires.
  std::vector<mpq_class> out = solve(std::move(powers), std::move(values));
  out.push_back(lead);
  return out;
}

}  // namespace linalg
