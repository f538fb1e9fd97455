// The pure answer checks: for a task record and the answer record a student
// left, the verdict code of each kind of check and the message that goes
// with it. No check touches the workbench or a screen: both records are only
// read, and every computation works on copies.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "linalg/matrix/exact_integers.h"
#include "linalg/matrix/matrix_record.h"

namespace linalg {

// A verdict code: 0 is success, the other codes are each check's own.
inline constexpr int kVerdictRight = 0;

// The records a check reads, built once by its caller and only read: the
// task as set, and the student's fair copy in order (never empty). The fair
// copy starts with the student's copy of the task; its last record is the
// answer (that first record itself when nothing was copied after it). No
// check follows the records' links.
struct AnswerRecords {
  const MatrixRecord& task;
  std::span<const MatrixRecord> fairCopy;

  const MatrixRecord& answer() const { return fairCopy.back(); }
  // The records the student copied after the task, in order.
  std::span<const MatrixRecord> afterTask() const { return fairCopy.subspan(1); }
};

// One criterion of a check (for example one fundamental solution of a
// system, or one eigenvalue's vectors) and whether the answer met it. The
// name is code page 866, as the check's messages are.
struct Criterion {
  std::string name;
  bool held;

  bool operator==(const Criterion&) const = default;
};

// A check's verdict code together with the criteria it judged. A right
// answer meets every criterion. The criteria of a check are the same for
// every answer to one task, so that answers can be compared criterion by
// criterion.
struct Judgement {
  int code;
  std::vector<Criterion> criteria;
};

// The verdict for the answer to the task. The checks compute exactly (see
// linalg/matrix/exact_matrix.h): the verdict is the one exact rational
// arithmetic gives, however large the numbers on the way, and the wrap flag
// of the fraction arithmetic plays no part.
using VerdictFunction = int (*)(const AnswerRecords& records);
// The verdict with the criteria behind it; its code is the verdict's.
using JudgementFunction = Judgement (*)(const AnswerRecords& records);
// The message (code page 866) of a verdict code.
using VerdictMessage = std::string (*)(int code);

int rankVerdict(const AnswerRecords& records);
Judgement rankJudgement(const AnswerRecords& records);
std::string rankMessage(int code);
int determinantVerdict(const AnswerRecords& records);
Judgement determinantJudgement(const AnswerRecords& records);
std::string determinantMessage(int code);
// Failure is code 1.
int inverseVerdict(const AnswerRecords& records);
Judgement inverseJudgement(const AnswerRecords& records);
std::string inverseMessage(int code);
int systemVerdict(const AnswerRecords& records);
Judgement systemJudgement(const AnswerRecords& records);
std::string systemMessage(int code);
int orthogonalVerdict(const AnswerRecords& records);
Judgement orthogonalJudgement(const AnswerRecords& records);
std::string orthogonalMessage(int code);
// Codes 3 (no "F(x)=" line), 4 (a power outside 0..5), 5 (a malformed term),
// 6 (another polynomial); code 7, no polynomial written, comes from the
// search of the checks that need one.
int charpolyVerdict(const AnswerRecords& records);
Judgement charpolyJudgement(const AnswerRecords& records);
std::string charpolyMessage(int code);
// The code of a polynomial line (code page 866) against the characteristic
// polynomial of `task`: 0 when it is that polynomial or its negative, else
// as charpolyVerdict.
int comparePolynomialLine(const MatrixRecord& task, std::string_view line);
// The search of the checks that take the eigenvalues from the student's
// polynomial: the fair-copy records after the task in order, the first
// polynomial line that passes filling `roots` with the rational roots the
// rational-root expert finds. 0 then; else 7 when no record holds a
// polynomial line, or the code of the last one tried.
int polynomialSearch(const AnswerRecords& records, std::vector<exact::BigRational>& roots);
// The search of the Jordan-form and eigenvector checks: the code of
// polynomialSearch, with `eigenvalues` the task's rational eigenvalues (as
// the rational-root expert finds them) whether or not the search passed (a
// right polynomial has these roots).
int spectralSearch(const AnswerRecords& records, std::vector<exact::BigRational>& eigenvalues);
// A check whose polynomial search failed answers kSearchFailed + the
// search's code, shown as that characteristic-polynomial verdict.
inline constexpr int kSearchFailed = 100;
// Every verdict code lies in 0..kHighestVerdictCode: the highest is a
// failed search that found no polynomial line.
inline constexpr int kHighestVerdictCode = kSearchFailed + 7;

// Jordan form ("жорд"): 1 another number of rows, 2 a row of the form that
// is not among the answer's rows; or a failed search.
int jordanVerdict(const AnswerRecords& records);
Judgement jordanJudgement(const AnswerRecords& records);
std::string jordanMessage(int code);
// Eigenvectors ("собс"): 1 the number of independent vectors, 2 a vector or
// value that is wrong, 3 no "S", 4 no "=", 5 a number not in standard form,
// 6 a "{" missing or the text ending inside a vector; or a failed search.
int eigenvectorVerdict(const AnswerRecords& records);
Judgement eigenvectorJudgement(const AnswerRecords& records);
std::string eigenvectorMessage(int code);

// --- shared by the checks ------------------------------------------------------------------
// A working copy of a record for a check: all of it, links cleared, sizes
// brought into 1..6 (repairRecord), so that a check never reaches a list.
MatrixRecord workingCopy(const MatrixRecord& m);
// The name of a criterion about one eigenvalue: `what` (code page 866)
// followed by the value, as "Векторы для S=2" or "Клетки для -1/2".
std::string criterionFor(std::string_view what, const exact::BigRational& value);
// Whether the code page 866 text holds any of the given texts.
bool holdsAny(std::string_view text, std::initializer_list<std::string_view> parts);
// The message of `code` from the messages of codes 0, 1, 2, … in order; a
// code outside them gets the first (the success message).
std::string messageFor(int code, std::initializer_list<std::string_view> byCode);
// Messages several checks give (code page 866).
std::string_view notEquivalentMessage();  // the answer matrix is not equivalent to the task
std::string_view noEqualsMessage();       // the answer line lacks "равен" or "="
// Whether an answer line says "equals": "=", "равн" or "равен".
bool saysEquals(std::string_view text);
// The digits of `text` and the characters of `extra`, in their order.
std::string keepOnly(std::string_view text, std::string_view extra);

}  // namespace linalg
