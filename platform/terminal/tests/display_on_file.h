// The display on a temporary file as a terminal of 80x25 of a given type,
// with a model of that terminal which has seen every byte it sent: for the
// tests and the benchmark that look at what an update sends and shows.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/console.h"
#include "platform/terminal/terminal_display.h"
#include "platform/terminal/tests/terminal_model.h"

namespace orv::terminal::testing {

class DisplayOnFile {
 public:
  explicit DisplayOnFile(const char* term = "xterm-256color");
  ~DisplayOnFile();
  DisplayOnFile(const DisplayOnFile&) = delete;
  DisplayOnFile& operator=(const DisplayOnFile&) = delete;

  Display& display() { return *display_; }
  const Capabilities& caps() const { return display_->capabilities(); }
  // What the terminal shows now.
  const TerminalModel& model() const { return model_; }

  // Shows `screen` (everything drawn again first when `redraw`) and returns
  // the bytes sent; the model has seen them.
  std::string present(const ScreenBuffer& screen, int cursorX, int cursorY, bool redraw = false);
  // The fewest bytes for `screen` from what the terminal shows now, or from
  // nothing known for a full redraw (fewestBytes).
  long fewest(const ScreenBuffer& screen, int cursorX, int cursorY, bool fromNothing) const;

 private:
  std::string sent();  // the bytes written since the last call
  FILE* out_;
  FILE* in_;
  std::unique_ptr<Display> display_;
  TerminalModel model_;
  long read_ = 0;
};

}  // namespace orv::terminal::testing
