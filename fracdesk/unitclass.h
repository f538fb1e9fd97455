// Unitclass: the whole and rational numbers of the rational list algebra.
//
// A TRac is an exact fraction Num/Den of two 32-bit whole numbers. After every
// successful operation it is in canonical form: positive denominator, no common
// divisor above 1, zero as 0/1. The four operations are exact: their products
// and sums are formed wide enough to hold them, then reduced, so the result is
// right whenever its canonical form fits in 32 bits. A result that does not
// fit (or a denominator that is 0) is refused as an unreadable value
// (ErrorCode 2) and the number keeps the value it had.
//
// The unit also builds what the window's buttons show: the formula of a
// combination of numbers and of Horner's scheme, or the message that refuses
// it. It has no window library in it; the input box of InputValue comes
// through the small TValueDialogs interface. Texts are UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/int32_text.h"
#include "common/wrap32.h"

namespace fracdesk {

// 32-bit two's-complement operations that wrap around (no undefined
// behaviour), and the magnitude as an unsigned number (|-2147483648| =
// 2147483648).
using orv::wrap32::magnitude;
using orv::wrap32::wrapAdd;
using orv::wrap32::wrapMul;
using orv::wrap32::wrapNeg;
using orv::wrap32::wrapSub;
// Greatest common divisor of two magnitudes by Euclid's algorithm;
// gcdOf(x, 0) = x, gcdOf(0, 0) = 0.
uint32_t gcdOf(uint32_t x, uint32_t y);

// Reads an optionally signed decimal integer ("12", "-0", "+7") that lies in
// the 32-bit range. Nothing may come before or after it.
using orv::parseInt32;

class Twhole {
 public:
  Twhole() = default;
  explicit Twhole(int32_t value) : Value(value) {}

  // Greatest common divisor of |Value| and |a|. A zero on either side gives
  // the magnitude of the other; 2147483648 (only for -2147483648 against
  // itself or 0) comes back wrapped as -2147483648.
  int32_t Gcd(int32_t a) const;
  // Value = Value div a, truncated toward zero; -2147483648 div -1 wraps to
  // -2147483648. Dividing by 0 leaves Value as it is.
  void DivideBy(int32_t a);

  int32_t Value = 0;
};

// The second operand of every combining operation, copied from the other
// number: numerator, then denominator.
struct TRacPair {
  int32_t Num = 0;
  int32_t Den = 1;
  friend bool operator==(const TRacPair&, const TRacPair&) = default;
};

// The input box and the error message that TRac::InputValue talks through.
class TValueDialogs {
 public:
  virtual ~TValueDialogs() = default;
  // Asks for a text; gives back `proposed` when the user cancels.
  virtual std::string InputBox(const std::string& caption, const std::string& prompt,
                               const std::string& proposed) = 0;
  // A modal error message with one OK button.
  virtual void ErrorMessage(const std::string& text) = 0;
};

class TRac {
 public:
  // ErrorCode values.
  static constexpr uint8_t kOk = 0;
  static constexpr uint8_t kRefused = 1;     // zero denominator or zero divisor
  static constexpr uint8_t kUnreadable = 2;  // text or result that is no number

  // UTF-8 texts of the input box and its message.
  static constexpr const char* kInputCaption = "Рациональное число";
  static constexpr const char* kInputPrompt = "Введите значение";
  static constexpr const char* kBadValue = "Неправильное значение";

  TRac() = default;  // 0/1, ErrorCode 0

  // Canonical form in place. Gives false (ErrorCode 2, fields left as they
  // were) when the denominator is 0 or the reduced denominator does not fit
  // in 32 bits as a positive number; a numerator of magnitude 2^31 wraps.
  bool Normalize();

  // Each one: refused with ErrorCode 1 (value unchanged) when p.Den is 0, and
  // for Divide also when p.Num is 0; ErrorCode 2 (value unchanged) when the
  // exact result has no canonical form in 32 bits; else ErrorCode 0.
  void Assign(TRacPair p);
  void Add(TRacPair p);
  void Sub(TRacPair p);
  void Mul(TRacPair p);
  void Divide(TRacPair p);
  // Value = Value + x*y, exactly, as one operation: refused like Add when a
  // denominator is 0, ErrorCode 2 when the exact result does not fit.
  void AddProduct(TRacPair x, TRacPair y);

