// Polynomial lines: which lines name a polynomial, how a polynomial text is
// read, and the characteristic polynomial against an expansion of the
// determinant of A - xE along its first row (an independent calculation).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/matrix/polynomial.h"
#include "linalg/testing/records.h"

namespace linalg {
namespace {

using exact::BigInt;
using exact::BigRational;

// num/den in lowest terms, whichever big-number type the engine is built on.
BigRational fraction(int64_t num, int64_t den) {
  // den must not be zero. The callers below see to that by drawing denominators from 1 to 4 or by
  // putting 1 in place of a zero one.
  return exact::rationalOf(exact::Checked64(num), exact::Checked64(den));
}

using testing::matrix;

// A line counts when F(x) in either letter case is followed by an equals sign, with other words
// allowed in front. The three refused lines lack the equals sign, the letter F and the argument x
// in turn.
TEST(PolynomialLine, NamesAndText) {
  EXPECT_TRUE(isPolynomialLine("F(x)=x^2"));
  EXPECT_TRUE(isPolynomialLine("so f(X) = 1"));
  EXPECT_FALSE(isPolynomialLine("F(x) x^2"));
  EXPECT_FALSE(isPolynomialLine("G(x)=x^2"));
  EXPECT_FALSE(isPolynomialLine("F(y)=x^2"));
  // The text starts after the first equals sign; a later one stays in it, and it is left to the
  // reader of the text to judge it.
  EXPECT_EQ(polynomialText("F(x)=x^2=1"), "x^2=1");
}

// Expected coefficients, lowest power first, so ({5, -1}) stands for 5 - x. They are padded with
// zeros to kMaxPower + 1 entries because comparing vectors compares their lengths too.
std::vector<BigRational> coefficients(std::initializer_list<BigRational> byPower) {
  std::vector<BigRational> out(byPower);
  out.resize(kMaxPower + 1, 0);
  return out;
}

// Omitted parts have defaults: a lone sign is a coefficient of 1 with that sign, a missing
// numerator is 1 and a missing exponent is 1, so "/3x^" reads as x/3. Like powers are summed: 3x^2
// + x^2 gives 4. A well-formed exponent above the limit is BadExponent, while one too long for 32
// bits is already a SyntaxError.
TEST(PolynomialReading, TermsPowersAndErrors) {
  const struct {
    const char* text;
    PolynomialRead result;
    int degree;
    std::vector<BigRational> byPower;
  } cases[] = {
      {"x^2-5x-2", PolynomialRead::Ok, 2, coefficients({-2, -5, 1})},
      {"-x^1+5", PolynomialRead::Ok, 1, coefficients({5, -1})},
      {"2x^2-1/2", PolynomialRead::Ok, 2, coefficients({BigRational(-1, 2), 0, 2})},
      {" 3 X ^ 2 + x ^ 2 - x", PolynomialRead::Ok, 2, coefficients({0, -1, 4})},
      {"/3x^", PolynomialRead::Ok, 1, coefficients({0, BigRational(1, 3)})},
      {"x^5", PolynomialRead::Ok, 5, coefficients({0, 0, 0, 0, 0, 1})},
      {"", PolynomialRead::Ok, 0, coefficients({})},
      {"-", PolynomialRead::Ok, 0, coefficients({-1})},
      {"-2147483647/2147483647", PolynomialRead::Ok, 0, coefficients({-1})},
      {"-2147483648", PolynomialRead::SyntaxError, 0, {}},
      {"x^6", PolynomialRead::BadExponent, 0, {}},
      {"x^99999", PolynomialRead::BadExponent, 0, {}},
      {"2xx", PolynomialRead::SyntaxError, 0, {}},
      {"x2", PolynomialRead::SyntaxError, 0, {}},
      {"x/2", PolynomialRead::SyntaxError, 0, {}},
      {"x^2^2", PolynomialRead::SyntaxError, 0, {}},
      {"1/0", PolynomialRead::SyntaxError, 0, {}},
      // Beyond 16 bits is read whole; beyond 32 bits is no number.
      {"70000x", PolynomialRead::Ok, 1, coefficients({0, 70000})},
      {"4294967297", PolynomialRead::SyntaxError, 0, {}},
      {"x^4294967297", PolynomialRead::SyntaxError, 0, {}},
  };
  for (const auto& c : cases) {
    std::vector<PolynomialTerm> terms;
    // Starts at a value no polynomial has, so a reader that forgets to set the degree cannot pass
    // for a constant.
    int degree = -1;
    EXPECT_EQ(readPolynomial(c.text, terms, degree), c.result) << c.text;
    // For a refused text only the result code is checked; the degree and the empty coefficients in
    // its table row are fillers.
    if (c.result != PolynomialRead::Ok) continue;
    EXPECT_EQ(degree, c.degree) << c.text;
    EXPECT_EQ(exactCoefficients(terms), c.byPower) << c.text;
  }
}

// --- |A - xE| by expansion along the first row ------------------------------------------

using Poly = std::vector<BigRational>;  // by power

// Convolution of the coefficients: (2 - x)(3 - x) is {2, -1} times {3, -1} and gives {6, -5, 1}.
// Neither factor may be empty, as the length of the result is worked out from both sizes; the
// polynomials built here have at least one entry.
Poly operator*(const Poly& a, const Poly& b) {
  Poly out(a.size() + b.size() - 1, 0);
  for (size_t i = 0; i < a.size(); ++i)
    for (size_t j = 0; j < b.size(); ++j)
      out[i + j] += a[i] * b[j];
  return out;
}

// Adds p to sum with the given sign, +1 or -1. The sum grows first when p is longer, since the
// products of one expansion differ in degree.
void addTo(Poly& sum, const Poly& p, int sign) {
  if (sum.size() < p.size()) sum.resize(p.size(), 0);
  for (size_t i = 0; i < p.size(); ++i)
    sum[i] += sign * p[i];
}

// Determinant by cofactors of the first row, calling itself on ever smaller minors. For {1 - x, 2;
// 3, 4 - x} it adds (1 - x)(4 - x) and subtracts 2 * 3, which leaves x^2 - 5x - 2. The work grows
// like n!, so it suits only small matrices. m must be square and not empty.
Poly expand(const std::vector<std::vector<Poly>>& m) {
  if (m.size() == 1) return m[0][0];
  Poly sum{0};
  for (size_t c = 0; c < m.size(); ++c) {
    std::vector<std::vector<Poly>> minor;
    // The minor leaves out row 0 and column c; the order of the other rows and columns must stay,
    // or the sign would change.
    for (size_t r = 1; r < m.size(); ++r) {
      minor.emplace_back();
      for (size_t k = 0; k < m.size(); ++k)
        if (k != c) minor.back().push_back(m[r][k]);
    }
    addTo(sum, m[0][c] * expand(minor), c % 2 == 0 ? 1 : -1);
  }
  return sum;
}

// Builds A - xE cell by cell and expands it. Only a.rows is looked at, so the matrix must be
// square. The result has n + 1 entries, and the leading one is 1 for even n and -1 for odd n, the
// sign convention the tested function has to share.
Poly characteristicByExpansion(const MatrixRecord& a) {
  const int n = a.rows;
  std::vector<std::vector<Poly>> m(static_cast<size_t>(n),
                                   std::vector<Poly>(static_cast<size_t>(n)));
  for (int r = 1; r <= n; ++r)
    for (int c = 1; c <= n; ++c) {
      // Mirrors the rule that a zero denominator counts as 1, so that the zeroDen case can be
      // compared at all.
      const BigRational v = fraction(a.num(r, c), a.den(r, c) == 0 ? 1 : a.den(r, c));
      // Only diagonal cells carry the -x term; the others are constants.
      m[r - 1][c - 1] = r == c ? Poly{v, -1} : Poly{v};
    }
  Poly p = expand(m);
  p.resize(static_cast<size_t>(n) + 1, 0);
  return p;
}

TEST(CharacteristicPolynomial, AgainstTheExpansion) {
  // The fixed cases cover size 1, repeated eigenvalues, fractions, the zero matrix and cells at
  // the ends of the 32-bit range, whose products need more than 32 bits.
  std::vector<MatrixRecord> cases = {
      matrix("", "5"),
      matrix("", "1 2; 3 4"),
      matrix("", "2 1; 0 2"),
      matrix("", "1/2 -3; 7/5 0"),
      matrix("", "0 0 0; 0 0 0; 0 0 0"),
      matrix("", "2 0 0 0 0; 0 2 0 0 0; 0 0 2 0 0; 0 0 0 2 0; 0 0 0 0 2"),
      matrix("", "2147483647 -2147483648; 2147483647 2147483647"),
  };
  // A fixed seed, so a failure comes back on the next run with the same standard library.
  std::mt19937 rng(13);
  std::uniform_int_distribution<int32_t> cell(-9, 9);
  std::uniform_int_distribution<int32_t> den(1, 4);
  for (int n = 1; n <= kMaxSize; ++n)
    for (int k = 0; k < 5; ++k) {
      MatrixRecord m = blankRecord(0);
      m.rows = m.columns = static_cast<int16_t>(n);
      for (int r = 1; r <= n; ++r)
        for (int c = 1; c <= n; ++c) {
          // Numerator and denominator are drawn apart and not reduced, so cells such as 4/2 occur
          // as well.
          m.num(r, c) = cell(rng);
          m.den(r, c) = den(rng);
        }
      cases.push_back(m);
    }
  // With the cell 1/0 taken as 1, both sides should give (3 - x)^2 - 1 = x^2 - 6x + 8.
  MatrixRecord zeroDen = matrix("", "3 1; 1 3");
  zeroDen.den(1, 2) = 0;  // read as 1
  cases.push_back(zeroDen);
  for (const MatrixRecord& m : cases) {
    const Poly expected = characteristicByExpansion(m);
    EXPECT_EQ(exactCharacteristicPolynomial(m), expected) << m.rows;
  }
}

// An empty vector means that there is no polynomial; the zero matrix, by contrast, has one.
TEST(CharacteristicPolynomial, NoneForANonSquareMatrix) {
  EXPECT_TRUE(exactCharacteristicPolynomial(matrix("", "1 2 3; 4 5 6")).empty());
}

}  // namespace
}  // namespace linalg

