/*
 * Turns console input into one-byte key codes, and maps a Cyrillic letter to the Latin letter on
 * its key.
 */
#include "common/keys.h"

#include "platform/codepage.h"
#include "platform/console.h"

namespace orv {

KeyCode latinLetterOnKey(KeyCode cp866) {
  const char32_t cp = cp866TextToUnicode(cp866);
  const char latin = scan::latinUnderCyrillic(cp);
  if (latin < 'a' || latin > 'z') return cp866;
  const bool capital = cp >= 0x410 && cp <= 0x42F;
  return static_cast<KeyCode>(capital ? latin - 'a' + 'A' : latin);
}

KeyRead readKeyCode(const ScanCodeSet& passed, LetterCase letters) {
  const uint8_t ch = con().readKey();
  if (ch != 0) {
    if (letters == LetterCase::Upper && ch >= 'a' && ch <= 'z')
      return KeyRead{static_cast<KeyCode>(ch - 'a' + 'A'), false};
    return KeyRead{ch, false};
  }
  // A first byte of 0 announces an extended key. Its second byte is read even when refused, or it
  // would pass for the next character.
  const uint8_t scan = con().readKey();
  return KeyRead{passed.contains(scan) ? scan : KeyCode{0}, true};
}

}  // namespace orv