  TRacPair GetPair() const { return {Num.Value, Den.Value}; }
  // Signed text: "-3", "-3/4", "+3", "+0", "+3/4".
  std::string ToText() const;
  // Reads "n" or "n/d"; ErrorCode 2 when a part is unreadable (the parts read
  // before it are kept), the denominator is 0, or the value has no canonical
  // form in 32 bits (-2147483648/-1; the number is then left as it was).
  void FromText(std::string_view s);
  // Asks the user for a value with the input box, proposing ToText(); true
  // when one was read, else ErrorCode 2 and the message "Неправильное значение".
  bool InputValue(TValueDialogs& dialogs);

  Twhole Num{0};
  Twhole Den{1};
  uint8_t ErrorCode = kOk;

 private:
  // Wide enough for a sum of two products of 32-bit parts.
  using Wide = __int128;
  // Sets Num/Den to the exact value n/d (d not 0) in canonical form; when
  // that does not fit in 32 bits, ErrorCode 2 and the value stays.
  void Become(Wide n, Wide d);
  // FromText without resetting ErrorCode first.
  void ReadText(std::string_view s);
};

// ---------------------------------------------------------------- result formulas

// What a button gives for the result box: the one-line formula, or, when the
// operation is refused, the text of the error message to show instead (then
// Text is empty and the result box keeps what it showed).
struct TFormula {
  std::string Text;
  std::string Message;
  bool Refused() const { return !Message.empty(); }
};

// The four ways of combining numbers, with the signs + - * / that their
// formulas and messages show.
enum class TCombine { Add, Sub, Mul, Divide };

// Combines the numbers in order: the first is taken with Assign, each later
// one is combined into the result. The formula writes the terms as ToText
// gives them, then "= " and the result:
//   Add     +1/2+1/3= +5/6            (each term brings its own sign)
//   Sub     +1-(+2)-(+3)= -4
//   Mul     (+1/2)*(+1/3)= +1/6
//   Divide  (+1/2)/(+1/3)= +3/2
// Refused with a message:
// - fewer than two numbers: "Ошибка!!!\nНедостаточно данных для выполнения
//   операции \"+\"\nВведите и выделите хотя бы два числа" (with the sign);
// - an operand the operation refuses (ErrorCode 1: a zero divisor):
//   "Ошибка!!!\nНеправильные данные для выполнения операции \"/\"\nВозможно
//   деление на 0" (with the sign); the numbers after it are not visited;
// - a result with no canonical form in 32 bits: TRac::kBadValue.
TFormula CombineNumbers(TCombine how, const std::vector<TRac>& numbers);

// The power suffix of a term of degree k: "" for 0, "*x" for 1, "*(x^k)" above.
std::string PowerText(int k);

// Horner's scheme: the division of a0*x^(n-1) + a1*x^(n-2) + ... + a(n-1) by
// x - c, coefficients highest power first.
struct THorner {
  std::vector<TRac> Quotient;  // b0 ... b(n-2), highest power first
  TRac Remainder;              // b(n-1), the value at c
};
// b0 = a0 and bk = ak + c*b(k-1), each bk computed exactly (TRac::AddProduct).
// Empty (nothing) when a bk has no canonical form in 32 bits. No
// coefficients give no quotient and the remainder 0.
std::optional<THorner> HornerScheme(const std::vector<TRac>& coefficients, const TRac& c);
// The division as one line without blanks, the remainder left out when it is
// 0: for +1, -3, +2 and c = 3, "(+1*(x^2)-3*x+2)=(+1*x+0)*(x-3)+2". Refused
// with TRac::kBadValue when HornerScheme gives nothing.
TFormula HornerFormula(const std::vector<TRac>& coefficients, const TRac& c);

}  // namespace fracdesk
