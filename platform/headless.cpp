/*
 * Turns a text script into key presses and plays them to a program in place of a keyboard, with no
 * screen: frames are counted and sounds are recorded. The parser yields the keys and, for each
 * <wait>, an index into them. HeadlessBackend holds both and moves next_ forward through the keys
 * as they are read or flushed; a wait is where a flush stops. When the keys run out, ScriptEnded
 * is thrown, so that a program asking for more input ends instead of hanging.
 */
#include "platform/headless.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

#include "platform/codepage.h"
#include "platform/scan_codes.h"

namespace orv {

namespace {

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A key without a character has 0 in its first field and is told by its scan code; character()
// fills the fields the other way round.
constexpr PcKey extended(uint8_t scan) {
  return PcKey{0, scan};
}
constexpr PcKey character(uint8_t ch) {
  return PcKey{ch, 0};
}

// Names match in any letter case. On false, key is left as it was.
bool namedKey(std::string_view name, PcKey& key) {
  const std::string n = lower(name);
  struct Named {
    const char* name;
    PcKey key;
  };
  // "<" opens a name in a script, so a script types that character as <lt>; ">" outside a name
  // stands for itself.
  static constexpr Named kNames[] = {
      {"enter", character(13)},
      {"esc", character(27)},
      {"tab", character(9)},
      {"bs", character(8)},
      {"space", character(' ')},
      {"lt", character('<')},
      {"up", extended(scan::Up)},
      {"down", extended(scan::Down)},
      {"left", extended(scan::Left)},
      {"right", extended(scan::Right)},
      {"home", extended(scan::Home)},
      {"end", extended(scan::End)},
      {"pgup", extended(scan::PageUp)},
      {"pgdn", extended(scan::PageDown)},
      {"ins", extended(scan::Ins)},
      {"del", extended(scan::Del)},
  };
  for (const Named& entry : kNames) {
    if (n == entry.name) {
      key = entry.key;
      return true;
    }
  }
  if (n.size() >= 2 && n[0] == 'f') {
    const std::string digits = n.substr(1);
    // Two digits at most keep std::stoi within range; f0 and f11 pass here and fail the range
    // check below.
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits.size() <= 2) {
      const int f = std::stoi(digits);
      if (f >= 1 && f <= 10) {
        key = extended(scan::F(f));
        return true;
      }
    }
  }
  if (n.size() == 6 && n[5] >= 'a' && n[5] <= 'z') {
    const int letter = n[5] - 'a';
    if (n.starts_with("ctrl-")) {
      // Control codes follow the alphabet from 1: for ctrl-c the letter is 2 and the code 3.
      key = character(static_cast<uint8_t>(letter + 1));
      return true;
    }
  }
  if (n.size() == 5 && n.starts_with("alt-") && n[4] >= 'a' && n[4] <= 'z') {
    key = extended(scan::altLetter(n[4]));
    return true;
  }
  return false;
}

// " at character N": where the byte at `offset` stands in the script,
// counted in characters from 1, for the messages of a bad script.
std::string at(std::string_view script, std::size_t offset) {
  return " at character " + std::to_string(utf8Length(script.substr(0, offset)) + 1);
}

// A character as four (or more) hex digits: U+2603 is "2603".
std::string hex4(char32_t c) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string digits;
  // The lowest digit is taken first, so each goes in at the front; the size test pads with zeros,
  // and U+41 becomes "0041".
  for (; c != 0 || digits.size() < 4; c >>= 4)
    digits.insert(digits.begin(), kHex[c & 15]);
  return digits;
}

// A part of a script for a message: control codes written as \xNN, so that
// a message never sends them to a terminal.
std::string visible(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Where char is signed, the bytes of a UTF-8 character beyond ASCII are negative and would
    // pass for control codes without this cast.
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x20 || b == 0x7F) {
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

}  // namespace

std::vector<PcKey> parseKeyScript(std::string_view script) {
  return parseKeyScriptWithWaits(script).keys;
}

