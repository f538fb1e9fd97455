// The check of the eigenvectors ("собс"): the eigenvalues from the student's
// polynomial, every vector of the answer line "S=2:{1,0};S=3:{0,1}." tested
// by A*w = S*w, and the number of independent vectors against the sum of the
// eigenspaces' dimensions, all exactly.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/exact_matrix.h"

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

// A vector of the answer and the value it was given for.
struct GivenVector {
  exact::BigRational value;
  std::vector<RationalCell> cells;
};

// What the answer line gives: the vectors in their order, and the code of
// the reading (0, or 3..6 when it stopped at a fault of the form).
struct ReadAnswer {
  std::vector<GivenVector> vectors;
  int code = kVerdictRight;
};

// Column `column` (1-based) of the answer matrix; empty when it has none.
std::vector<RationalCell> answerColumn(const MatrixRecord& answer, int32_t column) {
  std::vector<RationalCell> w;
  if (column < 1 || column > answer.columns) return w;
  for (int r = 1; r <= answer.rows; ++r)
    w.push_back({answer.num(r, column), answer.den(r, column)});
  return w;
}

// Reads the groups "S=2:{1,0}{0,1};S=3:[3]." of the answer line: after the
// value and ":" either vectors in braces, components separated by ",", or
// in brackets the numbers of the answer matrix's columns that hold them.
ReadAnswer readAnswer(const MatrixRecord& answer) {
  const std::string s = keepOnly(answer.text(), ",-./:;=Ss{}[]");
  ReadAnswer out;
  size_t pos = 0;
  auto fail = [&out](int code) {
    out.code = code;
    return out;
  };
  while (pos < s.size()) {
    if (s[pos] != 'S' && s[pos] != 's') return fail(3);
    if (++pos >= s.size() || s[pos] != '=') return fail(4);
    ++pos;
    const size_t colon = s.find(':', pos);
    RationalCell cell;
    if (colon == std::string::npos ||
        !readNumber(std::string_view(s).substr(pos, colon - pos), cell))
      return fail(5);
    const exact::BigRational value = exactValue(cell.num, cell.den);
    pos = colon + 1;
    if (pos >= s.size() || (s[pos] != '{' && s[pos] != '[')) return fail(6);
    // The vectors of this value, each "{a,b,...}" or "[j,k,...]".
    for (;;) {
      const bool columns = s[pos] == '[';
      const char close = columns ? ']' : '}';
      const std::string separators = std::string(",") + close;
      ++pos;  // past "{" or "["
      std::vector<RationalCell> w;
      for (;;) {
        const size_t end = s.find_first_of(separators, pos);
        if (end == std::string::npos) return fail(6);
        RationalCell c;
        if (!readNumber(std::string_view(s).substr(pos, end - pos), c)) return fail(5);
        // A column number is whole.
        if (columns && c.den != 1) return fail(5);
        if (columns) {
          out.vectors.push_back({value, answerColumn(answer, c.num)});
        } else {
          w.push_back(c);
        }
        pos = end + 1;
        if (s[end] == close) break;
      }
      if (!columns) out.vectors.push_back({value, std::move(w)});
      if (pos >= s.size()) return out;
      if (s[pos] == '.') return out;
      if (s[pos] == ';') {
        ++pos;
        break;
      }
      if (s[pos] != '{' && s[pos] != '[') break;
    }
  }
  return out;
}

}  // namespace

Judgement eigenvectorJudgement(const AnswerRecords& records) {
  const MatrixRecord a = workingCopy(records.task);
  const size_t n = static_cast<size_t>(a.rows);
  std::vector<exact::BigRational> values;
  const int search = spectralSearch(records, values);
  const ReadAnswer read = readAnswer(records.answer());

  // Whether each vector is an eigenvector of the value it was given for.
  std::vector<bool> eigen;
  for (const GivenVector& v : read.vectors)
    eigen.push_back(exactIsEigenvector(a, v.value, v.cells));
  // Reading stops at the first vector that is no eigenvector of its value;
  // the vectors up to it count for the verdict, all of them for the
  // criteria.
  const size_t firstWrong =
      static_cast<size_t>(std::find(eigen.begin(), eigen.end(), false) - eigen.begin());
  const bool wrongVector = firstWrong < eigen.size();
  const size_t counted = wrongVector ? firstWrong + 1 : eigen.size();
  std::vector<int> dimensions;
  for (const exact::BigRational& value : values)
    dimensions.push_back(exactEigenspaceDimension(a, value));
  // The vectors of value k are right when they are eigenvectors, as many as
  // the dimension of its eigenspace and independent: a basis of it. The
  // verdict tells a wrong vector (code 2) from a wrong number or a
  // dependence (code 1); a criterion asks for all three.
  auto basisOf = [&](size_t k, size_t upTo, bool eigenvectors) {
    std::vector<std::vector<RationalCell>> rows;
    for (size_t i = 0; i < upTo; ++i) {
      const GivenVector& v = read.vectors[i];
      if (v.value != values[k]) continue;
      if (eigenvectors && !eigen[i]) return false;
      // A vector of another length has no place among the others.
      if (v.cells.size() == n) rows.push_back(v.cells);
    }
    const int dimension = dimensions[k];
    if (rows.size() != static_cast<size_t>(dimension)) return false;
    return exactRankOfRows(rows, static_cast<int>(n)) == dimension;
  };
  bool allBases = true;
  for (size_t k = 0; k < values.size(); ++k)
    allBases = allBases && basisOf(k, counted, false);
  // A value that is no eigenvalue has no vectors.
  for (size_t i = 0; i < counted; ++i)
    allBases =
        allBases && std::find(values.begin(), values.end(), read.vectors[i].value) != values.end();

  Judgement out;
  out.criteria.push_back({std::string("Характеристический многочлен"_cp), search == kVerdictRight});
  out.criteria.push_back({std::string("Запись ответа"_cp), read.code == kVerdictRight});
  for (size_t k = 0; k < values.size(); ++k)
    out.criteria.push_back(
        {criterionFor("Векторы для S="_cp, values[k]), basisOf(k, read.vectors.size(), true)});
  if (search != kVerdictRight) {
    out.code = kSearchFailed + search;
  } else if (!allBases) {
    out.code = 1;
  } else {
    out.code = wrongVector ? 2 : read.code;
  }
  return out;
}

int eigenvectorVerdict(const AnswerRecords& records) {
  return eigenvectorJudgement(records).code;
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
