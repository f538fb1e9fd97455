// The pure answer checks: for a task record and the answer record a student
// left, the verdict code of each kind of check and the message that goes
// with it. No check touches the workbench or a screen: both records are only
// read, and every computation works on copies.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "linalg/matrix/matrix_record.h"

namespace linalg {

// A verdict code: 0 is success, the other codes are each check's own. A check
// whose arithmetic left the 32-bit range cannot judge the answer and gives
// kVerdictNotExact, whatever it would have said.
inline constexpr int kVerdictRight = 0;
inline constexpr int kVerdictNotExact = 99;

// The verdict for `answer` to `task`; each clears the wrap flag of the
// fraction arithmetic first.
using VerdictFunction = int (*)(const MatrixRecord& task, const MatrixRecord& answer);
// The message (code page 866) of a verdict code. kVerdictNotExact has a
// message of its own, shared by every check (notExactMessage).
using VerdictMessage = std::string (*)(int code);

int rankVerdict(const MatrixRecord& task, const MatrixRecord& answer);
std::string rankMessage(int code);
int determinantVerdict(const MatrixRecord& task, const MatrixRecord& answer);
std::string determinantMessage(int code);
// Failure is code 1.
int inverseVerdict(const MatrixRecord& task, const MatrixRecord& answer);
std::string inverseMessage(int code);
int systemVerdict(const MatrixRecord& task, const MatrixRecord& answer);
std::string systemMessage(int code);
int orthogonalVerdict(const MatrixRecord& task, const MatrixRecord& answer);
std::string orthogonalMessage(int code);

// --- shared by the checks ------------------------------------------------------------------
// A working copy of a record for a check: all of it, links cleared, sizes
// brought into 1..6 (repairRecord), so that a check never reaches a list.
MatrixRecord workingCopy(const MatrixRecord& m);
// Runs `check` on the task and the answer with the wrap flag cleared first;
// kVerdictNotExact in place of its code when the arithmetic wrapped.
int exactVerdict(VerdictFunction check, const MatrixRecord& task, const MatrixRecord& answer);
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
