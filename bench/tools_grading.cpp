// Grading 10 000 generated answers the way `zadanie grade` does: 25 classes,
// each with its own 20 tasks (rank, determinant, inverse and system tasks of
// sizes 2 to 6) and 20 students, about a quarter of the answers wrong. The
// answers are made with an independent fraction-free elimination, never
// with the checks' own code. One row grades the files (read with the
// workbench's record reader), one the same records already in memory. The
// last rows grade one class of 1 000 and of 100 000 answers (its 400
// answer files named again and again) into a stream that only counts the
// bytes, with and without the spreadsheet, Moodle and HTML reports, and
// give the most heap the grading held above what it started with: it stays
// the same whatever the number of answers (libxlsxwriter's own allocations
// are made with malloc and are not counted; its constant-memory mode keeps
// one row at a time).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <ostream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

#include "common/cp866.h"
#include "linalg/matrix/matrix_record.h"
#include "tools/answer_grading.h"
#include "tools/reports/grade_report.h"

// The heap the program holds, and the most it held since the last reset:
// every allocation of the program goes through these.
namespace heap {
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
void resetPeak() {
  peak.store(live.load());
}
}  // namespace heap

namespace {

// Each block carries its size in front of it, so that delete knows what it
// gives back.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (block == nullptr) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  const std::size_t now = heap::live.fetch_add(size, std::memory_order_relaxed) + size;
  std::size_t was = heap::peak.load(std::memory_order_relaxed);
  while (now > was && !heap::peak.compare_exchange_weak(was, now, std::memory_order_relaxed)) {
  }
  return static_cast<char*>(block) + kHeader;
}

