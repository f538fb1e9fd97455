// The key side of the terminal backend: reads the terminal's bytes with
// poll() and read() and decodes them into PC keys. A second descriptor (the
// wake-up pipe) ends a wait early, so that a resize is handled at once.
#pragma once

#include <chrono>

#include "platform/terminal/key_decoder.h"

namespace orv::terminal {

class Input {
 public:
  // `escapeDelayMs`: how long a lone ESC waits for the rest of a sequence.
  Input(int fd, int wakeFd, int escapeDelayMs);

  enum class Wait { Key, Wakeup, Timeout, Closed };
  // Waits up to `timeoutMs` (-1: without limit) until a key is decoded, the
  // wake-up descriptor is readable, or the terminal is gone.
  Wait wait(int timeoutMs);
  // Reads what has arrived without blocking; true when a key is ready.
  bool poll();
  bool hasKey() const { return decoder_.hasKey(); }
  PcKey take() { return decoder_.popKey(); }
  // Drops every waiting key, a sequence half read included.
  void flush();
  bool closed() const { return closed_; }

  // ESCDELAY from the environment (milliseconds, as curses reads it), else 40.
  static int escapeDelayFromEnvironment();

 private:
  using Clock = std::chrono::steady_clock;
  // Reads once; false when the terminal is gone.
  bool readSome();
  // Finishes a pending sequence whose escape delay has run out; returns the
  // milliseconds left otherwise (-1 when nothing is pending).
  int settlePending();

  int fd_;
  int wakeFd_;
  int escapeDelayMs_;
  bool closed_ = false;
  KeyDecoder decoder_;
  Clock::time_point lastByte_{};
};

}  // namespace orv::terminal
