// The table of answer checks. The task statement (the text line of the task
// record) names the checks to run by keywords; each check has its pure
// verdict, the message of each verdict code and how the workbench lays the
// verdict out in its keyboard-and-theory panel.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "linalg/checks/verdict.h"
#include "linalg/workbench/expert_kind.h"

namespace linalg {

// How a verdict is laid out in the panel.
struct VerdictLayout {
  ExpertKind expert;                // whose counter earns the remark
  std::string_view failureHeading;  // code page 866; empty for "Внимание!!!"
  int failureColumn;                // of the message on line 3
  int successColumn;
  int remarkLine;
  bool keyAfterSuccess;  // one more key read right after success
};

struct AnswerCheck {
  std::string_view keyword;  // code page 866, case-sensitive
  // Null for a check that is not written yet: it shows nothing.
  VerdictFunction verdict;
  JudgementFunction judge;  // the same code, with the criteria
  VerdictMessage message;
  VerdictLayout layout;
};

// Every check, in the order in which they run when a statement holds several
// keywords.
std::span<const AnswerCheck> answerChecks();
// The layout of `check`'s verdict `code`: a failed polynomial search shows
// the characteristic polynomial's verdict, with its remark rule.
const VerdictLayout& verdictLayout(const AnswerCheck& check, int code);
// Whether the statement (code page 866) asks for `check`.
bool asksFor(std::string_view statement, const AnswerCheck& check);
// The checks the statement asks for and that are written, in the table's
// order: those that run on an answer to it.
std::vector<std::reference_wrapper<const AnswerCheck>> checksAskedFor(std::string_view statement);

// Runs `check` on the records: the code is the one check.verdict gives,
// with the criteria of check.judge (Criterion and Judgement in verdict.h).
Judgement judgeAnswer(const AnswerCheck& check, const AnswerRecords& records);

// Code page 866 texts of the verdict panel.
std::string_view verdictHeading();
std::string_view expertRemark();

}  // namespace linalg
