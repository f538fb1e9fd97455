// The random numbers of the task generator: SplitMix64, written out here so
// that the same seed gives the same numbers with every compiler and standard
// library (the distributions of <random> differ between libraries).
#pragma once

#include <cstdint>

namespace tools::generate {

class Prng {
 public:
  explicit Prng(std::uint64_t seed) : state_(seed) {}

  // The next 64 random bits.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // A whole number from lo to hi, both included (lo <= hi), each equally
  // likely: draws that would favour the low values are thrown away.
  int between(int lo, int hi) {
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = next();
    while (draw >= limit)
      draw = next();
    return static_cast<int>(lo + static_cast<std::int64_t>(draw % span));
  }

  // True with the chance numerator / denominator.
  bool chance(int numerator, int denominator) { return between(1, denominator) <= numerator; }

 private:
  std::uint64_t state_;
};

}  // namespace tools::generate
