// What the terminal backend writes to the terminal: the bytes of full
// repaints and of a change of one cell, with the time each takes. The
// display runs on a temporary file as an xterm-256color of 80x25; the
// counters "bytes" are per presented screen.
//
// Every full repaint also reports "fewest", the fewest bytes that give the
// same picture on the same terminal type (testing::fewestBytes: the best of
// all the ways that go through the cells in reading order, found exactly),
// and "ratio", bytes / fewest: a busy screen where every cell changes, the
// start screens of linalg, systutor and tabcalc (their first picture, drawn
// on a terminal that shows nothing known), and systutor's change from the
// greeting to the surname prompt. The programs' pictures come from headless
// runs of the programs themselves.
//
// The BM_Linalg* rows run the real linalg --fast on a pseudo-terminal of
// 80x25 and count the bytes it sends in answer to one keystroke (a digit
// typed in a matrix cell, F10 opening the help page). The program is the one
// of this build, or $ORV_LINALG when set (to compare with another build).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "linalg/program.h"
#include "platform/terminal/terminal_session.h"
#include "platform/terminal/tests/display_on_file.h"
#include "platform/testing/harness.h"
#include "systutor/program.h"
#include "tabcalc/program.h"

namespace {

using orv::Cell;
using orv::ScreenBuffer;

// A screen where every cell differs from the same cell of `seed + 1`.
ScreenBuffer busyScreen(int seed) {
  ScreenBuffer s;
  for (int y = 1; y <= orv::kScreenLines; ++y) {
    for (int x = 1; x <= orv::kScreenColumns; ++x) {
      const int n = x + y * 7 + seed;
      const uint8_t ch = static_cast<uint8_t>(n % 2 ? 0x80 + n % 32 : 'a' + n % 26);  // А.. or a..
      const uint8_t attr = static_cast<uint8_t>(((y + seed) % 8) << 4 | ((x + seed) % 15 + 1));
      s.at(x, y) = Cell{ch, attr};
    }
  }
  return s;
}

struct Session {
  FILE* out = std::tmpfile();
  int in = open("/dev/null", O_RDONLY | O_CLOEXEC);
  std::unique_ptr<orv::ConsoleBackend> backend;
  Session() {
    orv::Settings settings;
    settings.fast = false;  // every picture is sent at once
    orv::terminal::Endpoints e;
    e.inFd = in;
    e.outFd = fileno(out);
    e.term = "xterm-256color";
    backend = orv::terminal::makeTerminalBackendOn(settings, e);
  }
  ~Session() {
    backend.reset();
    std::fclose(out);
    close(in);
  }
  long written() const { return lseek(fileno(out), 0, SEEK_CUR); }
};

// The display on a file with a model of the terminal: the yardstick of
// each change is worked out from what the terminal shows just before it.
class Measured {
 public:
  long fewest(const ScreenBuffer& screen, int cursorX, int cursorY, bool fromNothing) const {
    return on_.fewest(screen, cursorX, cursorY, fromNothing);
  }
  // Shows `screen` (everything drawn again when `fromNothing`); the bytes sent.
  long present(const ScreenBuffer& screen, int cursorX, int cursorY, bool fromNothing) {
    return static_cast<long>(on_.present(screen, cursorX, cursorY, fromNothing).size());
  }