KeyScript parseKeyScriptWithWaits(std::string_view script) {
  KeyScript result;
  std::vector<PcKey>& keys = result.keys;
  std::size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] == '<') {
      const std::size_t close = script.find('>', pos + 1);
      if (close == std::string_view::npos)
        throw std::invalid_argument("key script: unclosed \"<\"" + at(script, pos));
      std::string_view name = script.substr(pos + 1, close - pos - 1);
      int count = 1;
      if (const std::size_t star = name.find('*'); star != std::string_view::npos) {
        const std::string_view digits = name.substr(star + 1);
        // Six digits at most keep the count below a million, within the range of std::stoi and
        // with a limit on the keys one name can add.
        if (digits.empty() || digits.size() > 6 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
          throw std::invalid_argument("key script: bad repeat count in <" + visible(name) + ">" +
                                      at(script, pos));
        count = std::stoi(std::string(digits));
        name = name.substr(0, star);
      }
      // A wait adds no key, only the index of the key that comes after it. Waits in a row share
      // that index and are kept once. With a count other than 1 it falls through and is refused as
      // an unknown key.
      if (lower(name) == "wait" && count == 1) {
        if (result.waits.empty() || result.waits.back() != keys.size())
          result.waits.push_back(keys.size());
        pos = close + 1;
        continue;
      }
      PcKey key;
      if (!namedKey(name, key))
        throw std::invalid_argument("key script: unknown key <" + visible(name) + ">" +
                                    at(script, pos));
      // A count of 0 is accepted and adds nothing.
      keys.insert(keys.end(), static_cast<std::size_t>(count), key);
      pos = close + 1;
      continue;
    }
    // decodeUtf8 moves pos past the character, so its beginning is kept for the messages.
    const std::size_t start = pos;
    const char32_t c = decodeUtf8(script, pos);
    uint8_t code = 0;
    if (c == kReplacementChar || !unicodeToCp866(c, code))
      throw std::invalid_argument(c == kReplacementChar
                                      ? "key script: a byte that is not UTF-8" + at(script, start)
                                      : "key script: no code page 866 key for U+" + hex4(c) +
                                            at(script, start));
    keys.push_back(character(code));
  }
  return result;
}

HeadlessBackend::HeadlessBackend(std::vector<PcKey> keys) : keys_(std::move(keys)) {}

HeadlessBackend::HeadlessBackend(std::string_view script) {
  addKeys(script);
}

void HeadlessBackend::present(const ScreenBuffer&, int, int) {
  ++presents_;
}

PcKey HeadlessBackend::readKey() {
  // The hook runs before the check for the end, so it is also called for the read that finds no
  // key left.
  if (hook_) hook_(next_);
  if (next_ >= keys_.size()) throw ScriptEnded{};
  idlePolls_ = 0;
  return keys_[next_++];
}

bool HeadlessBackend::keyWaiting() {
  if (next_ < keys_.size()) {
    idlePolls_ = 0;
    return true;
  }
  // A program that polls in a loop would spin forever once the script is over. The first
  // kMaxIdlePolls empty polls in a row return false and the next one throws; a key found or read
  // starts the count again.
  if (++idlePolls_ > kMaxIdlePolls) throw ScriptEnded{};
  return false;
}

void HeadlessBackend::waitKey() {
  if (next_ < keys_.size()) return;
  if (hook_) hook_(next_);
  throw ScriptEnded{};
}

void HeadlessBackend::flushKeys() {
  // Drops the keys up to the first wait at or after next_, or all that are left. For "ab<wait>c"
  // the first flush drops a and b, and the next drops c. The wait is erased once used, or later
  // flushes would stop at it again. The search needs waits_ in rising order, which addKeys keeps.
  const auto wait = std::lower_bound(waits_.begin(), waits_.end(), next_);
  const std::size_t end = wait == waits_.end() ? keys_.size() : *wait;
  if (wait != waits_.end()) waits_.erase(wait);
  flushed_ += end - next_;
  next_ = end;
}

void HeadlessBackend::sound(const SoundEvent& event) {
  events_.push_back(event);
}

void HeadlessBackend::addKeys(std::string_view script) {
  // The whole script is parsed before anything is added, so a bad one throws and leaves the keys
  // and waits as they were.
  KeyScript more = parseKeyScriptWithWaits(script);
  // Indexes count from the start of the new script, so they are shifted by the keys already held,
  // before the insert below changes that number: with 3 held, a wait at 2 becomes 5.
  for (std::size_t w : more.waits)
    waits_.push_back(keys_.size() + w);
  keys_.insert(keys_.end(), more.keys.begin(), more.keys.end());
}

}  // namespace orv
