// The check of the eigenvectors ("собс"): the eigenvalues from the student's
// polynomial, every vector of the answer line "S=2:{1,0};S=3:{0,1}." tested
// by A*w = S*w, and the number of independent vectors against the sum of the
// eigenspaces' dimensions, all exactly.
#include <string>
#include <utility>
#include <vector>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"
#include "linalg/matrix/polynomial.h"

namespace linalg {

using namespace orv::literals;

namespace {

// A number of the answer line: only "-", "/" and digits, read whole, with
// a denominator that is not 0.
bool readNumber(std::string_view text, RationalCell& out) {
  for (char c : text)
    if (!((c >= '0' && c <= '9') || c == '-' || c == '/')) return false;
  int32_t n = 0;
  int32_t d = 1;
  if (!orv::readWholeFraction(text, n, d)) return false;
  out = {n, d};
  return true;
}

}  // namespace

int eigenvectorVerdict(const AnswerRecords& records) {
  const MatrixRecord& task = records.task;
  const MatrixRecord& answer = records.answer();
  std::vector<exact::BigRational> roots;
  if (const int search = polynomialSearch(records, roots); search != kVerdictRight)
    return kSearchFailed + search;
  const MatrixRecord a = workingCopy(task);
  const size_t n = static_cast<size_t>(a.rows);
  int expected = 0;
  for (const exact::BigRational& value : roots)
    expected += exactEigenspaceDimension(a, value);

  const std::string s = keepOnly(answer.text(), ",-./:;=Ss{}");
  std::vector<std::vector<RationalCell>> vectors;
  int code = kVerdictRight;
  size_t pos = 0;
  while (code == kVerdictRight && pos < s.size()) {
    if (s[pos] != 'S' && s[pos] != 's') {
      code = 3;
      break;
    }
    if (++pos >= s.size() || s[pos] != '=') {
      code = 4;
      break;
    }
    ++pos;
    const size_t colon = s.find(':', pos);
    RationalCell cell;
    if (colon == std::string::npos ||
        !readNumber(std::string_view(s).substr(pos, colon - pos), cell)) {
      code = 5;
      break;
    }
    const exact::BigRational value = exactValue(cell.num, cell.den);
    pos = colon + 1;
    if (pos >= s.size() || s[pos] != '{') {
      code = 6;
      break;
    }
    // The vectors of this value, each "{a,b,...}".
    while (code == kVerdictRight) {
      ++pos;  // past "{"
      std::vector<RationalCell> w;
      for (;;) {
        const size_t end = s.find_first_of(",}", pos);
        RationalCell c;
        if (end == std::string::npos) {
          code = 6;
        } else if (!readNumber(std::string_view(s).substr(pos, end - pos), c)) {
          code = 5;
        } else {
          w.push_back(c);
          pos = end + 1;
          if (s[end] == ',') continue;
        }
        break;
      }
      if (code != kVerdictRight) break;
      // More vectors than a matrix holds are no basis of any eigenspace.
      if (vectors.size() >= static_cast<size_t>(kMaxSize)) return 1;
      const bool right = exactIsEigenvector(a, value, w);
      // A vector of another length has no place among the others.
      if (w.size() == n) vectors.push_back(std::move(w));
      if (!right) {
        code = 2;
        break;
      }
      if (pos >= s.size()) break;
      if (s[pos] == '.') {
        pos = s.size();
        break;
      }
      if (s[pos] == ';') {
        ++pos;
        break;
      }
      if (s[pos] != '{') break;
    }
  }
  // The vectors as the rows of a matrix: its rank is that of the columns.
  if (exactRankOfRows(vectors, static_cast<int>(n)) != expected) return 1;
  return code;
}

std::string eigenvectorMessage(int code) {
  if (code >= kSearchFailed) return charpolyMessage(code - kSearchFailed);
  switch (code) {
    case kVerdictRight:
      return std::string(
          "Вы правильно нашли собственные вектора и собственные значения. Поздравляю."_cp);
    case 1:
      return std::string(
          "Ошибка в числе или в линейной зависимости собственных векторов. Думайте!"_cp);
    case 2:
      return std::string(
          "Ошибка в численном ответе собственного вектора или собственного значения"_cp);
    case 3:
    case 4:
      return std::string(
          "Ошибка в стандарте S=<собтвенное значение>:{вектор}..{вектор};S= и т.п. "_cp);
    case 5:
      return std::string(
          "Ошибка  в  стандартной  записи  числа  -  < числитель >/< знаменатель>"_cp);
    default:
      return {};
  }
}

}  // namespace linalg
