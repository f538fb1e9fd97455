// Fraction add and multiply over a spread of canonical values, small and
// large, so that both the cancelling and the reducing paths are timed.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "common/fraction.h"

namespace {

std::vector<orv::Fraction> operands(int32_t scale) {
  std::vector<orv::Fraction> v;
  uint32_t seed = 12345;
  for (int i = 0; i < 1024; ++i) {
    seed = seed * 1103515245u + 12345u;
    const auto n = static_cast<int32_t>(seed % (2u * scale + 1)) - scale;
    seed = seed * 1103515245u + 12345u;
    const auto d = static_cast<int32_t>(seed % static_cast<uint32_t>(scale)) + 1;
    orv::Fraction f{n, d};
    orv::normalize(f);
    v.push_back(f);
  }
  return v;
}

void BM_FractionAdd(benchmark::State& state) {
  const auto v = operands(static_cast<int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orv::add(v[i & 1023], v[(i + 1) & 1023]));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FractionAdd)->Arg(10)->Arg(1000)->Arg(1 << 20);

void BM_FractionMultiply(benchmark::State& state) {
  const auto v = operands(static_cast<int32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(orv::multiply(v[i & 1023], v[(i + 1) & 1023]));
    ++i;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FractionMultiply)->Arg(10)->Arg(1000)->Arg(1 << 20);

// A row operation of a 6-column matrix: row += k * other row.
void BM_FractionRowUpdate(benchmark::State& state) {
  auto row = operands(100);
  const auto other = operands(100);
  row.resize(6);
  const orv::Fraction k{-3, 7};
  for (auto _ : state) {
    for (int c = 0; c < 6; ++c)
      row[c] = orv::add(row[c], orv::multiply(k, other[c]));
    benchmark::DoNotOptimize(row.data());
    orv::clearArithmeticWrapped();
  }
}
BENCHMARK(BM_FractionRowUpdate);

}  // namespace
