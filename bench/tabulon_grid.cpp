// The number table widget on a 1000 x 1000 table: painting what is visible,
// moving the current cell (which checks what changed), and scrolling.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include "StringGridChisloFull.h"

namespace {

constexpr int kSide = 1000;

QApplication& app() {
  static int argc = 1;
  static char name[] = "tabulon_grid_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication a(argc, argv);
  return a;
}

TStringGridChisloFull& bigGrid() {
  app();
  static TStringGridChisloFull* g = [] {
    auto* grid = new TStringGridChisloFull;
    grid->resize(918, 281);
    grid->setColCount(kSide + 1);
    grid->setRowCount(kSide + 1);
    for (int c = 1; c <= kSide; ++c)
      for (int r = 1; r <= kSide; ++r)
        grid->setCells(c, r, QString::number(c * 7 + r));
    grid->show();
    grid->setCurrentCell(2, 2);  // the first check of the whole table
    QCoreApplication::processEvents();
    return grid;
  }();
  return *g;
}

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
