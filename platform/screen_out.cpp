/*
 * Turns an 80x25 screen buffer into bytes, plain or coloured, and puts bytes in a file or on
 * standard output. The two renderers only build strings; writeScreenOut does the output and
 * refuses files the run has used.
 */
#include "platform/screen_out.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/codepage.h"
#include "platform/files/used_files.h"
#include "platform/terminal/final_screen.h"

namespace orv {

std::string screenOutText(const ScreenBuffer& screen) {
  std::string out;
  for (int y = 1; y <= kScreenLines; ++y) {
    std::string line;
    for (int x = 1; x <= kScreenColumns; ++x)
      appendUtf8(line, cp866ToUnicode(screen.at(x, y).ch));
    // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line
    // goes.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

std::string screenOutAnsi(const ScreenBuffer& screen) {
  std::string out;
  for (int y = 1; y <= kScreenLines; ++y) {
    int last = kScreenColumns;
    while (last >= 1 && terminal::isBlankOnBlack(screen.at(last, y)))
      --last;
    terminal::appendColouredCells(out, screen, y, last);
    out += "\x1b[0m\n";
  }
  return out;
}

bool writeScreenOut(const std::string& path, std::string_view bytes, std::string* why) {
  const bool toStdout = path == "-";
  if (!toStdout && files::isFileUsed(path)) {
    *why = "will not write the screen over " + path + ": the program has read or written it";
    return false;
  }
  std::FILE* f = toStdout ? stdout : std::fopen(path.c_str(), "wb");
  if (f == nullptr) {
    *why = "cannot write the screen to " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The flush or close stands before "&& ok", so it runs after a short write too and reports
  // errors held back by buffering.
  ok = (toStdout ? std::fflush(f) : std::fclose(f)) == 0 && ok;
  if (!ok)
    *why = "cannot write the screen to " + (toStdout ? std::string("standard output") : path);
  return ok;
}

}  // namespace orv
