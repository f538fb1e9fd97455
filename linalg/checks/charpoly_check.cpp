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

int compareWithReference(ReferencePolynomial& reference, std::string_view line) {
  if (!isPolynomialLine(line)) return 3;
  std::vector<PolynomialTerm> terms;
  int degree = 0;
  switch (readPolynomial(polynomialText(line), terms, degree)) {
    case PolynomialRead::BadExponent:
      return 4;
    case PolynomialRead::SyntaxError:
      return 5;
    case PolynomialRead::Ok:
      break;
  }
  const std::vector<exact::BigRational>& expected = reference.coefficients();
  const std::vector<exact::BigRational> student = exactCoefficients(terms);
  // Both sides made monic at the student's degree, so that |A - xE| and
  // |xE - A| both pass. A polynomial of another degree than the task's (or
  // one whose highest power sums to 0) is no multiple of the reference.
  const size_t d = static_cast<size_t>(degree);
  if (expected.empty() || d + 1 != expected.size() || student[d] == 0) return 6;
  // s(k) / s(d) = r(k) / r(d) exactly when s(k) r(d) = r(k) s(d).
  for (size_t k = 0; k < d; ++k)
    if (student[k] * expected[d] != expected[k] * student[d]) return 6;
  return kVerdictRight;
}

}  // namespace

int comparePolynomialLine(const MatrixRecord& task, std::string_view line) {
  ReferencePolynomial reference(task);
  return compareWithReference(reference, line);
}

int charpolyVerdict(const AnswerRecords& records) {
  return comparePolynomialLine(records.task, records.answer().text());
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

int polynomialSearch(const AnswerRecords& records, std::vector<exact::BigRational>& roots) {
  const MatrixRecord& task = records.task;
  roots.clear();
  int code = 7;
  ReferencePolynomial reference(task);
  for (const MatrixRecord& r : records.afterTask()) {
    if (!isPolynomialLine(r.text())) continue;
    code = compareWithReference(reference, r.text());
    if (code != kVerdictRight) continue;
    // The student's polynomial is the task's, up to its sign: its roots are
    // the reference's.
    roots = listedRationalRoots(reference.coefficients());
    return kVerdictRight;
  }
  return code;
}

}  // namespace linalg