void release(void* p) noexcept {
  if (p == nullptr) return;
  void* block = static_cast<char*>(p) - kHeader;
  heap::live.fetch_sub(*static_cast<std::size_t*>(block), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
  return allocate(size);
}
void* operator new[](std::size_t size) {
  return allocate(size);
}
void operator delete(void* p) noexcept {
  release(p);
}
void operator delete[](void* p) noexcept {
  release(p);
}
void operator delete(void* p, std::size_t) noexcept {
  release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  release(p);
}

namespace {

namespace fs = std::filesystem;
using linalg::MatrixRecord;

constexpr int kClasses = 25;
constexpr int kStudents = 20;
constexpr int kSizes = 5;  // 2..6

using Grid = std::vector<std::vector<int64_t>>;

// Rank and determinant of an integer matrix by Bareiss' elimination.
struct RankDet {
  int rank;
  int64_t det;
};
RankDet bareiss(Grid a) {
  const int n = static_cast<int>(a.size());
  const int m = static_cast<int>(a[0].size());
  __int128 previous = 1;
  int rank = 0;
  int sign = 1;
  for (int c = 0; c < m && rank < n; ++c) {
    int pivot = rank;
    while (pivot < n && a[pivot][c] == 0)
      ++pivot;
    if (pivot == n) continue;
    if (pivot != rank) {
      std::swap(a[pivot], a[rank]);
      sign = -sign;
    }
    for (int r = rank + 1; r < n; ++r) {
      for (int k = c + 1; k < m; ++k)
        a[r][k] = static_cast<int64_t>((static_cast<__int128>(a[r][k]) * a[rank][c] -
                                        static_cast<__int128>(a[r][c]) * a[rank][k]) /
                                       previous);
      a[r][c] = 0;
    }
    previous = a[rank][c];
    ++rank;
  }
  const bool square = n == m;
  return {rank, square && rank == n ? sign * a[n - 1][n - 1] : 0};
}

MatrixRecord record(std::string_view textUtf8, const Grid& g) {
  MatrixRecord m = linalg::blankRecord(0);
  m.setText(orv::toCp866(textUtf8));
  m.rows = static_cast<int16_t>(g.size());
  m.columns = static_cast<int16_t>(g[0].size());
  for (std::size_t r = 0; r < g.size(); ++r)
    for (std::size_t c = 0; c < g[r].size(); ++c)
      m.num(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = static_cast<int32_t>(g[r][c]);
  return m;
}

struct Answer {
  std::string student;
  MatrixRecord task;
  MatrixRecord answer;
};

class Generator {
 public:
  explicit Generator(unsigned seed) : rng_(seed) {}
  int64_t pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool wrong() {
    const bool w = pick(0, 3) == 0;
    madeWrong += w ? 1 : 0;
    return w;
  }
  int madeWrong = 0;

  Grid random(int rows, int columns, int range) {
    Grid g(rows, std::vector<int64_t>(columns));
    for (auto& row : g)
      for (auto& x : row)
        x = pick(-range, range);
    return g;
  }
  // A matrix of rank at most k: an n x k times a k x n product.
  Grid ofRank(int n, int k) {
    const Grid a = random(n, k, 3);
    const Grid b = random(k, n, 3);
    Grid g(n, std::vector<int64_t>(n));
    for (int r = 0; r < n; ++r)
      for (int c = 0; c < n; ++c)
        for (int i = 0; i < k; ++i)
          g[r][c] += a[r][i] * b[i][c];
    return g;
  }
  // A matrix of determinant 1 from row additions, and its inverse kept by
  // the matching column operations.
  void unimodular(int n, Grid& a, Grid& inverse) {
    a.assign(n, std::vector<int64_t>(n));
    inverse = a;
    for (int i = 0; i < n; ++i)
      a[i][i] = inverse[i][i] = 1;
    for (int step = 0; n > 1 && step < 2 * n; ++step) {
      const int i = static_cast<int>(pick(0, n - 1));
      const int j = static_cast<int>((i + pick(1, n - 1)) % n);
      const int64_t f = pick(-2, 2);
      for (int c = 0; c < n; ++c)
        a[i][c] += f * a[j][c];  // row i += f * row j
      for (int r = 0; r < n; ++r)
        inverse[r][j] -= f * inverse[r][i];  // column j -= f * column i
    }
  }

  // The task of one kind and size for a class, and a student's answer.
  MatrixRecord task(int kind, int size) {
    if (kind == 0)
      return record("Найти ранг матрицы", ofRank(size, static_cast<int>(pick(1, size))));
    if (kind == 1) return record("Найти определитель", random(size, size, 9));
    Grid a, inverse;
    if (kind == 2) {
      unimodular(size, a, inverse);
      inverses_[key(a)] = inverse;
      return record("Найти обратную матрицу", a);
    }
    // A system of size-1 unknowns (size columns with the right-hand side).
    unimodular(size - 1, a, inverse);
    const Grid x = random(size - 1, 1, 5);
    for (int r = 0; r < size - 1; ++r) {
      int64_t b = 0;
      for (int c = 0; c < size - 1; ++c)
        b += a[r][c] * x[c][0];
      a[r].push_back(b);
    }
    solutions_[key(a)] = x;
    return record("Решить систему уравнений", a);
  }

  MatrixRecord answer(int kind, const MatrixRecord& task) {
    const Grid g = grid(task);
    if (kind == 0) {
      const int r = bareiss(g).rank + (wrong() ? 1 : 0);
      return record("ранг = " + std::to_string(r), g);
    }
    if (kind == 1) {
      const int64_t d = bareiss(g).det + (wrong() ? 1 : 0);
      return record("определитель = " + std::to_string(d), g);
    }
    if (kind == 2) {
      Grid inverse = inverses_.at(key(g));
      if (wrong()) inverse[0][0] += 1;
      return record("", inverse);
    }
    Grid x = solutions_.at(key(g));
    if (wrong()) x[0][0] += 1;
    return record("Частн", x);
  }

 private:
  static Grid grid(const MatrixRecord& m) {
    Grid g(m.rows, std::vector<int64_t>(m.columns));
    for (int r = 1; r <= m.rows; ++r)
      for (int c = 1; c <= m.columns; ++c)
        g[r - 1][c - 1] = m.num(r, c);
    return g;
  }
  static std::string key(const Grid& g) {
    std::string k;
    for (const auto& row : g)
      for (int64_t x : row)
        k += std::to_string(x) + ',';
    return k;
  }

  std::mt19937 rng_;
  // The solution of each system and the inverse of each inverse task made,
  // by the task's cells.
  std::map<std::string, Grid> solutions_, inverses_;
};

struct Faculty {
  fs::path root;
  std::vector<std::string> taskDirs;
  std::vector<std::vector<std::string>> answerPaths;  // per class
  std::vector<Answer> answers;
  int madeRight = 0;  // answers made right; a right one the checks cannot judge counts as wrong
};

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string imageOf(const MatrixRecord& m) {
  const auto image = linalg::toImage(m);
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

const Faculty& faculty() {
  static const Faculty f = [] {
    Faculty f;
    std::string pattern = (fs::temp_directory_path() / "orv-grading-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    f.root = pattern;
    Generator gen(20261220);
    for (int k = 0; k < kClasses; ++k) {
      const fs::path tasks = f.root / ("class" + std::to_string(k)) / "tasks";
      fs::create_directories(tasks);
      f.taskDirs.push_back(tasks.string());
      f.answerPaths.emplace_back();
      std::vector<MatrixRecord> set;
      for (int kind = 0; kind < 4; ++kind) {
        for (int size = 2; size < 2 + kSizes; ++size) {
          const MatrixRecord t = gen.task(kind, size);
          const char c = static_cast<char>('a' + set.size());
          writeBytes(tasks / (std::string("Zadanie") + c), imageOf(t));
          set.push_back(t);
        }
      }
      for (int s = 0; s < kStudents; ++s) {
        const fs::path folder =
            f.root / ("class" + std::to_string(k)) / ("student-" + std::to_string(s));
        fs::create_directories(folder);
        for (std::size_t i = 0; i < set.size(); ++i) {
          const int kind = static_cast<int>(i) / kSizes;
          const MatrixRecord answer = gen.answer(kind, set[i]);
          const fs::path path = folder / (std::string("Alo") + static_cast<char>('a' + i));
          writeBytes(path, imageOf(set[i]) + imageOf(answer));
          f.answerPaths.back().push_back(path.string());
          f.answers.push_back({folder.filename().string(), set[i], answer});
        }
      }
    }
    f.madeRight = static_cast<int>(f.answers.size()) - gen.madeWrong;
    return f;
  }();
  return f;
}

// Removes the generated faculty when the program ends.
struct Cleanup {
  ~Cleanup() {
    std::error_code ec;
    if (!faculty().root.empty()) fs::remove_all(faculty().root, ec);
  }
};

void BM_GradeFacultyFiles(benchmark::State& state) {
  const Faculty& f = faculty();
  static Cleanup cleanup;  // made after the faculty, so it goes first
  int answers = 0, right = 0, notGraded = 0;
  for (auto _ : state) {
    answers = right = notGraded = 0;
    std::size_t bytes = 0;
    for (int k = 0; k < kClasses; ++k) {
      std::ostringstream csv;
      const tools::ClassSummary g =
          tools::reports::writeClassGrades(csv, tools::reports::GradeFormat::Csv, {f.taskDirs[k]},
                                           f.answerPaths[k])
              .summary;
      bytes += csv.view().size();
      answers += g.answers;
      right += g.right;
      notGraded += g.notGraded;
    }
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["answers"] = answers;
  state.counters["right"] = right;
  state.counters["not_graded"] = notGraded;
  state.counters["made_right"] = f.madeRight;
  state.SetItemsProcessed(state.iterations() * answers);
}
BENCHMARK(BM_GradeFacultyFiles)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GradeFacultyRecords(benchmark::State& state) {
  const Faculty& f = faculty();
  static Cleanup cleanup;
  int right = 0;
  for (auto _ : state) {
    right = 0;
    for (const Answer& a : f.answers) {
      const MatrixRecord fair[] = {a.task, a.answer};
      right += tools::gradeRecords(a.task, fair).right() ? 1 : 0;
    }
    benchmark::DoNotOptimize(right);
  }
  state.counters["answers"] = static_cast<double>(f.answers.size());
  state.counters["right"] = right;
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(f.answers.size()));
}
BENCHMARK(BM_GradeFacultyRecords)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A stream that keeps nothing of what is written to it, only its length.
class CountingBuffer : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize n) override {
    bytes += static_cast<std::size_t>(n);
    return n;
  }
};

void BM_GradeClassPeakHeap(benchmark::State& state) {
  const Faculty& f = faculty();
  static Cleanup cleanup;
  const auto answers = static_cast<std::size_t>(state.range(0));
  const auto format =
      state.range(1) == 0 ? tools::reports::GradeFormat::Table : tools::reports::GradeFormat::Csv;
  // With the spreadsheet, the Moodle file and the HTML page as well.
  tools::reports::ReportFiles files;
  if (state.range(2) != 0) {
    files.xlsx = (f.root / "grades.xlsx").string();
    files.moodle = (f.root / "moodle.csv").string();
    files.html = (f.root / "report.html").string();
  }
  std::vector<std::string> paths;
  paths.reserve(answers);
  for (std::size_t i = 0; i < answers; ++i)
    paths.push_back(f.answerPaths[0][i % f.answerPaths[0].size()]);
  std::size_t held = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    CountingBuffer counted;
    std::ostream out(&counted);
    const std::size_t before = heap::live.load();
    heap::resetPeak();
    const auto result =
        tools::reports::writeClassGrades(out, format, {f.taskDirs[0]}, paths, files);
    held = std::max(held, heap::peak.load() - before);
    bytes = counted.bytes;
    if (!result.fileErrors.empty()) state.SkipWithError(result.fileErrors[0].c_str());
    benchmark::DoNotOptimize(result);
  }
  state.counters["answers"] = static_cast<double>(answers);
  state.counters["output_bytes"] = static_cast<double>(bytes);
  state.counters["peak_heap_bytes"] = static_cast<double>(held);
}
BENCHMARK(BM_GradeClassPeakHeap)
    ->ArgNames({"answers", "csv", "reports"})
    ->ArgsProduct({{1000, 100000}, {0, 1}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