namespace linalg {
namespace {

using exact::BigInt;
using exact::BigRational;

// Writes the candidates in the order they are returned, leaving out a denominator of 1. The limit
// counts signed candidates, so 6 means three values with both signs.
std::string candidatesText(int64_t p, int64_t q, size_t limit = 40) {
  std::string out;
  for (const Candidate& c : rootCandidates(p, q, limit)) {
    if (!out.empty()) out += ",";
    out += std::to_string(c.num) + (c.den == 1 ? "" : "/" + std::to_string(c.den));
  }
  return out;
}

// Candidates are a/b with a dividing p and b dividing q. The numerator runs outside and the
// denominator inside, both upwards, and the positive value comes before the negative one. The
// signs of p and q make no difference.
TEST(RootCandidates, DivisorsInTheirOrder) {
  EXPECT_EQ(candidatesText(-1, 1), "1,-1");
  EXPECT_EQ(candidatesText(6, 1), "1,-1,2,-2,3,-3,6,-6");
  EXPECT_EQ(candidatesText(-1, 4), "1,-1,1/2,-1/2,1/4,-1/4");
  // a = 2 with b = 2 shares a divisor and is left out.
  EXPECT_EQ(candidatesText(2, 2), "1,-1,1/2,-1/2,2,-2");
  EXPECT_EQ(candidatesText(36, 1, 6), "1,-1,2,-2,3,-3");
  // Near 2^31 the divisors are found at once: a prime, and 2^31 itself.
  EXPECT_EQ(candidatesText(2147483647, 1), "1,-1,2147483647,-2147483647");
  EXPECT_EQ(candidatesText(-2147483648LL, 1, 6), "1,-1,2,-2,4,-4");
  EXPECT_EQ(candidatesText(2147483647, 2147483629),
            "1,-1,1/2147483629,-1/2147483629,"
            "2147483647,-2147483647,"
            "2147483647/2147483629,-2147483647/2147483629");
}

// Unlike coefficients(), this pads nothing: short lists and trailing zeros reach the tested
// function as written.
std::vector<BigRational> rationals(std::initializer_list<BigRational> values) {
  return std::vector<BigRational>(values);
}

// The product of (x - r) over the roots, times `factor`, by power.
std::vector<BigRational> withRoots(const std::vector<BigRational>& roots,
                                   const BigRational& factor) {
  // Starts from the constant factor and replaces p by x * p - r * p for each root. Roots 2 and -3
  // with factor 1 give {1}, {-2, 1}, then {-6, 1, 1}, that is x^2 + x - 6. A root listed twice
  // becomes a double root.
  std::vector<BigRational> p{factor};
  for (const BigRational& r : roots) {
    std::vector<BigRational> next(p.size() + 1, 0);
    for (size_t k = 0; k < p.size(); ++k) {
      next[k + 1] += p[k];
      next[k] -= r * p[k];
    }
    p = next;
  }
  return p;
}

TEST(RationalRoots, EveryRootInCandidateOrder) {
  // 2^70 does not fit 64 bits. As a common factor it cancels and the roots are still found; as a
  // root itself it stays in the last coefficient, and then only the root 0 is reported.
  const exact::BigInt big = exact::BigInt(1) << 70;
  const struct {
    const char* what;
    std::vector<BigRational> byPower;
    std::vector<BigRational> roots;
  } cases[] = {
      {"whole roots in candidate order", withRoots(rationals({-3, 2}), 1), rationals({2, -3})},
      {"a fractional root", withRoots(rationals({2, BigRational(1, 3)}), 3),
       rationals({BigRational(1, 3), 2})},
      {"zero first", withRoots(rationals({0, -2, 2}), 1), rationals({0, 2, -2})},
      {"a double root once", withRoots(rationals({5, 5, -1}), -2), rationals({-1, 5})},
      {"no rational root", rationals({-2, 0, 1}), rationals({})},
      {"the zero polynomial", rationals({0, 0, 0}), rationals({})},
      {"trailing zeros above the degree", rationals({-1, 1, 0, 0}), rationals({1})},
      // The leading coefficient of the whole polynomial gives the
      // denominators: 2x^2 - 11x + 12 has the roots 3/2 and 4.
      {"a root over the leading coefficient", rationals({12, -11, 2}),
       rationals({exact::BigRational(3, 2), 4})},
      {"2x^3 - 3x^2 - 3x + 2", rationals({2, -3, -3, 2}),
       rationals({-1, exact::BigRational(1, 2), 2})},
      {"6x^2 - 5x + 1", rationals({1, -5, 6}),
       rationals({exact::BigRational(1, 2), exact::BigRational(1, 3)})},
      // Far beyond forty candidates and any line of text.
      {"a root with many divisors below it", withRoots(rationals({720720, -1}), 1),
       rationals({-1, 720720})},
      {"a root over many divisors", withRoots(rationals({exact::BigRational(-1, 102960)}), 102960),
       rationals({exact::BigRational(-1, 102960)})},
      {"coefficients beyond 64 bits", withRoots(rationals({1, 2}), exact::BigRational(big)),
       rationals({1, 2})},
      {"coefficients beyond 64 bits over a denominator",
       withRoots(rationals({-1, exact::BigRational(1, 2)}), exact::BigRational(1, big)),
       rationals({-1, exact::BigRational(1, 2)})},
      // An end beyond 64 bits lists no candidates.
      {"a last coefficient beyond 64 bits", withRoots(rationals({0, exact::BigRational(big)}), 1),
       rationals({0})},
  };
  for (const auto& c : cases)
    EXPECT_EQ(rationalRoots(c.byPower), c.roots) << c.what;
}

// The ends are taken after scaling to whole coefficients without a common divisor and with a
// positive leading one. So {4, 0, 2} becomes {2, 0, 1}, {-1/4, 0, 1} becomes {-1, 0, 4}, and 12
// over -2 turns into -12 over 2. Zeros at the low end are skipped, and the zero polynomial has no
// ends.
TEST(RationalRoots, TheoremEnds) {
  const struct {
    const char* what;
    std::vector<exact::BigRational> byPower;
    int64_t lowest;
    int64_t leading;
  } cases[] = {
      // A monic polynomial with whole coefficients keeps its own.
      {"monic", rationals({6, -5, 1}), 6, 1},
      {"monic, zero constant", rationals({0, 0, -4, 0, 1}), -4, 1},
      {"whole", rationals({12, -11, 2}), 12, 2},
      {"negative leading", rationals({12, -11, -2}), -12, 2},
      {"primitive", rationals({4, 0, 2}), 2, 1},
      {"monic with fractions", rationals({exact::BigRational(-1, 4), 0, 1}), -1, 4},
  };
  for (const auto& c : cases) {
    const std::optional<TheoremEnds> ends = rootTheoremEnds(c.byPower);
    // Ends the test here, because the lines below read through the optional.
    ASSERT_TRUE(ends) << c.what;
    EXPECT_EQ(ends->lowest, c.lowest) << c.what;
    EXPECT_EQ(ends->leading, c.leading) << c.what;
  }
  EXPECT_FALSE(rootTheoremEnds(rationals({0, 0})));
}

// Random polynomials of rational roots, up to degree kMaxPower, with a
// rational factor: the roots found are the distinct roots they were built
// from, 0 first.
TEST(RationalRoots, AreTheRootsThePolynomialWasBuiltFrom) {
  std::mt19937 gen(5);
  std::uniform_int_distribution<int> num(-12, 12);
  std::uniform_int_distribution<int> den(1, 4);
  std::uniform_int_distribution<int> degree(1, kMaxPower);
  for (int round = 0; round < 300; ++round) {
    std::vector<BigRational> roots;
    for (int k = degree(gen); k > 0; --k) {
      roots.push_back(fraction(num(gen), den(gen)));
    }
    // The value tested and the value used are two separate draws, so the factor can still come out
    // as 0. The next line turns that into 1, since a zero polynomial would lose the roots it was
    // built from.
    BigRational factor = fraction(num(gen) == 0 ? 1 : num(gen), den(gen));
    if (factor == 0) factor = 1;
    std::vector<exact::BigRational> found = rationalRoots(withRoots(roots, factor));
    // Draws can repeat, also as 2/2 and 1/1, while a repeated root is reported once. Sorting must
    // come first, as both unique and binary_search rely on it.
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    if (std::binary_search(roots.begin(), roots.end(), exact::BigRational(0))) {
      ASSERT_FALSE(found.empty()) << round;
      EXPECT_EQ(found.front(), 0) << round;
    }
    // Order is checked above only for the root 0; from here the two sets are compared. Duplicates
    // in found are kept, so a root reported twice fails the test.
    std::sort(found.begin(), found.end());
    ASSERT_EQ(found, roots) << round;
  }
}

}  // namespace
}  // namespace linalg

