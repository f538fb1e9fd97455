/*
 * Drives a Display into a temporary file and reads back what it wrote, so those bytes can be
 * replayed into the model. present() updates the model before it returns, so ask fewest() about a
 * picture before presenting it.
 */
#include "platform/terminal/tests/display_on_file.h"

#include <stdexcept>

#include "platform/terminal/tests/fewest_bytes.h"

namespace orv::terminal::testing {

namespace {

FILE* opened(FILE* f) {
  if (f == nullptr) throw std::runtime_error("cannot open a file for the display");
  return f;
}

}  // namespace

DisplayOnFile::DisplayOnFile(const char* term)
    : out_(opened(std::tmpfile())),
      in_(opened(std::fopen("/dev/null", "r"))),
      display_(std::make_unique<Display>(out_, in_, term)),
      model_(kScreenLines, kScreenColumns, display_->capabilities().backColorErase) {
  display_->resize(kScreenLines, kScreenColumns);
  model_.feed(sent());  // what setting the terminal up sent
}

DisplayOnFile::~DisplayOnFile() {
  // Must go before the streams close: left to member destruction, the display would outlive both.
  display_.reset();
  std::fclose(out_);
  std::fclose(in_);
}

std::string DisplayOnFile::present(const ScreenBuffer& screen, int cursorX, int cursorY,
                                   bool redraw) {
  if (redraw) display_->redraw();
  display_->present(screen, cursorX, cursorY);
  std::string bytes = sent();
  model_.feed(bytes);
  return bytes;
}

long DisplayOnFile::fewest(const ScreenBuffer& screen, int cursorX, int cursorY,
                           bool fromNothing) const {
  return fewestBytes(caps(), fromNothing ? nullptr : &model_, screen, cursorX, cursorY);
}

// With read_ at 100 and the end at 130, this returns 30 bytes; called again at once, none.
std::string DisplayOnFile::sent() {
  std::fflush(out_);
  const long end = std::ftell(out_);
  std::string bytes(static_cast<size_t>(end - read_), '\0');
  std::fseek(out_, read_, SEEK_SET);
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), out_));
  // Later output must append here, and C requires repositioning between reading and writing a
  // stream.
  std::fseek(out_, end, SEEK_SET);
  read_ = end;
  return bytes;
}

}  // namespace orv::terminal::testing
