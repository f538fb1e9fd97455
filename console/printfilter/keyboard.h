// The keyboard of printfilter: the controlling terminal, read without
// waiting, while standard input carries the text. A run with no terminal, in
// the background, or with the text typed on the terminal itself (standard
// input is the terminal) has no keyboard and never waits for one.
#pragma once

namespace printfilter {

class Keyboard {
 public:
  Keyboard();   // takes the terminal into non-canonical, no-echo mode
  ~Keyboard();  // gives it back as it was
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;

  bool present() const { return fd_ >= 0; }
  // Takes the waiting keys; true when one of them was Esc alone (not the
  // start of a key sequence such as an arrow).
  bool escPressed();

 private:
  int fd_ = -1;
};

}  // namespace printfilter
