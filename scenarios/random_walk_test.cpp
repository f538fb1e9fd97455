// Long random key walks through the three large text-mode programs: at least
// 20,000 keys each (the workbench 200,000), from a fixed seed, over as many runs as the walk needs
// (a run that ends is followed by the next one in the same folder, so saved
// files stay). Under the sanitizer build any report ends the test; a hang
// meets ctest's timeout. Every file a walk saved must read back in its
// program's own reader.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "linalg/matrix/matrix_record.h"
#include "linalg/program.h"
#include "platform/testing/harness.h"
#include "systutor/program.h"
#include "tabcalc/program.h"
#include "tabcalc/table_files.h"
#include "tabcalc/tables.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kKeysPerRun = 2500;

// splitmix64: the same walk on every machine and library.
class Walk {
 public:
  explicit Walk(uint64_t seed) : state_(seed) {}
  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  template <typename T>
  const T& pick(const std::vector<T>& from) {
    return from[next() % from.size()];
  }

 private:
  uint64_t state_;
};

// Keys every program meets: the function and editing keys, Alt and Ctrl
// keys, digits, signs and letters, Latin and Cyrillic.
std::vector<std::string> commonKeys() {
  std::vector<std::string> keys;
  for (int f = 1; f <= 10; ++f)
    keys.push_back("<F" + std::to_string(f) + ">");
  for (const char* k :
       {"<Enter>",  "<Enter>",  "<Enter>",  "<Enter>",  "<Esc>",   "<Tab>",   "<BS>",
        "<Up>",     "<Down>",   "<Left>",   "<Right>",  "<Home>",  "<End>",   "<PgUp>",
        "<PgDn>",   "<Ins>",    "<Del>",    "<Space>",  "<Alt-X>", "<Alt-T>", "<Alt-H>",
        "<Ctrl-J>", "<Ctrl-S>", "<Ctrl-M>", "<Ctrl-C>", "<lt>"})
    keys.push_back(k);
  for (char c : std::string("0123456789-/=.,cCnNxXsSaAfF()^+*qQbBmM"))
    keys.push_back(std::string(1, c));
  for (const char* c : {"я", "с", "т", "Ф", "ы"})
    keys.push_back(c);
  return keys;
}

// A script of `count` keys, each a burst of its own, so that a program that
// flushes the keyboard drops none of them.
std::string script(Walk& walk, const std::vector<std::string>& keys, std::size_t count) {
  std::string s;
  for (std::size_t k = 0; k < count; ++k)
    s += walk.pick(keys) + "<Wait>";
  return s;
}

struct WalkFigures {
  std::size_t keys = 0;
  int runs = 0;
};

// One walk: its seed, its keys, and how many of them it reads at least.
struct WalkPlan {
  uint64_t seed;
  std::vector<std::string> keys;
  std::size_t length = 20000;
  // The keys each run starts with (a task number, a student's name).
  std::function<std::string(Walk&)> prefix = [](Walk&) { return std::string(); };
  // Record budgets the runs take in turn (0: the default).
  std::vector<long> budgets = {0};
};

// Runs `main` on scripts from the plan's walk until its length in keys has
// been read.
WalkFigures walkThrough(const orv::ProgramMain& main, const WalkPlan& plan,
                        const std::string& dir) {
  Walk walk(plan.seed);
  WalkFigures figures;
  while (figures.keys < plan.length) {
    orv::testing::RunOptions options;
    options.directory = dir;
    options.settings.fast = true;
    options.settings.printer = dir + "/printout";
    if (const long budget = plan.budgets[figures.runs % plan.budgets.size()]; budget != 0)
      options.settings.recordBudget = budget;
    const std::string keysOfRun = plan.prefix(walk) + script(walk, plan.keys, kKeysPerRun);
    const orv::testing::HeadlessRun r = orv::testing::run(main, keysOfRun, {}, options);
    EXPECT_TRUE(r.error.empty()) << "run " << figures.runs << ": " << r.error;
    figures.keys += r.keysRead;
    ++figures.runs;
    if (r.keysRead == 0) break;  // nothing would ever change
  }
  EXPECT_GE(figures.keys, plan.length);
  std::printf("walk of %zu keys in %d runs\n", figures.keys, figures.runs);
  return figures;
}

void copySamples(const std::string& dir) {
  for (int t = 1; t <= 8; ++t) {
    const std::string name = "Zadanie" + std::to_string(t);
    fs::copy_file(fs::path(SAMPLES_BUILD_DIR) / name, fs::path(dir) / name,
                  fs::copy_options::overwrite_existing);
  }
}

TEST(RandomWalk, Linalg) {
  orv::testing::TempDir dir;
  copySamples(dir.path());
  // Y would end the program at its last question; the walk ends it by running
  // out of keys instead, and starts a new run when it ends otherwise.
  // The workbench is the largest and quickest to walk: ten times as far, some
  // runs with budgets that run out of records.
  WalkPlan plan{20270102, commonKeys(), 200000};
  std::erase_if(plan.keys, [](const std::string& k) { return k == "y" || k == "Y"; });
  plan.prefix = [](Walk& w) { return std::to_string(1 + w.next() % 8); };
  plan.budgets = {0, 14, 0, 20, 0, 60};
  walkThrough(linalg::linalgMain, plan, dir.path());
  // Every answer saved reads back: whole records of a task's kind.
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with("Alo") || name.find('~') != std::string::npos) continue;
    const auto bytes = orv::testing::readFile(dir.path(), name);
    ASSERT_TRUE(bytes.has_value()) << name;
    ASSERT_GT(bytes->size(), 0u) << name;
    EXPECT_EQ(bytes->size() % linalg::kRecordBytes, 0u) << name;
  }
}

TEST(RandomWalk, Systutor) {
  orv::testing::TempDir dir;
  systutor::Launch launch;
  launch.seed = 7;
  WalkPlan plan{20270103, commonKeys()};
  plan.prefix = [](Walk& w) {
    return std::string(w.next() % 2 ? "<Enter>IVANOV<Enter>y" : "<Enter>PETROVA<Enter>n");
  };
  walkThrough(systutor::tutorProgram(launch), plan, dir.path());
}

TEST(RandomWalk, Tabcalc) {
  orv::testing::TempDir dir;
  walkThrough(tabcalc::tabcalcMain, WalkPlan{20270104, commonKeys()}, dir.path());
  // Every table the walk saved loads back.
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (!entry.is_regular_file() || entry.path().filename() == "printout") continue;
    const std::string name = entry.path().filename().string();
    const auto bytes = orv::testing::readFile(dir.path(), name);
    ASSERT_TRUE(bytes.has_value()) << name;
    tabcalc::DataTable data;
    tabcalc::TemplateTable templates;
    EXPECT_TRUE(tabcalc::decodeDataFile(*bytes, data) ||
                tabcalc::decodeTemplateFile(*bytes, templates))
        << name << ": " << bytes->size() << " bytes";
  }
}

}  // namespace
