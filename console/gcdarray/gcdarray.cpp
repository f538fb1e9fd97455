#include "console/gcdarray/gcdarray.h"

#include <string>

#include "platform/console.h"

namespace gcdarray {
namespace {

constexpr int kFieldWidth = 20;
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kEnter = 13;

// Reads a number with the digit field at (x, y). Extended keys are read
// whole and ignored, so that their scan codes never pass for digits.
int32_t readDigitField(int x, int y) {
  auto& con = orv::con();
  std::string digits;
  for (;;) {
    con.gotoXY(x, y);
    con.write(digits + std::string(kFieldWidth - digits.size(), ' '));
    con.gotoXY(x + static_cast<int>(digits.size()), y);
    if (digits.size() == 5) break;
    uint8_t ch = con.readKey();
    if (ch == 0) {
      con.readKey();
      continue;
    }
    if (ch >= '0' && ch <= '9') {
      if (acceptsDigit(digits, static_cast<char>(ch))) digits += static_cast<char>(ch);
    } else if (ch == kBackspace) {
      if (!digits.empty()) digits.pop_back();
    } else if (ch == kEnter) {
      break;
    }
  }
  if (digits.empty()) {
    con.write("1");
    return 1;
  }
  return std::stoi(digits);
}

}  // namespace

bool acceptsDigit(const std::string& field, char digit) {
  if (field.size() >= 5) return false;
  if (field.empty() && digit == '0') return false;
  if (field.size() == 4 && std::stoi(field) > 3276) return false;
  return true;
}

int32_t gcd(int32_t a, int32_t b) {
  while (b != 0) {
    int32_t r = a % b;
    a = b;
    b = r;
  }
  return a;
}

std::string resultLine(const std::vector<int32_t>& numbers) {
  std::string line = "Nod(";
  int32_t g = numbers.empty() ? 0 : numbers.front();
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i > 0) {
      line += ',';
      g = gcd(g, numbers[i]);
    }
    line += std::to_string(numbers[i]);
  }
  return line + ")=" + std::to_string(g);
}

int gcdarrayMain(const orv::Settings&) {
  auto& con = orv::con();
  con.clrScr();
  con.gotoXY(1, 1);
  con.write("n=");
  int n = readDigitField(3, 5);
  if (n < kMinCount) n = kMinCount;
  if (n > kMaxCount) n = kMaxCount;

  std::vector<int32_t> numbers;
  for (int i = 1; i <= n; ++i) {
    con.gotoXY(1, i + 1);
    con.write("chislo[" + std::to_string(i) + "]=");
    numbers.push_back(readDigitField(i < 10 ? 12 : 13, i + 1));
  }

  con.gotoXY(n, n + 2);
  con.write(resultLine(numbers));
  // Wait for a key and leave it unread, with the result on the screen.
  con.waitKey();
  return 0;
}

}  // namespace gcdarray
