/*
 * Inserts new codes before the last one held: F5, Right, F4 become Right, F4, F5.
 */
#include "tabcalc/macro.h"

namespace tabcalc {

void Macro::record(orv::KeyCode code) {
  if (codes_.empty()) {
    codes_.push_back(code);
  } else if (codes_.size() < kMaxCodes) {
    codes_.insert(codes_.end() - 1, code);
  } else {
    codes_.back() = code;
  }
}

}  // namespace tabcalc
