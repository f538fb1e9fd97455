// What the terminal backend writes to the terminal: the bytes of a full
// redraw and of a change of one cell, with the time each takes. The backend
// runs on a temporary file as an xterm-256color of 80x25; the counters
// "bytes" are per presented screen.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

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
    settings.fast = true;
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

}  // namespace
