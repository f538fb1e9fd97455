// Plain 32-bit two's-complement arithmetic that wraps, as the programs have
// always computed, without the undefined behaviour of signed overflow:
// conversions between int32_t and uint32_t are modular, so the unsigned
// operations give the wrapped result. Header-only and free of dependencies,
// so that the windowed programs' cores can use it too. (The text-mode
// programs' fractions use the flag-keeping versions in common/fraction.h.)
#pragma once

#include <cstdint>

namespace orv::wrap32 {

constexpr int32_t wrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

constexpr int32_t wrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

constexpr int32_t wrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

constexpr int32_t wrapNeg(int32_t a) {
  return static_cast<int32_t>(0u - static_cast<uint32_t>(a));
}

// The power loop p = x, then p = p * x for k = 2 .. y, wrapping: x^y for
// y >= 1 and x for y <= 1. Computed by squaring, so a large y costs log2(y)
// steps and gives the same value as the loop (x^y modulo 2^32).
constexpr int32_t wrapPower(int32_t x, int32_t y) {
  if (y <= 1) return x;
  uint32_t result = 1;
  uint32_t base = static_cast<uint32_t>(x);
  for (uint32_t e = static_cast<uint32_t>(y); e != 0; e >>= 1) {
    if (e & 1u) result *= base;
    base *= base;
  }
  return static_cast<int32_t>(result);
}

// Truncating division (toward zero) and its remainder (the sign of a), as
// Pascal's div and mod, for a non-zero divisor b: -2147483648 div -1 wraps
// to -2147483648 and -2147483648 mod -1 is 0, instead of trapping.
constexpr int32_t wrapDiv(int32_t a, int32_t b) {
  return b == -1 ? wrapNeg(a) : a / b;
}

constexpr int32_t wrapMod(int32_t a, int32_t b) {
  return b == -1 ? 0 : a % b;
}

// |a| as an unsigned number: 2147483648 for -2147483648.
constexpr uint32_t magnitude(int32_t a) {
  const uint32_t u = static_cast<uint32_t>(a);
  return a < 0 ? 0u - u : u;
}

}  // namespace orv::wrap32
