// What the terminal backend writes to the terminal: the bytes of a full
// redraw and of a change of one cell, with the time each takes. The backend
// runs on a temporary file as an xterm-256color of 80x25; the counters
// "bytes" are per presented screen.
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

#include "platform/terminal/terminal_session.h"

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

void BM_TerminalFullRedraw(benchmark::State& state) {
  Session session;
  const ScreenBuffer screens[2] = {busyScreen(0), busyScreen(1)};
  session.backend->present(screens[1], 1, 1);
  const long before = session.written();
  long presented = 0;
  for (auto _ : state) {
    session.backend->present(screens[presented % 2], 1, 1);
    ++presented;
  }
  state.counters["bytes"] =
      benchmark::Counter(static_cast<double>(session.written() - before) / presented);
}
BENCHMARK(BM_TerminalFullRedraw);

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
