#include "common/keys.h"

#include "platform/console.h"

namespace orv {

KeyRead readKeyCode() {
  const uint8_t ch = con().readKey();
  if (ch != 0) return KeyRead{ch, false};
  const uint8_t scan = con().readKey();
  return KeyRead{key::isPassedScanCode(scan) ? scan : KeyCode{0}, true};
}

}  // namespace orv
