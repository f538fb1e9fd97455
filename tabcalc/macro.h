// The key macro: the keys that ended the data editor's cell edits while
// recording, replayed later as moves and template applications.
#pragma once

#include <cstddef>
#include <vector>

#include "common/keys.h"

namespace tabcalc {

class Macro {
 public:
  static constexpr std::size_t kMaxCodes = 255;

  // F5: empties the macro and starts recording. The F5 itself is then
  // recorded first by the caller, as every key is.
  void start() {
    codes_.clear();
    recording_ = true;
  }
  // F6: stops recording; the F6 is not recorded.
  void stop() { recording_ = false; }
  bool recording() const { return recording_; }

  // Records `code`: it goes just before the last code held (the F5 that
  // started the recording stays last); into an empty macro it is the first.
  // Once 255 codes are held, each further one replaces the last code.
  void record(orv::KeyCode code);

  // The codes, in order.
  const std::vector<orv::KeyCode>& codes() const { return codes_; }

 private:
  std::vector<orv::KeyCode> codes_;
  bool recording_ = false;
};

}  // namespace tabcalc
