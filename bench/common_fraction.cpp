// Fraction add and multiply over a spread of canonical values, small and
// medium, beside boost::rational<int32_t> on the same operands. The exact
// rows use only pairs whose result and every step fit in 32 bits; the wrap
// rows time pairs whose sum or product wraps (boost has no wrap path).
#include <benchmark/benchmark.h>

#include <boost/rational.hpp>
#include <cstdint>
#include <vector>

#include "common/fraction.h"

namespace {

using Rational = boost::rational<int32_t>;

constexpr std::size_t kPairs = 1024;

struct Pair {
  orv::Fraction x, y;
};

orv::Fraction randomFraction(uint32_t& seed, int32_t scale) {
  seed = seed * 1103515245u + 12345u;
  const auto n = static_cast<int32_t>(seed % (2u * scale + 1)) - scale;
  seed = seed * 1103515245u + 12345u;
  const auto d = static_cast<int32_t>(seed % static_cast<uint32_t>(scale)) + 1;
  orv::Fraction f{n, d};
  orv::normalize(f);
  return f;
}

enum class Op { Add, Multiply };

// kPairs pairs of fractions of numerators and denominators up to `scale`
// whose operation wraps or not, as `wrapping` asks.
std::vector<Pair> pairs(int32_t scale, Op op, bool wrapping) {
  std::vector<Pair> v;
  uint32_t seed = 12345;
  while (v.size() < kPairs) {
    const Pair p{randomFraction(seed, scale), randomFraction(seed, scale)};
    orv::clearArithmeticWrapped();
    benchmark::DoNotOptimize(op == Op::Add ? orv::add(p.x, p.y) : orv::multiply(p.x, p.y));
    if (orv::arithmeticWrapped() == wrapping) v.push_back(p);
  }
  orv::clearArithmeticWrapped();
  return v;
}

template <Op op>
void BM_Fraction(benchmark::State& state) {
  const auto v = pairs(static_cast<int32_t>(state.range(0)), op, state.range(1) != 0);
  std::size_t i = 0;
  for (auto _ : state) {
    const Pair& p = v[i++ % kPairs];
    benchmark::DoNotOptimize(op == Op::Add ? orv::add(p.x, p.y) : orv::multiply(p.x, p.y));
  }
  orv::clearArithmeticWrapped();
  state.SetItemsProcessed(state.iterations());
}

template <Op op>
void BM_BoostRational(benchmark::State& state) {
  const auto pv = pairs(static_cast<int32_t>(state.range(0)), op, false);
  std::vector<std::pair<Rational, Rational>> v;
  for (const Pair& p : pv)
    v.emplace_back(Rational(p.x.num, p.x.den), Rational(p.y.num, p.y.den));
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& p = v[i++ % kPairs];
    benchmark::DoNotOptimize(op == Op::Add ? p.first + p.second : p.first * p.second);
  }
  state.SetItemsProcessed(state.iterations());
}

// Args: the scale of the parts, and 1 for the pairs that wrap.
BENCHMARK(BM_Fraction<Op::Add>)
    ->Name("BM_FractionAdd")
    ->Args({10, 0})
    ->Args({1000, 0})
    ->Args({30000, 0});
BENCHMARK(BM_BoostRational<Op::Add>)
    ->Name("BM_BoostRationalAdd")
    ->Args({10, 0})
    ->Args({1000, 0})
    ->Args({30000, 0});
BENCHMARK(BM_Fraction<Op::Add>)->Name("BM_FractionAddWrapping")->Args({1 << 20, 1});
BENCHMARK(BM_Fraction<Op::Multiply>)
    ->Name("BM_FractionMultiply")
    ->Args({10, 0})
    ->Args({1000, 0})
    ->Args({30000, 0});
BENCHMARK(BM_BoostRational<Op::Multiply>)
    ->Name("BM_BoostRationalMultiply")
    ->Args({10, 0})
    ->Args({1000, 0})
    ->Args({30000, 0});
BENCHMARK(BM_Fraction<Op::Multiply>)->Name("BM_FractionMultiplyWrapping")->Args({1 << 20, 1});

// A row operation of a 6-column matrix, row += k * other row, on the same
// starting row every time (so that no entry grows until it wraps).
constexpr int kColumns = 6;

std::vector<orv::Fraction> row(uint32_t seed) {
  std::vector<orv::Fraction> r;
  for (int c = 0; c < kColumns; ++c)
    r.push_back(randomFraction(seed, 100));
  return r;
}

void BM_FractionRowUpdate(benchmark::State& state) {
  const auto start = row(1), other = row(2);
  const orv::Fraction k{-3, 7};
  std::vector<orv::Fraction> r = start;
  for (auto _ : state) {
    for (int c = 0; c < kColumns; ++c)
      r[c] = orv::add(start[c], orv::multiply(k, other[c]));
    benchmark::DoNotOptimize(r.data());
  }
  if (orv::arithmeticWrapped()) state.SkipWithError("a step wrapped");
}
BENCHMARK(BM_FractionRowUpdate);

void BM_BoostRationalRowUpdate(benchmark::State& state) {
  std::vector<Rational> start, other;
  for (const orv::Fraction& f : row(1))
    start.emplace_back(f.num, f.den);
  for (const orv::Fraction& f : row(2))
    other.emplace_back(f.num, f.den);
  const Rational k(-3, 7);
  std::vector<Rational> r = start;
  for (auto _ : state) {
    for (int c = 0; c < kColumns; ++c)
      r[c] = start[c] + k * other[c];
    benchmark::DoNotOptimize(r.data());
  }
}
BENCHMARK(BM_BoostRationalRowUpdate);

}  // namespace
