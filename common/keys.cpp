/*
 * Folds the console's one-byte and zero-prefixed two-byte key sequences into one KeyRead.
 */
#include "common/keys.h"

#include "platform/console.h"

namespace orv {

KeyRead readKeyCode(const ScanCodeSet& passed, LetterCase letters) {
  const uint8_t ch = con().readKey();
  if (ch != 0) {
    if (letters == LetterCase::Upper && ch >= 'a' && ch <= 'z')
      return KeyRead{static_cast<KeyCode>(ch - 'a' + 'A'), false};
    return KeyRead{ch, false};
  }
  // The zero was only a prefix; left unread, this byte would pass for the next typed character.
  const uint8_t scan = con().readKey();
  return KeyRead{passed.contains(scan) ? scan : KeyCode{0}, true};
}

}  // namespace orv
