/*
 * Small stateless helpers shared by the answer checks: a detached record to compute on, searches
 * and filters for answer text, and the choice of a message by verdict code. The text functions
 * compare single bytes, so text and patterns must share code page 866.
 */
#include "linalg/checks/verdict.h"

#include "common/cp866.h"
#include "common/fraction.h"

namespace linalg {

using namespace orv::literals;

MatrixRecord workingCopy(const MatrixRecord& m) {
  MatrixRecord copy = m;
  copy.next = nullptr;
  copy.prev = nullptr;
  repairRecord(copy);
  return copy;
}

std::string criterionFor(std::string_view what, const exact::BigRational& value) {
  return std::string(what) + exact::textOf(value);
}

bool holdsAny(std::string_view text, std::initializer_list<std::string_view> parts) {
  for (std::string_view p : parts)
    if (text.find(p) != std::string_view::npos) return true;
  return false;
}

// The list must not be empty, since its first entry is the fallback: with three messages, codes -1
// and 3 both give message 0.
std::string messageFor(int code, std::initializer_list<std::string_view> byCode) {
  const bool known = code >= 0 && static_cast<size_t>(code) < byCode.size();
  return std::string(*(byCode.begin() + (known ? code : 0)));
}

std::string_view notEquivalentMessage() {
  return "Ваша результирующая  матрица  не  эквивалентна  исходной."_cp;
}

std::string_view noEqualsMessage() {
  return "В Вашем ответе отсутствует слово \"равен\" или символ \"=\" ."_cp;
}

bool saysEquals(std::string_view text) {
  // Both stems are needed: "равно" and "равна" contain "равн", but "равен" does not.
  return holdsAny(text, {"="_cp, "равн"_cp, "равен"_cp});
}

std::string keepOnly(std::string_view text, std::string_view extra) {
  std::string out;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || extra.find(c) != std::string_view::npos) out += c;
  }
  return out;
}

}  // namespace linalg
