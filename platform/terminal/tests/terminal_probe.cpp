// terminal_probe: a small program for the end-to-end test of the terminal
// backend. It draws a framed window with a Cyrillic title and a few glyphs,
// shows the code of every key typed as "ch:scan", and ends on Esc, leaving
// its last words on the screen. With --crash-on-bang, typing "!" makes it
// crash (a write to a read-only page).
//   terminal_probe [--fast] [--crash-on-bang]
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <string>

#include "platform/codepage.h"
#include "platform/program.h"
#include "platform/terminal/terminal_backend.h"

namespace {

using orv::Cell;
using orv::ScreenBuffer;

void put(ScreenBuffer& s, int x, int y, const std::string& cp866, uint8_t attr) {
  for (char c : cp866) {
    if (x > orv::kScreenColumns) break;
    s.at(x++, y) = Cell{static_cast<uint8_t>(c), attr};
  }
}

void fill(ScreenBuffer& s, int x1, int y1, int x2, int y2, uint8_t attr) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      s.at(x, y) = Cell{' ', attr};
}

void frame(ScreenBuffer& s, int x1, int y1, int x2, int y2, uint8_t attr) {
  // ╔═╗║║╚═╝ in code page 866
  for (int x = x1 + 1; x < x2; ++x)
    s.at(x, y1) = s.at(x, y2) = Cell{0xCD, attr};
  for (int y = y1 + 1; y < y2; ++y)
    s.at(x1, y) = s.at(x2, y) = Cell{0xBA, attr};
  s.at(x1, y1) = Cell{0xC9, attr};
  s.at(x2, y1) = Cell{0xBB, attr};
  s.at(x1, y2) = Cell{0xC8, attr};
  s.at(x2, y2) = Cell{0xBC, attr};
}

}  // namespace

int main(int argc, char** argv) {
  orv::Settings settings;
  bool crashOnBang = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--fast") == 0) settings.fast = true;
    if (std::strcmp(argv[i], "--crash-on-bang") == 0) crashOnBang = true;
  }
  try {
    auto backend = orv::makeTerminalBackend(settings);
    ScreenBuffer screen;
    const int left = 6, top = 3, right = 74, bottom = 20;
    fill(screen, left, top, right, bottom, 0x1F);
    frame(screen, left, top, right, bottom, 0x1F);
    const std::string title = orv::utf8ToCp866(" Проба терминала ");
    put(screen, left + (right - left + 1 - static_cast<int>(title.size())) / 2, top, title, 0x1E);
    put(screen, left + 2, top + 2,
        "Glyphs: \x12\x18\x19 " + orv::utf8ToCp866("Ёё№") + " pid=" + std::to_string(getpid()),
        0x1F);
    put(screen, left + 2, top + 3, "Keys (ch:scan), Esc ends:", 0x1A);
    const int logLeft = left + 2, logRight = right - 2, logTop = top + 5, logBottom = bottom - 1;
    int x = logLeft, y = logTop;
    while (true) {
      backend->present(screen, x, y);
      const orv::PcKey k = backend->readKey();
      if (k.ch == 27 && k.scan == 0) break;
      if (k.ch == '!' && crashOnBang) {
        // A real fault, for the test of the crash handler: a write to a
        // read-only page (which no sanitizer intercepts before the fault).
        void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED) *static_cast<volatile char*>(page) = 1;
      }
      const std::string item = std::to_string(k.ch) + ":" + std::to_string(k.scan) + " ";
      if (x + static_cast<int>(item.size()) - 1 > logRight) {
        x = logLeft;
        if (++y > logBottom) {
          y = logTop;
          fill(screen, logLeft, logTop, logRight, logBottom, 0x1F);
        }
      }
      put(screen, x, y, item, 0x1F);
      x += static_cast<int>(item.size());
    }
    // The last words: on a cleared screen, the cursor on the line below.
    fill(screen, 1, 1, orv::kScreenColumns, orv::kScreenLines, 0x07);
    put(screen, 1, 1, orv::utf8ToCp866("terminal_probe: до свидания"), 0x0E);
    backend->present(screen, 1, 2);
  } catch (const std::exception& e) {
    std::cerr << "terminal_probe: " << e.what() << '\n';
    return 1;
  } catch (const orv::ProgramExit& e) {
    return e.code;
  }
  return 0;
}
