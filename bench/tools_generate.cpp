// Generating a class set: 30 students, one certified task of each of eight
// kinds (rank, determinant, inverse, system, orthogonalization,
// characteristic polynomial, Jordan form, eigenvectors), at the default
// sizes and at the largest each kind allows. The aim: under a second on one
// core for the default sizes. Each iteration takes another seed.
//
//   build/bench/tools_generate_bench --benchmark_filter=ClassSet
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "tools/generate/class_tasks.h"

namespace {

using tools::generate::ClassTaskRequest;
using tools::generate::findTaskKind;
using tools::generate::generateClassTasks;
using tools::generate::Shape;

constexpr int kStudents = 30;
constexpr const char* kKinds[] = {"rank",       "determinant", "inverse", "system",
                                  "orthogonal", "charpoly",    "jordan",  "eigenvectors"};

// The whole class set: eight kinds for every student. `largest` takes the
// largest size of each kind (6x6, a system of five unknowns, the spectral
// kinds 5x5) instead of its default.
void generateSet(benchmark::State& state, bool largest) {
  std::uint64_t seed = 1;
  for (auto _ : state) {
    int tasks = 0;
    for (const char* name : kKinds) {
      const auto* kind = findTaskKind(name);
      Shape shape = kind->defaultShape;
      if (largest) {
        const std::string n = name;
        shape = n == "system"                                             ? Shape{5, 6}
                : n == "charpoly" || n == "jordan" || n == "eigenvectors" ? Shape{5, 5}
                                                                          : Shape{6, 6};
      }
      std::string why;
      const auto set = generateClassTasks({kind, shape, kStudents, seed, 99}, &why);
      if (!set) {
        state.SkipWithError(why.c_str());
        return;
      }
      tasks += static_cast<int>(set->size());
    }
    benchmark::DoNotOptimize(tasks);
    ++seed;
  }
  state.SetItemsProcessed(state.iterations() * kStudents * 8);
}

void BM_ClassSetDefaultSizes(benchmark::State& state) {
  generateSet(state, false);
}
void BM_ClassSetLargestSizes(benchmark::State& state) {
  generateSet(state, true);
}

BENCHMARK(BM_ClassSetDefaultSizes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassSetLargestSizes)->Unit(benchmark::kMillisecond);

}  // namespace
