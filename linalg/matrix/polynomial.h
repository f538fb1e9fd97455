// Polynomials of the spectral experts and their checks: the line that names
// a polynomial ("F(x)=..."), its reading into terms, and the characteristic
// polynomial |A - xE| of a matrix computed exactly.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/fraction.h"
#include "linalg/matrix/exact_integers.h"
#include "linalg/matrix/matrix_record.h"

namespace linalg {

// The highest power a polynomial line may hold.
inline constexpr int kMaxPower = 5;

// Whether a text line (code page 866) names a polynomial: it holds "f(X)",
// "F(X)", "f(x)" or "F(x)", and "=". The polynomial text is what follows the
// first "=".
bool isPolynomialLine(std::string_view text);
std::string_view polynomialText(std::string_view text);

// An eigenvalue list in a text line (code page 866): "Корни", "корни",
// "Собст" or "собст", then "{" and after it "}". Between the braces only ",",
// "-", "/" and the digits count; the pieces between commas are read whole
// (orv::readWholeFraction) in lowest terms, until the first empty piece or
// one that is no number, has a zero denominator or no lowest terms in 32
// bits, and at most `limit` of them. False (values untouched) when the line holds no
// list.
bool readEigenvalueList(std::string_view text, std::vector<orv::Fraction>& values, size_t limit);

// One term as written: sign * num / den * x^power.
struct PolynomialTerm {
  int32_t num = 0;  // the sign included
  int32_t den = 1;
  int power = 0;
};

enum class PolynomialRead { Ok, BadExponent, SyntaxError };

// Reads a polynomial text term by term: every character but "+", "-", "/",
// the digits, "X", "x" and "^" is dropped; terms are read left to right. A
// number that is not a whole 32-bit number, or a zero denominator, is a
// syntax error, as is a digit, "/" or a letter right after the letter; a
// power above kMaxPower or below 0 is an exponent error. On Ok `terms` holds
// the terms in their order and `degree` the highest power read (0 for an
// empty text).
PolynomialRead readPolynomialTerms(std::string_view text, std::vector<PolynomialTerm>& terms,
                                   int& degree);

// Whether a polynomial text is written with parentheses or products ("*" or
// the middle dot of code page 866), which the term-by-term reading drops.
bool writtenAsExpression(std::string_view text);

// Reads a polynomial text as the experts and checks take it. A text written
// as an expression is expanded: sums, products (written with "*", the
// middle dot or nothing between the factors), whole powers of factors,
// parentheses, and division by a non-zero number, as in "(1-x)(3-x)^2",
// "-(x-1)*(x-3)^2" or "x^2(x-5)+3x"; characters other than those of the
// term-by-term reading and "(", ")", "*" and the middle dot are dropped.
// There `terms` holds one term per power in lowest terms, `degree` the
// highest power whose coefficient is not 0; a power above kMaxPower is an
// exponent error, a coefficient that is no 32-bit fraction a syntax error.
// Any other text, and one that does not read as an expression (a remark in
// parentheses), is read term by term.
PolynomialRead readPolynomial(std::string_view text, std::vector<PolynomialTerm>& terms,
                              int& degree);

// The coefficients of powers 0..kMaxPower after summing the terms (a power
// written twice is summed).
std::vector<exact::BigRational> exactCoefficients(const std::vector<PolynomialTerm>& terms);

// A candidate root a/b (b > 0, in lowest terms).
struct Candidate {
  int64_t num;
  int64_t den;
};
// The candidate rational roots of a monic polynomial with integer-or-rational
// coefficients whose last non-zero coefficient is p/q (q > 0, p != 0): 1 and
// -1, then for each divisor a of |p| in increasing order and within it each
// divisor b of q in increasing order, when gcd(a, b) = 1 and a*b != 1, a/b
// and -a/b. At most `limit` of them. The divisors are found by trial division
// up to the square root, never by walking every number up to |p| (and not
// beyond 2^21: of a number above 2^42 only the divisors below 2^21 and their
// cofactors are found). Candidates other than 1 and -1 whose a/b exceeds
// `bound` are left out.
std::vector<Candidate> rootCandidates(int64_t p, int64_t q, size_t limit,
                                      double bound = std::numeric_limits<double>::infinity());

// The candidates the rational-root expert lists: rootCandidates(p, q) in
// their order for as long as the line "Делители={1,-1,..." stays within 75
// characters, the one that passes it included.
inline constexpr size_t kCandidatesTextMax = 75;
std::vector<Candidate> listedCandidates(int64_t p, int64_t q);
// The text of a candidate: "a" or "a/b".
std::string candidateText(const Candidate& c);

// The ends of the rational root theorem for a polynomial (coefficients by
// power): the lowest non-zero coefficient and the leading one of the
// primitive whole polynomial with the same roots, the leading one
// positive. Every rational root other than 0 is then among
// rootCandidates(lowest, leading); for a monic polynomial with whole
// coefficients the ends are its lowest non-zero coefficient and 1. Nullopt
// for the zero polynomial or an end beyond 64 bits.
struct TheoremEnds {
  int64_t lowest;
  int64_t leading;
};
std::optional<TheoremEnds> rootTheoremEnds(std::vector<exact::BigRational> byPower);

// The distinct rational roots of a polynomial (coefficients by power, the
// highest non-zero one its degree): 0 first when the constant term is 0,
// then the candidates of rootCandidates(lowest, leading) that are roots, in
// that order, however many candidates there are. Empty for the zero
// polynomial; only 0 (when it is a root) for an end beyond 64 bits, and of
// an end beyond 2^42 only the candidates built from the divisors that
// rootCandidates finds. Candidates beyond Cauchy's bound on the roots are
// not tried, and at most 200,000 are (ends with thousands of divisors each).
std::vector<exact::BigRational> rationalRoots(std::vector<exact::BigRational> byPower);

// |A - xE| of a square matrix, exactly: its n + 1 coefficients of the powers
// 0..n, the last one (-1)^n. Cells are read as num/den, a zero denominator
// read as 1. Empty for a matrix that is not square.
std::vector<exact::BigRational> exactCharacteristicPolynomial(const MatrixRecord& a);

}  // namespace linalg
