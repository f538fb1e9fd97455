// gcdarray: the greatest common divisor of a list of whole numbers typed by
// the user, shown as "Nod(12,18,24)=6".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace gcdarray {

inline constexpr int kMinCount = 2;
inline constexpr int kMaxCount = 20;
inline constexpr int32_t kMaxNumber = 32769;

// Whether the digit field takes `digit` after the digits already in it:
// at most five digits, a fifth only after four that make at most 3276, and
// no 0 in front.
bool acceptsDigit(const std::string& field, char digit);

// Greatest common divisor of two numbers from 1 up: the value that repeated
// subtraction of the smaller from the larger ends with, found by division.
int32_t gcd(int32_t a, int32_t b);

// The result line: "Nod(" numbers ")=" gcd.
std::string resultLine(const std::vector<int32_t>& numbers);

int gcdarrayMain(const orv::Settings& settings);

}  // namespace gcdarray
