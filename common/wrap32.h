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

// |a| as an unsigned number: 2147483648 for -2147483648.
constexpr uint32_t magnitude(int32_t a) {
  const uint32_t u = static_cast<uint32_t>(a);
  return a < 0 ? 0u - u : u;
}

}  // namespace orv::wrap32
