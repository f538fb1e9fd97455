// The answer checks' text readers, through the pure verdict functions: a
// task of small whole numbers and an answer record that holds the same
// matrix (so that the check goes on to read the answer's text line) or a
// matrix of the fuzzer's own. Every verdict is a known code with a message;
// answer, and a determinant judged right is exactly the number the student
// wrote (worked out here in exact 128-bit arithmetic).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/cp866.h"
#include "fuzz/fuzz_support.h"
#include "linalg/checks/answer_checks.h"
#include "linalg/checks/verdict.h"

namespace fuzz {

namespace {

using namespace orv::literals;
using linalg::MatrixRecord;

// The statements that lead into the number the student wrote, as the
// experts write them and as students type them.
constexpr std::string_view kDeterminantLeads[] = {
    "def = "_cp,
    "Определитель="_cp,
    "Определитель матрицы равен "_cp,
    "Определитель=1*2*5/2*8/5="_cp,
    "def="_cp,
    "определитель равен"_cp,
};

// The number a student wrote: the kept characters (digits, "-", "/") read
// whole as an integer or a fraction, with no part cut and no part outside
// 32 bits; nothing for any other text.
struct Written {
  i128 num;
  i128 den;
};
std::optional<i128> wholeNumber(std::string_view t) {
  bool negative = false;
  if (!t.empty() && t[0] == '-') {
    negative = true;
    t.remove_prefix(1);
  }
  if (t.empty()) return std::nullopt;
  i128 v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
    if (v > (i128{1} << 31)) return std::nullopt;
  }
  v = negative ? -v : v;
  if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
  return v;
}
std::optional<Written> writtenNumber(std::string_view kept) {
  const size_t slash = kept.find('/');
  const auto num = wholeNumber(kept.substr(0, slash));
  if (!num) return std::nullopt;
  if (slash == std::string_view::npos) return Written{*num, 1};
  const auto den = wholeNumber(kept.substr(slash + 1));
  if (!den || *den == 0) return std::nullopt;
  return Written{*num, *den};
}

// The determinant of the top left rows x rows cells, by fraction-free
// elimination (exact: the cells are small).
i128 determinant(const MatrixRecord& m) {
  const int n = m.rows;
  std::array<std::array<i128, 6>, 6> a{};
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c)
      a[r][c] = m.numerators[r][c];
  i128 sign = 1;
  i128 previous = 1;
  for (int k = 0; k < n; ++k) {
    int pivot = k;
    while (pivot < n && a[pivot][k] == 0)
      ++pivot;
    if (pivot == n) return 0;
    if (pivot != k) {
      std::swap(a[pivot], a[k]);
      sign = -sign;
    }
    for (int r = k + 1; r < n; ++r)
      for (int c = k + 1; c < n; ++c)
        a[r][c] = (a[r][c] * a[k][k] - a[r][k] * a[k][c]) / previous;
    previous = a[k][k];
  }
  return sign * a[n - 1][n - 1];
}

// The text after the lead, without the characters that would start another
// reading of the line ("=" and ",").
std::string numberText(std::string_view raw) {
  std::string out;
  for (char c : raw)
    if (c != '=' && c != ',') out += c;
  return out;
}

void checkVerdict(const linalg::AnswerCheck& check, const MatrixRecord& task,
                  const MatrixRecord& answer) {
  const int code = check.verdict({task, std::span(&answer, 1)});
  // 0..10, or a failed polynomial search: kSearchFailed + its code.
  const bool known = (code >= 0 && code <= 10) ||
                     (code > linalg::kSearchFailed && code <= linalg::kSearchFailed + 10);
  fuzzRequire(known, "a verdict is a known code",
              orv::fromCp866(check.keyword) + " gave " + std::to_string(code));
  const std::string message = check.message(code);
  fuzzRequire(!message.empty(), "every verdict has its message",
              orv::fromCp866(check.keyword) + " gave " + std::to_string(code));
}

}  // namespace

int answer_checks(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const uint8_t mode = in.u8();
  const uint8_t shape = in.u8();
  MatrixRecord task = linalg::blankRecord(0);
  task.rows = static_cast<int16_t>(1 + (shape & 7) % 6);
  task.columns = (mode & 1) != 0 ? task.rows : static_cast<int16_t>(1 + (shape >> 4) % 6);
  for (auto& row : task.numerators)
    for (int32_t& cell : row)
      cell = in.i8();
  task.setText(in.take(in.u8() % 80));

  MatrixRecord answer = task;
  if ((mode & 2) != 0) {
    // A matrix of the fuzzer's own, with whatever sizes and fractions.
    answer.rows = in.i16();
    answer.columns = in.i16();
    for (int r = 0; r < linalg::kMaxSize; ++r)
      for (int c = 0; c < linalg::kMaxSize; ++c) {
        answer.numerators[r][c] = in.i32();
        answer.denominators[r][c] = in.i32();
      }
  }
  const std::string_view raw = in.rest();

  // The line as it stands, through every check.
  answer.setText(raw);
  for (const linalg::AnswerCheck& check : linalg::answerChecks())
    if (check.verdict != nullptr) checkVerdict(check, task, answer);

  // A statement of the determinant followed by a number.
  if ((mode & 2) != 0 || task.rows != task.columns) return 0;
  const std::string_view lead = kDeterminantLeads[(mode >> 2) % std::size(kDeterminantLeads)];
  answer.setText(std::string(lead) + numberText(raw));
  // The value is read after the last "=" (the whole line without one).
  const std::string_view line = answer.text();
  const size_t eq = line.rfind('=');
  const std::string kept =
      linalg::keepOnly(eq == std::string_view::npos ? line : line.substr(eq + 1), "-/");
  if (linalg::determinantVerdict({task, std::span(&answer, 1)}) != linalg::kVerdictRight) return 0;
  const auto value = writtenNumber(kept);
  const i128 det = determinant(task);
  fuzzRequire(value.has_value() && value->num == det * value->den,
              "a determinant judged right is the whole number the student wrote",
              orv::fromCp866(answer.text()) + " for " + std::to_string(static_cast<int64_t>(det)));
  return 0;
}

}  // namespace fuzz