namespace linalg {
namespace {

using exact::BigInt;
using exact::BigRational;

// A list needs its word before the opening brace and a closing brace after it. Pieces are read
// from the left until one is no valid number, and the values before it still count: "2,1-2,3"
// gives just 2. Fractions are reduced with the sign in the numerator, so 6/-4 becomes -3/2.
TEST(EigenvalueList, WordsBracesAndPieces) {
  using orv::Fraction;
  const struct {
    const char* text;
    bool list;
    std::vector<Fraction> values;
  } cases[] = {
      {"Корни{2,3}", true, {{2, 1}, {3, 1}}},
      {"собст. значения { -1/2 , 4/2 }", true, {{-1, 2}, {2, 1}}},
      {"корни{}", true, {}},
      {"Собст{2,,3}", true, {{2, 1}}},     // up to the first empty piece
      {"Собст{2,1-2,3}", true, {{2, 1}}},  // up to a piece that is no number
      {"Собст{1/0}", true, {}},            // nor is a zero denominator
      // Read whole: nothing is cut after ten characters, and a value beyond
      // 32 bits or without lowest terms in them ends the list.
      {"Корни{00000000002,3}", true, {{2, 1}, {3, 1}}},
      {"Корни{2,12345678901}", true, {{2, 1}}},
      {"Корни{2,-2147483648/-1}", true, {{2, 1}}},
      {"Корни{6/-4}", true, {{-3, 2}}},
      {"Собст{1,2,3,4,5,6,7,8,9,10,11,12}",
       true,  // at most the limit
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}}},
      {"{2} корни", false, {}},
      {"Корни{2", false, {}},
      {"Найдите собственные векторы", false, {}},
  };
  for (const auto& c : cases) {
    std::vector<Fraction> values;
    EXPECT_EQ(readEigenvalueList(orv::toCp866(c.text), values, 10), c.list) << c.text;
    // When the line is no list, only the refusal is checked and nothing is expected of values.
    if (c.list) {
      EXPECT_EQ(values, c.values) << c.text;
    }
  }
}

}  // namespace
}  // namespace linalg
