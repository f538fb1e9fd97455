#include "linalg/checks/answer_checks.h"

#include "common/cp866.h"

namespace linalg {

using namespace orv::literals;

namespace {

// "Ортогонализировать" starts no check: the keywords are case-sensitive. The
// checks of the Jordan form, the eigenvectors and the characteristic
// polynomial have their keywords and their place in the order already.
constexpr AnswerCheck kChecks[] = {
    {"урав"_cp, systemVerdict, systemMessage, {.expert = kSystemExpert, .successColumn = 5}},
    {"ранг"_cp, rankVerdict, rankMessage, {.expert = kRankExpert}},
    {"жорд"_cp, nullptr, nullptr, {.expert = kJordanExpert}},
    {"обра"_cp,
     inverseVerdict,
     inverseMessage,
     {.expert = kInverseExpert, .failureColumn = 14, .successColumn = 12}},
    {"собс"_cp, nullptr, nullptr, {.expert = kEigenvectorExpert}},
    {"хара"_cp, nullptr, nullptr, {.expert = kCharpolyExpert}},
    {"опре"_cp, determinantVerdict, determinantMessage, {.expert = kDeterminantExpert}},
    {"орто"_cp,
     orthogonalVerdict,
     orthogonalMessage,
     {.expert = kOrthogonalExpert,
      .failureHeading = "Внимание!!"_cp,  // two marks in this check
      .remarkLine = 5,
      .keyAfterSuccess = true}},
};

}  // namespace

std::span<const AnswerCheck> answerChecks() {
  return kChecks;
}

bool asksFor(std::string_view statement, const AnswerCheck& check) {
  return statement.find(check.keyword) != std::string_view::npos;
}

std::string_view verdictHeading() {
  return "Внимание!!!"_cp;
}

std::string_view expertRemark() {
  return "Замечу однако, что Вы пользовались услугами експерта."_cp;
}

std::string_view notExactMessage() {
  return "Точно проверить ответ не удалось: переполнение в вычислениях."_cp;
}

}  // namespace linalg