 private:
  orv::terminal::testing::DisplayOnFile on_;
};

void reportAgainstFewest(benchmark::State& state, double bytes, double fewest) {
  state.counters["bytes"] = benchmark::Counter(bytes);
  state.counters["fewest"] = benchmark::Counter(fewest);
  state.counters["ratio"] = benchmark::Counter(bytes / fewest);
}

// A busy screen drawn over another where every cell differs.
void BM_TerminalFullRedraw(benchmark::State& state) {
  Measured m;
  const ScreenBuffer screens[2] = {busyScreen(0), busyScreen(1)};
  m.present(screens[1], 1, 1, true);
  const long fewest0 = m.fewest(screens[0], 1, 1, false);
  m.present(screens[0], 1, 1, false);
  const long fewest1 = m.fewest(screens[1], 1, 1, false);
  m.present(screens[1], 1, 1, false);
  long bytes = 0, presented = 0;
  for (auto _ : state) {
    bytes += m.present(screens[presented % 2], 1, 1, false);
    ++presented;
  }
  reportAgainstFewest(state, static_cast<double>(bytes) / presented, (fewest0 + fewest1) / 2.0);
}
BENCHMARK(BM_TerminalFullRedraw);

// A program's picture at its first key wait (the script runs out there).
struct Picture {
  ScreenBuffer screen;
  int cursorX = 0, cursorY = 0;
};
Picture pictureOf(const orv::ProgramMain& program, std::string_view keys) {
  orv::testing::RunOptions options;
  options.settings.fast = true;
  const orv::testing::HeadlessRun run = orv::testing::run(program, keys, {}, options);
  return Picture{run.screen, run.cursorX, run.cursorY};
}
Picture startScreen(int program) {
  switch (program) {
    case 0:
      return pictureOf(linalg::linalgMain, "");  // the task prompt
    case 1:
      return pictureOf(systutor::tutorProgram(systutor::Launch{1}), "");  // the greeting
    default:
      return pictureOf(tabcalc::tabcalcMain, "");
  }
}

// The start screen of linalg (0), systutor (1) or tabcalc (2) drawn on a
// terminal whose picture is not known.
void BM_TerminalStartScreen(benchmark::State& state) {
  const Picture p = startScreen(static_cast<int>(state.range(0)));
  Measured m;
  const long fewest = m.fewest(p.screen, p.cursorX, p.cursorY, true);
  long bytes = 0, presented = 0;
  for (auto _ : state) {
    bytes += m.present(p.screen, p.cursorX, p.cursorY, true);
    ++presented;
  }
  reportAgainstFewest(state, static_cast<double>(bytes) / presented, static_cast<double>(fewest));
}
BENCHMARK(BM_TerminalStartScreen)->ArgName("linalg_systutor_tabcalc")->DenseRange(0, 2);

// systutor's greeting, then a key: the greeting wiped and the surname asked.
void BM_TerminalSystutorGreetingToSurname(benchmark::State& state) {
  const Picture greeting = startScreen(1);
  const Picture surname = pictureOf(systutor::tutorProgram(systutor::Launch{1}), "x");
  Measured m;
  m.present(greeting.screen, greeting.cursorX, greeting.cursorY, true);
  const long fewest = m.fewest(surname.screen, surname.cursorX, surname.cursorY, false);
  long bytes = 0, presented = 0;
  for (auto _ : state) {
    state.PauseTiming();
    m.present(greeting.screen, greeting.cursorX, greeting.cursorY, false);
    state.ResumeTiming();
    bytes += m.present(surname.screen, surname.cursorX, surname.cursorY, false);
    ++presented;
  }
  reportAgainstFewest(state, static_cast<double>(bytes) / presented, static_cast<double>(fewest));
}
BENCHMARK(BM_TerminalSystutorGreetingToSurname);

void BM_TerminalOneCell(benchmark::State& state) {
  Session session;
  ScreenBuffer screen = busyScreen(0);
  session.backend->present(screen, 1, 1);
  const long before = session.written();
  long presented = 0;
  for (auto _ : state) {
    // One cell changes its character and colour; the cursor stays put.
    screen.at(40, 12) = presented % 2 ? Cell{0x86, 0x1E} : Cell{'x', 0x4F};
    session.backend->present(screen, 1, 1);
    ++presented;
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(session.written() - before) / presented);
}
BENCHMARK(BM_TerminalOneCell);

void BM_TerminalUnchanged(benchmark::State& state) {
  Session session;
  const ScreenBuffer screen = busyScreen(0);
  session.backend->present(screen, 1, 1);
  const long before = session.written();
  long presented = 0;
  for (auto _ : state) {
    session.backend->present(screen, 1, 1);
    ++presented;
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(session.written() - before) / presented);
}
BENCHMARK(BM_TerminalUnchanged);

// linalg --fast on a pseudo-terminal in a folder of its own with task 5.
class LinalgOnPty {
 public:
  LinalgOnPty() {
    char pattern[] = "/tmp/orv-pty-bench-XXXXXX";
    if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
    dir_ = pattern;
    std::filesystem::copy_file(ORV_SAMPLES_DIR "/Zadanie5", dir_ / "Zadanie5");
    const char* binary = std::getenv("ORV_LINALG");
    const std::string program = binary && *binary ? binary : ORV_LINALG_BINARY;
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    pid_ = forkpty(&master_, nullptr, nullptr, &ws);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) {
      if (chdir(dir_.c_str()) != 0) _exit(127);
      setenv("TERM", "xterm-256color", 1);
      execl(program.c_str(), program.c_str(), "--fast", static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~LinalgOnPty() {
    kill(pid_, SIGTERM);
    drain(300);
    close(master_);
    waitpid(pid_, nullptr, 0);
    std::filesystem::remove_all(dir_);
  }
  // Types `keys` and returns how many bytes the program sent in answer,
  // counted until it has been quiet for `quietMs`.
  long type(const std::string& keys, int quietMs = 150) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      throw std::runtime_error("write to the pseudo-terminal");
    return drain(quietMs, 3000);
  }

 private:
  long drain(int quietMs, int firstMs = 0) {
    long total = 0;
    char buffer[65536];
    int timeout = firstMs > quietMs ? firstMs : quietMs;
    for (;;) {
      pollfd p{master_, POLLIN, 0};
      if (poll(&p, 1, timeout) <= 0) return total;
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n <= 0) return total;
      total += n;
      timeout = quietMs;
    }
  }
  std::filesystem::path dir_;
  int master_ = -1;
  pid_t pid_ = -1;
};

// One digit typed into a matrix cell (and taken back with Backspace, which
// is not counted).
void BM_LinalgTypedDigit(benchmark::State& state) {
  LinalgOnPty linalg;
  linalg.type("", 500);
  linalg.type("5");
  linalg.type("\x1b[1~");  // Home: into the draft matrix
  long bytes = 0, typed = 0;
  for (auto _ : state) {
    bytes += linalg.type("7");
    ++typed;
    state.PauseTiming();
    linalg.type("\x7f");
    state.ResumeTiming();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / typed);
}
BENCHMARK(BM_LinalgTypedDigit)->Iterations(10)->Unit(benchmark::kMillisecond);

// F10 from the main menu: the wipe of the information panel and the first
// help page (Esc back is not counted).
void BM_LinalgHelpPage(benchmark::State& state) {
  LinalgOnPty linalg;
  linalg.type("", 500);
  linalg.type("5");
  long bytes = 0, opened = 0;
  for (auto _ : state) {
    bytes += linalg.type("\x1b[21~");
    ++opened;
    state.PauseTiming();
    linalg.type("\x1b", 300);
    state.ResumeTiming();
  }
  state.counters["bytes"] = benchmark::Counter(static_cast<double>(bytes) / opened);
}
BENCHMARK(BM_LinalgHelpPage)->Iterations(10)->Unit(benchmark::kMillisecond);

}  // namespace
