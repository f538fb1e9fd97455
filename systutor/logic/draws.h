// The random draws of the random system, computed here from the generator's
// raw 32-bit numbers, so that a seed gives the same system with every
// standard library. The standard distributions leave their algorithm to
// the library; these are the ones of GNU libstdc++ (GCC 12), which the
// native program has always used, so that a seed keeps its system.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>

namespace systutor {

// A double in [0, 1): two numbers, the second the high half, over 2^64
// (uniform_real_distribution<double>(0, 1) on mt19937).
inline double drawUnit(std::mt19937& random) {
  const double low = static_cast<double>(random());
  const double high = static_cast<double>(random());
  const double sum = low + high * 4294967296.0;
  const double x = sum / 18446744073709551616.0;
  return x >= 1.0 ? std::nextafter(1.0, 0.0) : x;
}

// An integer in [0, range) for 1 <= range <= 2^32 - 1: the high half of a
// number times range, drawn again while the low half falls below
// 2^32 mod range (uniform_int_distribution(0, range - 1) on mt19937).
inline uint32_t drawBelow(std::mt19937& random, uint32_t range) {
  uint64_t product = static_cast<uint64_t>(random()) * range;
  auto low = static_cast<uint32_t>(product);
  if (low < range) {
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<uint64_t>(random()) * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<uint32_t>(product >> 32);
}

}  // namespace systutor
