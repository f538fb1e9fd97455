// The cell language of the grid tables: integers, operation codes and the
// message texts the tables show.
//
// All texts here are UTF-8. A line break inside a message is "\n".
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/int32_text.h"
#include "common/wrap32.h"

namespace gridkit {

// Operation codes of an operation-table cell.
enum OperCode : int {
  kOpCopy = 0,   // no operator: copy the single operand
  kOpMinus = 1,  // "-"
  kOpPlus = 2,   // "+"
  kOpTimes = 3,  // "*"
  kOpPower = 4,  // "^"
  kOpDiv = 5,    // "div", quotient truncated toward zero
  kOpMod = 6,    // "mod", remainder with the sign of the dividend
};

// Converts a whole cell text to a signed 32-bit integer: an optional '+' or
// '-' followed by one or more decimal digits, nothing else (no blanks), value
// within -2147483648 .. 2147483647. Returns false and leaves `value` alone
// when the text is not such an integer.
using orv::parseInt32;

// Decimal text of a value, with a leading '-' when negative.
std::string formatInt32(int32_t value);

// Wrapping 32-bit arithmetic (two's complement, no undefined behaviour).
using orv::wrap32::wrapAdd;
using orv::wrap32::wrapMul;
using orv::wrap32::wrapSub;
// The power loop: x^y for y >= 1 and x for y <= 1, computed by squaring.
using orv::wrap32::wrapPower;

// Values that mark a failed conversion in the checks.
inline constexpr int32_t kOperNotANumber = -11111;      // operand test of CheckOper
inline constexpr int32_t kChisloNotANumber = -1111111;  // number-table cells
inline constexpr int32_t kOperandNotANumber = -1;       // operand reading in RunStep

// ---- Message texts --------------------------------------------------------

namespace msg {
// File messages, shared by both tables.
inline constexpr const char* kFileMissing = "Файл отсутствует!!!";
inline constexpr const char* kOpenFailed = "Ошибка при открытии файла!!!";
inline constexpr const char* kSaveFailed = "Ошибка при сохранении файла!!!";

// Tails of the messages that name a cell (see cellMessage).
// A: a one-character cell that is not a digit; also the run's second message
// after a form fault.
inline constexpr const char* kTailExpression =
    "] должно быть выражение типа:\n<символ><индекс><операция><символ><индекс>";
// B: a reference out of range; also the run's second message after a range fault.
inline constexpr const char* kTailArguments =
    "] должны быть аргументы\nне выходящие за пределы таблицы";
// C: an operand that is neither a reference nor a number.
inline constexpr const char* kTailExpressionOrNumber =
    "] должно быть выражение типа:\n<символ><индекс><операция><символ><индекс> или число";
// Number-table cell that is not an integer.
inline constexpr const char* kTailNumber = "] должно быть число!";
// Run: division or remainder by zero.
inline constexpr const char* kTailDivisionByZero = "] произошло деление на 0";
// Run: reference to text outside the visible number table.
inline constexpr const char* kTailOutside = "] произошел выход\nза пределы таблицы";
// Run: reference to an empty cell or beyond the counts.
inline constexpr const char* kTailInvalidOperation = "] произошла недопустимая операция";

// "Ошибка!!!\nВ ячейке [" col "," row tail.
std::string cellMessage(int32_t col, int32_t row, const char* tail);
}  // namespace msg

}  // namespace gridkit
