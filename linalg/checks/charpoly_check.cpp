// The check of the characteristic polynomial ("хара") and the reading and
// comparing of a polynomial line that the Jordan-form and eigenvector checks
// share.
#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/checks/verdict.h"
#include "linalg/matrix/polynomial.h"

namespace linalg {

using namespace orv::literals;

namespace {

// The characteristic polynomial of a task, computed when first asked for
// and then kept.
class ReferencePolynomial {
 public:
  explicit ReferencePolynomial(const MatrixRecord& task) : task_(task) {}
  const std::vector<exact::BigRational>& coefficients() {
    if (!computed_) {
      coefficients_ = exactCharacteristicPolynomial(workingCopy(task_));
      computed_ = true;
    }
    return coefficients_;
  }

 private:
  const MatrixRecord& task_;
  bool computed_ = false;
  std::vector<exact::BigRational> coefficients_;
};

// The code of one reading of the student's polynomial.
int compareReading(ReferencePolynomial& reference, PolynomialRead read,
                   const std::vector<PolynomialTerm>& terms, int degree) {
  switch (read) {
    case PolynomialRead::BadExponent:
      return 4;
    case PolynomialRead::SyntaxError:
      return 5;
    case PolynomialRead::Ok:
      break;
  }
  const std::vector<exact::BigRational>& expected = reference.coefficients();
  const std::vector<exact::BigRational> student = exactCoefficients(terms);
  // |A - xE| and |xE - A| both pass: the student's polynomial is the
  // reference or its negative, coefficient by coefficient; any other
  // multiple is another polynomial. One of another degree than the task's
  // (or whose highest power sums to 0) is none of them.
  const size_t d = static_cast<size_t>(degree);
  if (expected.empty() || d + 1 != expected.size() || student[d] == 0) return 6;
  const int sign = student[d] == expected[d] ? 1 : -1;
  for (size_t k = 0; k <= d; ++k)
    if (student[k] != sign * expected[k]) return 6;
  return kVerdictRight;
}

int compareWithReference(ReferencePolynomial& reference, std::string_view line) {
  if (!isPolynomialLine(line)) return 3;
  const std::string_view text = polynomialText(line);
  std::vector<PolynomialTerm> terms;
  int degree = 0;
  const PolynomialRead read = readPolynomial(text, terms, degree);
  const int code = compareReading(reference, read, terms, degree);
  // A line with parentheses that also reads term by term (a remark in
  // parentheses after the polynomial) passes when either reading does.
  if (code == kVerdictRight || !writtenAsExpression(text)) return code;
  const PolynomialRead asTerms = readPolynomialTerms(text, terms, degree);
  return compareReading(reference, asTerms, terms, degree) == kVerdictRight ? kVerdictRight : code;
}

}  // namespace

int comparePolynomialLine(const MatrixRecord& task, std::string_view line) {
  ReferencePolynomial reference(task);
  return compareWithReference(reference, line);
}

Judgement charpolyJudgement(const AnswerRecords& records) {
  const int code = comparePolynomialLine(records.task, records.answer().text());
  return {code, {{std::string("Характеристический многочлен"_cp), code == kVerdictRight}}};
}

int charpolyVerdict(const AnswerRecords& records) {
  return charpolyJudgement(records).code;
}

std::string charpolyMessage(int code) {
  switch (code) {
    case kVerdictRight:
      return std::string("Поздравляю с успешным построением характеристического многочлена."_cp);
    case 3:
      return std::string("В  текстовой  строке  результата  отсутствует  F(x)=... ."_cp);
    case 4:
      return std::string("У  Вас  плохой  показатель  степени  при  x.  Это  плохо."_cp);
    case 5:
      return std::string("У Вас синтаксическая ошибка в текстовой строке результата."_cp);
    case 6:
      return std::string("Вами неверно построен характеристический многочлен. М...да"_cp);
    default:
      return std::string("Вами непостроен характеристический многочлен. Решайте....."_cp);
  }
}

}  // namespace linalg

namespace linalg {

namespace {

// The code of the polynomial search against `reference`.
int searchCode(const AnswerRecords& records, ReferencePolynomial& reference) {
  int code = 7;
  for (const MatrixRecord& r : records.afterTask()) {
    if (!isPolynomialLine(r.text())) continue;
    code = compareWithReference(reference, r.text());
    if (code == kVerdictRight) return kVerdictRight;
  }
  return code;
}

}  // namespace

int polynomialSearch(const AnswerRecords& records, std::vector<exact::BigRational>& roots) {
  roots.clear();
  ReferencePolynomial reference(records.task);
  const int code = searchCode(records, reference);
  // The student's polynomial is the task's, up to its sign: its roots are
  // the reference's.
  if (code == kVerdictRight) roots = rationalRoots(reference.coefficients());
  return code;
}

int spectralSearch(const AnswerRecords& records, std::vector<exact::BigRational>& eigenvalues) {
  ReferencePolynomial reference(records.task);
  const int code = searchCode(records, reference);
  eigenvalues = rationalRoots(reference.coefficients());
  return code;
}

}  // namespace linalg
