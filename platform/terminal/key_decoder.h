// Turns the bytes a terminal sends into PC keys. Pure: no terminal, no
// clock. The caller feeds bytes as they arrive and calls timeout() when no
// further byte came within the escape delay while a sequence is pending, so
// that a lone ESC becomes the Esc key.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace orv {

class KeyDecoder {
 public:
  void feed(uint8_t byte);
  void feed(std::string_view bytes) {
    for (char c : bytes)
      feed(static_cast<uint8_t>(c));
  }
  // No byte came within the escape delay: finish what is pending.
  void timeout();

  // True while a sequence has started and is not complete; only then does
  // the escape delay matter.
  bool pending() const { return state_ != State::Ground; }
  bool hasKey() const { return !keys_.empty(); }
  PcKey popKey();
  // Drops the decoded keys and any half-read sequence.
  void clear();

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFn, Utf8, AltUtf8 };

  void ground(uint8_t byte);
  void escape(uint8_t byte);
  void csi(uint8_t byte);
  void ss3(uint8_t byte);
  void pushParam(uint8_t byte);        // a parameter byte, or the sequence is overlong
  void abandonSequence(uint8_t byte);  // drops the sequence, reads the byte afresh
  void finishCsi(uint8_t final);
  void finishSs3(uint8_t final);
  void utf8(uint8_t byte, bool alt);
  void startUtf8(uint8_t lead, bool alt);
  void emit(uint8_t ch, uint8_t scan = 0) { keys_.push_back(PcKey{ch, scan}); }
  void emitScan(uint8_t scan) { emit(0, scan); }

  State state_ = State::Ground;
  std::string params_;  // parameter bytes of the sequence being read
  bool overlong_ = false;
  char32_t codepoint_ = 0;
  int utf8Left_ = 0;
  std::deque<PcKey> keys_;
};

}  // namespace orv
