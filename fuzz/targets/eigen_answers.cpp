// The readers of the spectral answers: a polynomial line (readPolynomialTerms
// and its coefficients, and readPolynomial beside it), an eigenvalue list (readEigenvalueList) and
// the eigenvector answer of the eigenvector check. Each against its rules written out anew; the
// summed coefficients against exact 128-bit sums; the eigenvector answer of a diagonal task, whose
// eigenvectors are known without arithmetic, from a fair copy that holds the right polynomial.
//
// Input: a byte choosing the list's limit and the diagonal task, four
// diagonal entries, then the text.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmpxx.h>

#include "common/cp866.h"
#include "common/fraction.h"
#include "fuzz/fuzz_support.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/matrix/polynomial.h"

namespace fuzz {

namespace {

using namespace orv::literals;
using linalg::MatrixRecord;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Decimal digits only, within 0 .. 2^31 - 1.
std::optional<int32_t> digitsValue(std::string_view run) {
  if (run.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : run) {
    if (!isDigit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > INT32_MAX) return std::nullopt;
  }
  return static_cast<int32_t>(v);
}

// An optional "-" and decimal digits within 32 bits.
std::optional<int32_t> signedValue(std::string_view t) {
  const bool negative = !t.empty() && t[0] == '-';
  if (negative) t.remove_prefix(1);
  if (t.empty()) return std::nullopt;
  int64_t v = 0;
  for (char c : t) {
    if (!isDigit(c)) return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > (int64_t{1} << 31)) return std::nullopt;
  }
  v = negative ? -v : v;
  if (v > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(v);
}

// n/d or n, each part signedValue, d not 0 (the kept characters hold no
// blank, no "$" and no "+", so this is the whole-number reader on them).
struct Ratio {
  int32_t num;
  int32_t den;
};
std::optional<Ratio> ratioOf(std::string_view t) {
  const size_t slash = t.find('/');
  const std::optional<int32_t> n = signedValue(t.substr(0, slash));
  if (!n) return std::nullopt;
  if (slash == std::string_view::npos) return Ratio{*n, 1};
  const std::optional<int32_t> d = signedValue(t.substr(slash + 1));
  if (!d || *d == 0) return std::nullopt;
  return Ratio{*n, *d};
}

// --- the polynomial ----------------------------------------------------------------

struct Term {
  int32_t num, den, power;
};
struct PolynomialModel {
  linalg::PolynomialRead status = linalg::PolynomialRead::Ok;
  std::vector<Term> terms;
  int degree = 0;
};

// A run of digits read as a number, the empty run as 1.
std::optional<int32_t> runValue(std::string_view run) {
  return run.empty() ? std::optional<int32_t>(1) : digitsValue(run);
}

PolynomialModel modelPolynomial(std::string_view text) {
  PolynomialModel model;
  std::string s;
  for (char c : text)
    if (isDigit(c) || c == 'x' || c == 'X' || c == '+' || c == '-' || c == '/' || c == '^') s += c;
  const auto fail = [&](linalg::PolynomialRead why) {
    model.status = why;
    model.terms.clear();
    model.degree = 0;
    return model;
  };
  const auto run = [&](size_t& pos, std::string_view stops) {
    const size_t start = pos;
    while (pos < s.size() && stops.find(s[pos]) == std::string_view::npos)
      ++pos;
    return std::string_view(s).substr(start, pos - start);
  };
  size_t pos = 0;
  while (pos < s.size()) {
    bool negative = false;
    if (s[pos] == '+') ++pos;
    if (pos < s.size() && s[pos] == '-') {
      negative = true;
      ++pos;
    }
    const std::optional<int32_t> num = runValue(run(pos, "+-/Xx"));
    if (!num) return fail(linalg::PolynomialRead::SyntaxError);
    std::optional<int32_t> den = 1;
    if (pos < s.size() && s[pos] == '/') {
      ++pos;
      den = runValue(run(pos, "+-Xx"));
      if (!den || *den == 0) return fail(linalg::PolynomialRead::SyntaxError);
    }
    std::optional<int32_t> power = 0;
    if (pos < s.size() && (s[pos] == 'x' || s[pos] == 'X')) {
      ++pos;
      if (pos < s.size() && s[pos] == '^') {
        ++pos;
        power = runValue(run(pos, "+-"));
        if (!power) return fail(linalg::PolynomialRead::SyntaxError);
      } else if (pos < s.size() &&
                 (isDigit(s[pos]) || s[pos] == '/' || s[pos] == 'x' || s[pos] == 'X')) {
        return fail(linalg::PolynomialRead::SyntaxError);
      } else {
        power = 1;
      }
    }
    if (*power > linalg::kMaxPower) return fail(linalg::PolynomialRead::BadExponent);
    model.terms.push_back({negative ? -*num : *num, *den, *power});
    model.degree = std::max(model.degree, *power);
  }
  return model;
}

mpq_class exact(i128 num, i128 den) {
  const auto z = [](i128 v) {
    const bool negative = v < 0;
    unsigned __int128 m = negative ? -static_cast<unsigned __int128>(v) : v;
    mpz_class out = static_cast<unsigned long>(m >> 64);
    out <<= 64;
    out += static_cast<unsigned long>(static_cast<uint64_t>(m));
    return negative ? mpz_class(-out) : out;
  };
  mpq_class q(z(num), z(den));
  q.canonicalize();
  return q;
}

void checkPolynomial(std::string_view text) {
  std::vector<linalg::PolynomialTerm> terms;
  int degree = -1;
  const linalg::PolynomialRead status = linalg::readPolynomialTerms(text, terms, degree);
  const PolynomialModel model = modelPolynomial(text);
  fuzzRequire(status == model.status, "a polynomial reads, or fails, as its rules say",
              std::string(text));
  // Without parentheses or products the reading of the experts and checks
  // is the term-by-term one; with them it must not fail in any other way.
  std::vector<linalg::PolynomialTerm> read;
  int readDegree = -1;
  const linalg::PolynomialRead either = linalg::readPolynomial(text, read, readDegree);
  if (!linalg::writtenAsExpression(text)) {
    fuzzRequire(either == status && readDegree == degree && read.size() == terms.size(),
                "a polynomial without parentheses reads term by term", std::string(text));
  }
  if (status != linalg::PolynomialRead::Ok) return;
  fuzzRequire(degree == model.degree && terms.size() == model.terms.size(),
              "a polynomial has the terms and the degree of its rules", std::string(text));
  for (size_t k = 0; k < terms.size(); ++k)
    fuzzRequire(terms[k].num == model.terms[k].num && terms[k].den == model.terms[k].den &&
                    terms[k].power == model.terms[k].power,
                "each term is read as written", std::string(text));

  // The sums of the powers in 128 bits, as long as they fit.
  const std::vector<mpq_class> sums = linalg::exactCoefficients(terms);
  fuzzRequire(sums.size() == linalg::kMaxPower + 1, "a coefficient for every power");
  for (int p = 0; p <= linalg::kMaxPower; ++p) {
    i128 num = 0;
    i128 den = 1;
    bool fits = true;
    for (const Term& t : model.terms) {
      if (t.power != p || !fits) continue;
      i128 a = 0, b = 0, c = 0;
      fits = !__builtin_mul_overflow(num, static_cast<i128>(t.den), &a) &&
             !__builtin_mul_overflow(static_cast<i128>(t.num), den, &b) &&
             !__builtin_add_overflow(a, b, &c) &&
             !__builtin_mul_overflow(den, static_cast<i128>(t.den), &den);
      if (!fits) break;
      num = c;
      const i128 g = gcd128(num, den);
      if (g > 1) num /= g, den /= g;
    }
    if (fits)
      fuzzRequire(sums[static_cast<size_t>(p)] == exact(num, den),
                  "a coefficient is the sum of the terms of its power", std::string(text));
  }
}

// --- the eigenvalue list -------------------------------------------------------------

void checkEigenvalueList(std::string_view text, size_t limit) {
  std::vector<orv::Fraction> values{{7, 3}};
  const bool listed = linalg::readEigenvalueList(text, values, limit);
  size_t word = std::string_view::npos;
  for (std::string_view w : {"Корни"_cp, "корни"_cp, "Собст"_cp, "собст"_cp})
    word = std::min(word, text.find(w));
  const size_t open = word == std::string_view::npos ? word : text.find('{', word);
  const size_t close = open == std::string_view::npos ? open : text.find('}', open + 1);
  fuzzRequire(listed == (close != std::string_view::npos),
              "a list is a word, then \"{\", then \"}\"", std::string(text));
  if (!listed) {
    fuzzRequire(values.size() == 1 && values[0].num == 7 && values[0].den == 3,
                "a line without a list leaves the values alone");
    return;
  }
  std::string kept;
  for (char c : text.substr(open + 1, close - open - 1))
    if (isDigit(c) || c == ',' || c == '-' || c == '/') kept += c;
  std::vector<orv::Fraction> expected;
  for (size_t pos = 0; expected.size() < limit;) {
    const size_t comma = std::min(kept.find(',', pos), kept.size());
    const std::optional<Ratio> r = ratioOf(std::string_view(kept).substr(pos, comma - pos));
    if (!r) break;
    i128 num = r->num, den = r->den;
    if (den < 0) num = -num, den = -den;
    const i128 g = gcd128(num, den);
    num /= g, den /= g;
    if (num < INT32_MIN || num > INT32_MAX || den > INT32_MAX) break;
    expected.push_back({static_cast<int32_t>(num), static_cast<int32_t>(den)});
    if (comma == kept.size()) break;
    pos = comma + 1;
  }
  fuzzRequire(values.size() == expected.size(), "a list holds the values its rules read",
              std::string(text));
  for (size_t k = 0; k < values.size(); ++k)
    fuzzRequire(values[k].num == expected[k].num && values[k].den == expected[k].den,
                "each value of a list in lowest terms", std::string(text));
}

// --- the eigenvector answer ------------------------------------------------------------

// |A - xE| of a diagonal matrix as the experts write it: "F(x)=" and the
// terms from the highest power down.
std::string polynomialLine(const std::vector<int>& diagonal) {
  std::vector<long> c{1};  // by power: the product of (d - x)
  for (int d : diagonal) {
    std::vector<long> next(c.size() + 1, 0);
    for (size_t k = 0; k < c.size(); ++k) {
      next[k] += d * c[k];
      next[k + 1] -= c[k];
    }
    c = next;
  }
  std::string line = "F(x)=";
  for (size_t k = c.size(); k-- > 0;) {
    if (c[k] == 0) continue;
    line += (c[k] > 0 ? "+" : "") + std::to_string(c[k]);
    if (k >= 1) line += "x^" + std::to_string(k);
  }
  return line;
}

size_t rank(std::vector<std::vector<mpq_class>> rows) {
  size_t r = 0;
  const size_t columns = rows.empty() ? 0 : rows[0].size();
  for (size_t c = 0; c < columns && r < rows.size(); ++c) {
    size_t pivot = r;
    while (pivot < rows.size() && rows[pivot][c] == 0)
      ++pivot;
    if (pivot == rows.size()) continue;
    std::swap(rows[pivot], rows[r]);
    for (size_t i = r + 1; i < rows.size(); ++i) {
      const mpq_class f = rows[i][c] / rows[r][c];
      for (size_t j = c; j < columns; ++j)
        rows[i][j] -= f * rows[r][j];
    }
    ++r;
  }
  return r;
}

// The verdict the eigenvector check's reading gives for a diagonal task
// whose polynomial passed, the answer matrix being the task: its
// eigenvectors for a value are the vectors of its length that are 0
// wherever the diagonal differs from the value, and the vectors given for
// each eigenvalue must be as many as its diagonal entries and independent.
int modelEigenvectorVerdict(const std::vector<int>& diagonal, std::string_view line) {
  std::string s;
  for (char c : line)
    if (isDigit(c) || std::string_view(",-./:;=Ss{}[]").find(c) != std::string_view::npos) s += c;
  const size_t n = diagonal.size();
  const auto number = [](std::string_view t) -> std::optional<mpq_class> {
    if (t.find_first_not_of("0123456789-/") != std::string_view::npos) return std::nullopt;
    const std::optional<Ratio> r = ratioOf(t);
    if (!r) return std::nullopt;
    mpq_class q(r->num, r->den);
    q.canonicalize();
    return q;
  };
  std::vector<std::pair<mpq_class, std::vector<mpq_class>>> vectors;
  int code = 0;
  size_t pos = 0;
  while (code == 0 && pos < s.size()) {
    if (s[pos] != 'S' && s[pos] != 's') {
      code = 3;
      break;
    }
    if (++pos == s.size() || s[pos] != '=') {
      code = 4;
      break;
    }
    const size_t colon = s.find(':', ++pos);
    const std::optional<mpq_class> value =
        colon == std::string::npos ? std::nullopt
                                   : number(std::string_view(s).substr(pos, colon - pos));
    if (!value) {
      code = 5;
      break;
    }
    pos = colon + 1;
    if (pos == s.size() || (s[pos] != '{' && s[pos] != '[')) {
      code = 6;
      break;
    }
    for (;;) {
      const bool columns = s[pos] == '[';
      const char close = columns ? ']' : '}';
      ++pos;  // past "{" or "["
      std::vector<std::vector<mpq_class>> given;
      std::vector<mpq_class> w;
      bool closed = false;
      while (code == 0 && !closed) {
        const size_t end = s.find_first_of(std::string(",") + close, pos);
        if (end == std::string::npos) {
          code = 6;
          break;
        }
        const std::optional<mpq_class> c = number(std::string_view(s).substr(pos, end - pos));
        if (!c || (columns && c->get_den() != 1)) {
          code = 5;
          break;
        }
        if (columns) {
          // Column j of the diagonal answer matrix.
          std::vector<mpq_class> column;
          const mpz_class j = c->get_num();
          for (size_t i = 0; j >= 1 && j <= static_cast<long>(n) && i < n; ++i)
            column.push_back(j == static_cast<long>(i + 1) ? mpq_class(diagonal[i]) : 0);
          given.push_back(column);
        } else {
          w.push_back(*c);
        }
        pos = end + 1;
        closed = s[end] == close;
      }
      if (code != 0) break;
      if (!columns) given.push_back(w);
      bool right = true;
      for (const std::vector<mpq_class>& v : given) {
        if (!right) break;
        right = v.size() == n;
        for (size_t i = 0; right && i < n; ++i)
          right = v[i] == 0 || diagonal[i] == *value;
        vectors.push_back({*value, v});
      }
      if (!right) {
        code = 2;
        break;
      }
      if (pos == s.size()) break;
      if (s[pos] == '.') {
        pos = s.size();
        break;
      }
      if (s[pos] == ';') {
        ++pos;
        break;
      }
      if (s[pos] != '{' && s[pos] != '[') break;
    }
  }
  // Every eigenvalue of a diagonal task is a rational root; each needs a
  // basis of its eigenspace, and a value that is none has no vectors.
  for (const auto& [value, v] : vectors)
    if (std::find(diagonal.begin(), diagonal.end(), value) == diagonal.end()) return 1;
  for (const int d : diagonal) {
    std::vector<std::vector<mpq_class>> rows;
    for (const auto& [value, v] : vectors)
      if (value == d && v.size() == n) rows.push_back(v);
    const size_t dimension = static_cast<size_t>(std::count(diagonal.begin(), diagonal.end(), d));
    if (rows.size() != dimension || rank(rows) != dimension) return 1;
  }
  return code;
}

void checkEigenvectorAnswer(const std::vector<int>& diagonal, std::string_view line) {
  MatrixRecord task = linalg::blankRecord(0);
  task.rows = task.columns = static_cast<int16_t>(diagonal.size());
  for (size_t i = 0; i < diagonal.size(); ++i)
    task.numerators[i][i] = diagonal[i];
  MatrixRecord polynomial = task;
  polynomial.setText(polynomialLine(diagonal));
  MatrixRecord answer = task;
  answer.setText(line);
  const std::array<MatrixRecord, 3> fairCopy{task, polynomial, answer};
  const int verdict = linalg::eigenvectorVerdict({task, fairCopy});
  fuzzRequire(verdict == modelEigenvectorVerdict(diagonal, answer.text()),
              "an eigenvector answer gets the verdict of its rules",
              orv::fromCp866(answer.text()) + " gave " + std::to_string(verdict));
}

}  // namespace

int eigen_answers(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const uint8_t choice = in.u8();
  const size_t limit = choice % 8;
  const size_t n = 1 + (choice >> 3) % 4;
  std::vector<int> diagonal;
  for (size_t i = 0; i < 4; ++i) {
    const int d = in.i8() % 4;
    if (i < n) diagonal.push_back(d);
  }
  const std::string_view text = in.rest();
  checkPolynomial(text);
  checkEigenvalueList(text, limit);
  checkEigenvectorAnswer(diagonal, text);
  return 0;
}

}  // namespace fuzz
