// The documents of zadanie: `zadanie solve` on 6×6 tasks of each kind that
// takes one (the expert run without a screen, both documents made and
// written), and the task sheets of a class of 30 students with 8 tasks each
// (the folders read, both documents made and written). The task files are
// written once, before the timing, into a temporary folder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/matrix/matrix_record.h"
#include "platform/files/safe_replace.h"
#include "tools/zadanie_cli.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  Folder() {
    char name[] = "/tmp/orv-bench-documents-XXXXXX";
    path = mkdtemp(name);
  }
  ~Folder() { fs::remove_all(path); }
  std::string path;
};

Folder& folder() {
  static Folder f;
  return f;
}

// A 6×6 task: whole numbers of both signs, full rank, no zero on the way.
linalg::MatrixRecord task6(const char* statement, int seed) {
  linalg::MatrixRecord m = linalg::blankRecord(0);
  m.setText(orv::toCp866(statement));
  m.rows = m.columns = 6;
  for (int r = 1; r <= 6; ++r)
    for (int c = 1; c <= 6; ++c) {
      m.num(r, c) = ((r * 7 + c * 3 + seed) % 11) - 5 + (r == c ? 9 : 0);
      m.den(r, c) = 1;
    }
  return m;
}

void writeTask(const std::string& path, const linalg::MatrixRecord& m) {
  const auto image = linalg::toImage(m);
  orv::files::replaceFile(path, std::string(image.begin(), image.end()));
}

// The six kinds whose experts take a 6×6 matrix (the characteristic
// polynomial and what builds on it stop at size 6 by design).
const char* const kKinds[] = {
    "Найдите ранг матрицы.",
    "Вычислите определитель матрицы.",
    "Постройте обратную матрицу.",
    "Решите систему линейных уравнений.",
    "Проведите ортогонализацию строк.",
    "Найдите собственные векторы матрицы.",
};

void BM_Solve6x6(benchmark::State& state) {
  const std::string dir = folder().path;
  const std::string task = dir + "/Zadanie" + std::to_string(state.range(0));
  writeTask(task, task6(kKinds[state.range(0)], static_cast<int>(state.range(0))));
  const std::vector<std::string> args = {"solve",         task,    "--html",
                                         dir + "/s.html", "--tex", dir + "/s.tex"};
  for (auto _ : state) {
    std::ostringstream out, err;
    if (tools::zadanieMain(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.SetLabel(kKinds[state.range(0)]);
  state.counters["html_bytes"] = static_cast<double>(fs::file_size(dir + "/s.html"));
}
BENCHMARK(BM_Solve6x6)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

void BM_ClassSheets(benchmark::State& state) {
  const std::string dir = folder().path + "/class";
  for (int s = 1; s <= 30; ++s) {
    const std::string student = dir + "/" + (s < 10 ? "0" : "") + std::to_string(s);
    fs::create_directories(student);
    orv::files::replaceFile(student + "/name.txt", "Студент номер " + std::to_string(s) + "\n");
    for (int k = 1; k <= 8; ++k)
      writeTask(student + "/Zadanie" + std::to_string(k), task6(kKinds[k % 6], s + k));
  }
  const std::vector<std::string> args = {
      "sheet",  dir,         "--html", folder().path + "/c.html", "--tex", folder().path + "/c.tex",
      "--date", "01.09.2027"};
  for (auto _ : state) {
    std::ostringstream out, err;
    if (tools::zadanieMain(args, out, err) != 0) state.SkipWithError(err.str().c_str());
  }
  state.counters["html_bytes"] = static_cast<double>(fs::file_size(folder().path + "/c.html"));
}
BENCHMARK(BM_ClassSheets)->Unit(benchmark::kMillisecond);

}  // namespace
