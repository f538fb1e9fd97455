// Grid core on large tables: loading a 1000 x 1000 number table and the heap
// it takes, writing cells, moving the current cell across it, one run of a
// full template on it, and a macro of 10 000 steps.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gridkit/core/number_table.h"
#include "gridkit/core/oper_table.h"

namespace {

constexpr int kSide = 1000;  // data cells per direction

// A file of a (kSide + 1) x (kSide + 1) table (counts with the titles), every
// data cell a number.
const std::string& bigFile() {
  static const std::string name = [] {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("gridkit_bench_" + std::to_string(::getpid()) + ".num"))
                                 .string();
    gridkit::NumberTable t(kSide + 1, kSide + 1);
    for (int c = 1; c <= kSide; ++c)
      for (int r = 1; r <= kSide; ++r)
        t.setCell(c, r, std::to_string(c * 7 + r));
    t.Save(file);
    std::atexit([] { std::filesystem::remove(bigFile()); });
    return file;
  }();
  return name;
}

void BM_OpenMillionCells(benchmark::State& state) {
  const std::string& file = bigFile();
  for (auto _ : state) {
    gridkit::NumberTable t(12, 8);
    benchmark::DoNotOptimize(t.Open(file));
  }
}
BENCHMARK(BM_OpenMillionCells)->Unit(benchmark::kMillisecond);

std::size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Heap bytes per cell of a loaded table, counted from the allocator: just
// after the load, and once the first move has checked the cells.
void BM_MemoryPerLoadedCell(benchmark::State& state) {
  const std::string& file = bigFile();
  const double cells = double(kSide) * kSide;
  double loaded = 0, checked = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    {
      gridkit::NumberTable t(12, 8);
      t.Open(file);
      loaded = static_cast<double>(heapInUse() - before) / cells;
      t.setCurrentCell(2, 2);
      checked = static_cast<double>(heapInUse() - before) / cells;
    }
  }
  state.counters["bytes_per_cell"] = loaded;
  state.counters["bytes_per_checked_cell"] = checked;
}
BENCHMARK(BM_MemoryPerLoadedCell)->Iterations(1)->Unit(benchmark::kMillisecond);

// Filling an empty 1000 x 1000 table cell by cell, column by column.
void BM_FillMillionCells(benchmark::State& state) {
  std::vector<std::string> texts;
  for (int i = 0; i <= 8 * kSide; ++i)
    texts.push_back(std::to_string(i));
  for (auto _ : state) {
    gridkit::NumberTable t(kSide + 1, kSide + 1);
    for (int c = 1; c <= kSide; ++c)
      for (int r = 1; r <= kSide; ++r)
        t.setCell(c, r, texts[static_cast<std::size_t>(c * 7 + r)]);
    benchmark::DoNotOptimize(t.cells().size());
  }
}
BENCHMARK(BM_FillMillionCells)->Unit(benchmark::kMillisecond);

// Writing cells that hold text already, all over a loaded table: short
// numbers over short numbers, as a run does, and every 16th a text too long to
// be short.
void BM_OverwriteCells(benchmark::State& state) {
  gridkit::NumberTable t(12, 8);
  t.Open(bigFile());
  t.setCurrentCell(2, 2);
  const std::string longText(40, '7');
  int step = 0;
  for (auto _ : state) {
    const int col = 1 + (step * 37) % kSide;
    const int row = 1 + (step * 11) % kSide;
    t.setCell(col, row, step % 16 == 0 ? longText : std::to_string(step));
    step = (step + 1) % 1'000'000;
  }
}
BENCHMARK(BM_OverwriteCells);

void BM_SaveMillionCells(benchmark::State& state) {
  gridkit::NumberTable t(12, 8);
  t.Open(bigFile());
  const std::string out = bigFile() + ".out.num";
  for (auto _ : state)
    benchmark::DoNotOptimize(t.Save(out));
  std::filesystem::remove(out);
}
BENCHMARK(BM_SaveMillionCells)->Unit(benchmark::kMillisecond);

// The first move after a load checks every loaded cell once. Each iteration
// times that move on a table of its own, freshly loaded with the current cell
// where the load left it: a table that had moved before would leave only the
// cells written since to check, and the destructor is kept out of the time.
void BM_FirstMoveAfterOpen(benchmark::State& state) {
  std::optional<gridkit::NumberTable> t;
  for (auto _ : state) {
    state.PauseTiming();
    t.reset();
    t.emplace(12, 8);
    t->Open(bigFile());
    state.ResumeTiming();
    t->setCurrentCell(2, 1);
  }
}
BENCHMARK(BM_FirstMoveAfterOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// Later moves only check the cells written since: moving across the table while
// one cell is edited before each move.
void BM_MoveAcrossMillionCells(benchmark::State& state) {
  gridkit::NumberTable t(12, 8);
  t.Open(bigFile());
  t.setCurrentCell(2, 2);
  int step = 0;
  for (auto _ : state) {
    const int col = 1 + step % kSide;
    const int row = 1 + (step / kSide) % kSide;
    t.setCell(col, row, std::to_string(step));
    t.setCurrentCell(col, row);
    ++step;
  }
}
BENCHMARK(BM_MoveAcrossMillionCells);

// One run of a full 11 x 5 template anchored in the middle of the big table.
void BM_RunStepOnMillionCells(benchmark::State& state) {
  gridkit::NumberTable t(12, 8);
  t.Open(bigFile());
  gridkit::OperTable op;
  for (int c = 1; c <= 11; ++c)
    for (int r = 1; r <= 5; ++r)
      op.setCell(c, r, r % 2 ? "a1+b2" : "c1 mod 7");
  t.TableOperation = &op;
  t.setCurrentCell(kSide / 2, kSide / 2);
  for (auto _ : state)
    benchmark::DoNotOptimize(t.RunStep());
}
BENCHMARK(BM_RunStepOnMillionCells);

// A macro of 10 000 steps (a move one column right and one row down, then a
// run, 5 000 times) replayed from the top left of a default table, which grows
// to 5 000 x 5 000 on the way.
void BM_Macro10000Steps(benchmark::State& state) {
  gridkit::OperTable op;
  op.setCell(1, 1, "7");
  op.setCell(2, 1, "a1*3");
  gridkit::NumberTable t(kSide, kSide);
  t.TableOperation = &op;
  t.setSize(5002, 5002);
  t.setCurrentCell(1, 1);
  t.StartMacro();
  for (int i = 0; i < 5000; ++i) {
    t.setCurrentCell(t.col() + 1, t.row() + 1);
    t.RunStep();
  }
  t.FinishMacro();
  for (auto _ : state) {
    state.PauseTiming();
    t.setSize(12, 8);
    t.setCurrentCell(1, 1);
    state.ResumeTiming();
    benchmark::DoNotOptimize(t.RunMacro());
  }
  state.counters["steps"] = static_cast<double>(t.macroSteps().size());
}
BENCHMARK(BM_Macro10000Steps)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
