// The number table widget on a 1000 x 1000 table: painting what is visible,
// moving the current cell (which checks what changed), and scrolling; and
// the heap memory a filled cell takes.
//
// The program has its own main(): the application object and the widget
// are made there and go before Qt's own objects do.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <memory>

#include "StringGridChisloFull.h"

namespace {

constexpr int kSide = 1000;

void fill(TStringGridChisloFull& grid, int side) {
  grid.setColCount(side + 1);
  grid.setRowCount(side + 1);
  for (int c = 1; c <= side; ++c)
    for (int r = 1; r <= side; ++r)
      grid.setCells(c, r, QString::number(c * 7 + r));
}

TStringGridChisloFull* g_grid = nullptr;  // made in main()

TStringGridChisloFull& bigGrid() {
  return *g_grid;
}

std::unique_ptr<TStringGridChisloFull> makeBigGrid() {
  auto grid = std::make_unique<TStringGridChisloFull>();
  grid->resize(918, 281);
  fill(*grid, kSide);
  grid->show();
  grid->setCurrentCell(2, 2);  // the first check of the whole table
  QCoreApplication::processEvents();
  return grid;
}

std::size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

// Heap bytes per filled cell of a widget filled with side x side numbers
// (texts of 2 to 5 digits), counted from the allocator: just after the
// filling, and once the first move of the current cell has checked them.
void BM_MemoryPerFilledCell(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const double cells = double(side) * side;
  double filled = 0, checked = 0;
  for (auto _ : state) {
    const std::size_t before = heapInUse();
    {
      TStringGridChisloFull grid;
      fill(grid, side);
      filled = static_cast<double>(heapInUse() - before) / cells;
      grid.setCurrentCell(2, 2);
      checked = static_cast<double>(heapInUse() - before) / cells;
    }
  }
  state.counters["bytes_per_cell"] = filled;
  state.counters["bytes_per_checked_cell"] = checked;
}
BENCHMARK(BM_MemoryPerFilledCell)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PaintVisibleCells(benchmark::State& state) {
  TStringGridChisloFull& g = bigGrid();
  QImage img(g.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    g.viewport()->render(&img);
    benchmark::DoNotOptimize(img.bits());
  }
}
BENCHMARK(BM_PaintVisibleCells)->Unit(benchmark::kMillisecond);

void BM_MoveCurrentCell(benchmark::State& state) {
  TStringGridChisloFull& g = bigGrid();
  int i = 0;
  for (auto _ : state) {
    g.setCurrentCell(2 + (i % 900), 2 + (i * 7) % 900);
    ++i;
  }
}
BENCHMARK(BM_MoveCurrentCell)->Unit(benchmark::kMicrosecond);

void BM_ScrollAPage(benchmark::State& state) {
  TStringGridChisloFull& g = bigGrid();
  QImage img(g.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  QScrollBar* v = g.verticalScrollBar();
  for (auto _ : state) {
    v->setValue((v->value() + v->pageStep()) % (v->maximum() + 1));
    g.viewport()->render(&img);
  }
}
BENCHMARK(BM_ScrollAPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  int qtArgc = 1;
  char name[] = "tabulon_grid_bench";
  char* qtArgv[] = {name, nullptr};
  QApplication app(qtArgc, qtArgv);
  const std::unique_ptr<TStringGridChisloFull> grid = makeBigGrid();
  g_grid = grid.get();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
