/*
 * Ties each keyword of a task statement to the functions that judge the answer and word the
 * result, and to the panel layout. A caller gets the matching rows from checksAskedFor, passes one
 * to judgeAnswer, then gives the resulting code to verdictLayout. The rows are constant, so
 * references to them stay valid throughout the run.
 */
#include "linalg/checks/answer_checks.h"

#include "common/cp866.h"

namespace linalg {

using namespace orv::literals;

namespace {

// "Ортогонализировать" starts no check: the keywords are case-sensitive.
// Layouts: expert, failure heading, failure column, success column, remark
// line, key after success.
constexpr AnswerCheck kChecks[] = {
    {"урав"_cp,
     systemVerdict,
     systemJudgement,
     systemMessage,
     {kSystemExpert, {}, 11, 5, 4, false}},
    {"ранг"_cp, rankVerdict, rankJudgement, rankMessage, {kRankExpert, {}, 11, 10, 4, false}},
    {"жорд"_cp,
     jordanVerdict,
     jordanJudgement,
     jordanMessage,
     {kJordanExpert, {}, 11, 10, 4, false}},
    {"обра"_cp,
     inverseVerdict,
     inverseJudgement,
     inverseMessage,
     {kInverseExpert, {}, 14, 12, 4, false}},
    {"собс"_cp,
     eigenvectorVerdict,
     eigenvectorJudgement,
     eigenvectorMessage,
     {kEigenvectorExpert, {}, 3, 3, 4, false}},
    {"хара"_cp,
     charpolyVerdict,
     charpolyJudgement,
     charpolyMessage,
     {kCharpolyExpert, {}, 11, 10, 4, false}},
    {"опре"_cp,
     determinantVerdict,
     determinantJudgement,
     determinantMessage,
     {kDeterminantExpert, {}, 11, 10, 4, false}},
    // Two marks in the heading of this check.
    {"орто"_cp,
     orthogonalVerdict,
     orthogonalJudgement,
     orthogonalMessage,
     {kOrthogonalExpert, "Внимание!!"_cp, 11, 10, 5, true}},
};

}  // namespace

const VerdictLayout& verdictLayout(const AnswerCheck& check, int code) {
  static const VerdictLayout charpoly = [] {
    for (const AnswerCheck& c : kChecks)
      if (c.verdict == charpolyVerdict) return c.layout;
    return VerdictLayout{};
  }();
  // The Jordan and eigenvector checks return kSearchFailed plus a polynomial code: kSearchFailed +
  // 6 from "жорд" takes the "хара" row's layout, so kCharpolyExpert replaces kJordanExpert.
  return code >= kSearchFailed ? charpoly : check.layout;
}

std::span<const AnswerCheck> answerChecks() {
  return kChecks;
}

bool asksFor(std::string_view statement, const AnswerCheck& check) {
  // A plain substring search, so "ранг" is also found inside "ранга".
  return statement.find(check.keyword) != std::string_view::npos;
}

std::vector<std::reference_wrapper<const AnswerCheck>> checksAskedFor(std::string_view statement) {
  std::vector<std::reference_wrapper<const AnswerCheck>> asked;
  // Walking the table rather than the statement fixes the order and lists a check once however
  // often its keyword occurs: "ранг ... урав ... ранг" gives "урав", then "ранг".
  for (const AnswerCheck& check : kChecks)
    if (check.verdict != nullptr && asksFor(statement, check)) asked.emplace_back(check);
  return asked;
}

Judgement judgeAnswer(const AnswerCheck& check, const AnswerRecords& records) {
  return check.judge(records);
}

std::string_view verdictHeading() {
  return "Внимание!!!"_cp;
}

std::string_view expertRemark() {
  return "Замечу однако, что Вы пользовались услугами експерта."_cp;
}

}  // namespace linalg
