// The key-script language of --keys: any text parsed by
// parseKeyScriptWithWaits. It parses, or is refused with where, exactly as
// the rules of the language written out anew say (literal UTF-8 text,
// names in angle brackets, repeat counts, <Wait> marks); and the keys it
// gives, printed back as a script, parse again to the same keys and marks.
// The same text as a --keys-file is the script without its line ends.
#include <cctype>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "platform/codepage.h"
#include "platform/headless.h"
#include "platform/scan_codes.h"
#include "platform/settings.h"
#include "platform/testing/harness.h"

namespace fuzz {

namespace {

using orv::PcKey;

struct KeyName {
  std::string_view name;
  PcKey key;
};

// Every named key but the function keys and the Ctrl and Alt letters.
constexpr KeyName kNames[] = {
    {"Enter", {13, 0}},
    {"Esc", {27, 0}},
    {"Tab", {9, 0}},
    {"BS", {8, 0}},
    {"Space", {' ', 0}},
    {"lt", {'<', 0}},
    {"Up", {0, orv::scan::Up}},
    {"Down", {0, orv::scan::Down}},
    {"Left", {0, orv::scan::Left}},
    {"Right", {0, orv::scan::Right}},
    {"Home", {0, orv::scan::Home}},
    {"End", {0, orv::scan::End}},
    {"PgUp", {0, orv::scan::PageUp}},
    {"PgDn", {0, orv::scan::PageDown}},
    {"Ins", {0, orv::scan::Ins}},
    {"Del", {0, orv::scan::Del}},
};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<PcKey> namedKey(std::string_view name) {
  const std::string n = lower(name);
  for (const KeyName& k : kNames)
    if (n == lower(k.name)) return k.key;
  // F1 .. F10: "f" and one or two digits.
  if ((n.size() == 2 || n.size() == 3) && n[0] == 'f' &&
      n.find_first_not_of("0123456789", 1) == std::string::npos) {
    const int f = std::stoi(n.substr(1));
    if (f >= 1 && f <= 10) return PcKey{0, static_cast<uint8_t>(orv::scan::F1 + f - 1)};
  }
  if (n.size() == 6 && n.starts_with("ctrl-") && n[5] >= 'a' && n[5] <= 'z')
    return PcKey{static_cast<uint8_t>(n[5] - 'a' + 1), 0};
  if (n.size() == 5 && n.starts_with("alt-") && n[4] >= 'a' && n[4] <= 'z')
    return PcKey{0, orv::scan::altLetter(n[4])};
  return std::nullopt;
}

// A script as runs of one key (or a mark), without making the keys.
struct Run {
  PcKey key;
  size_t count;
  bool wait;
};
struct Parsed {
  bool ok = true;
  std::vector<Run> runs;
  size_t keys = 0;
};

Parsed modelParse(std::string_view script) {
  Parsed p;
  size_t pos = 0;
  while (pos < script.size()) {
    if (script[pos] != '<') {
      size_t next = pos;
      const char32_t c = orv::decodeUtf8(script, next);
      uint8_t code = 0;
      if (c == orv::kReplacementChar || !orv::unicodeToCp866(c, code)) return {false, {}, 0};
      p.runs.push_back({{code, 0}, 1, false});
      ++p.keys;
      pos = next;
      continue;
    }
    const size_t close = script.find('>', pos + 1);
    if (close == std::string_view::npos) return {false, {}, 0};
    std::string_view name = script.substr(pos + 1, close - pos - 1);
    size_t count = 1;
    if (const size_t star = name.find('*'); star != std::string_view::npos) {
      const std::string_view digits = name.substr(star + 1);
      if (digits.empty() || digits.size() > 6 ||
          digits.find_first_not_of("0123456789") != std::string_view::npos)
        return {false, {}, 0};
      count = std::stoul(std::string(digits));
      name = name.substr(0, star);
    }
    pos = close + 1;
    if (lower(name) == "wait" && count == 1) {
      p.runs.push_back({{}, 0, true});
      continue;
    }
    const std::optional<PcKey> key = namedKey(name);
    if (!key) return {false, {}, 0};
    p.runs.push_back({*key, count, false});
    p.keys += count;
  }
  return p;
}

// The keys and marks of the runs: a mark where keys have been typed since
// the last one (a mark at the start too, but never two in one place).
orv::KeyScript expand(const std::vector<Run>& runs) {
  orv::KeyScript s;
  for (const Run& r : runs) {
    if (r.wait) {
      if (s.waits.empty() || s.waits.back() != s.keys.size()) s.waits.push_back(s.keys.size());
    } else {
      s.keys.insert(s.keys.end(), r.count, r.key);
    }
  }
  return s;
}

// A key as a script: names for what has one and for the control codes,
// literal UTF-8 for the rest.
std::string printed(PcKey key, size_t count) {
  const auto repeated = [&](std::string_view name) {
    return "<" + std::string(name) + (count == 1 ? "" : "*" + std::to_string(count)) + ">";
  };
  for (const KeyName& k : kNames)
    if (k.key == key && key.ch != ' ') return repeated(k.name);
  if (key.ch == 0 && key.scan >= orv::scan::F1 && key.scan <= orv::scan::F10)
    return repeated("F" + std::to_string(key.scan - orv::scan::F1 + 1));
  if (key.ch == 0 && key.scan != 0)
    for (char c = 'A'; c <= 'Z'; ++c)
      if (orv::scan::altLetter(c) == key.scan) return repeated(std::string("Alt-") + c);
  if (key.scan == 0 && key.ch >= 1 && key.ch <= 26)
    return repeated(std::string("Ctrl-") + static_cast<char>('A' + key.ch - 1));
  std::string one;
  orv::appendUtf8(one, orv::cp866TextToUnicode(key.ch));
  std::string out;
  for (size_t i = 0; i < count; ++i)
    out += one;
  return out;
}

std::string printBack(const orv::KeyScript& s) {
  std::string out;
  size_t wait = 0;
  for (size_t i = 0; i <= s.keys.size(); ++i) {
    for (; wait < s.waits.size() && s.waits[wait] == i; ++wait)
      out += "<Wait>";
    if (i == s.keys.size()) break;
    size_t count = 1;
    const size_t nextWait = wait < s.waits.size() ? s.waits[wait] : s.keys.size();
    while (i + count < nextWait && s.keys[i + count] == s.keys[i] && count < 999999)
      ++count;
    out += printed(s.keys[i], count);
    i += count - 1;
  }
  return out;
}

void checkKeysFile(std::string_view text) {
  const std::filesystem::path& folder = scratchFolder("keys");
  const std::filesystem::path file = folder / "script";
  orv::testing::writeFile(folder, "script", text);
  std::optional<orv::Settings> settings;
  // The folder holds no settings file.
  const orv::testing::ScopedEnvironment config("XDG_CONFIG_HOME", folder.string());
  const std::string errors = capturedStandardError([&] {
    char program[] = "fuzzprog";
    char option[] = "--keys-file";
    std::string path = file.string();
    char* argv[] = {program, option, path.data(), nullptr};
    int exitCode = -1;
    settings = orv::parseSettings(3, argv, "fuzzprog", "usage", &exitCode);
  });
  std::string script;
  for (const char c : text)
    if (c != '\n' && c != '\r') script += c;
  fuzzRequire(
      settings && settings->keyScript == script && settings->keyScriptOrigin == file.string(),
      "a key script file is its text without its line ends", errors);
}

// More keys than this are not made: a short script of large repeat counts
// would only measure the memory.
constexpr size_t kMaxKeys = size_t{1} << 20;

}  // namespace

int key_script(const uint8_t* data, size_t size) {
  const std::string_view script(reinterpret_cast<const char*>(data), size);
  checkKeysFile(script);
  const Parsed model = modelParse(script);
  if (model.keys > kMaxKeys) return 0;
  std::optional<orv::KeyScript> parsed;
  std::string error;
  try {
    parsed = orv::parseKeyScriptWithWaits(script);
  } catch (const std::invalid_argument& e) {
    error = e.what();
  }
  fuzzRequire(parsed.has_value() == model.ok, "a script parses where its rules say it does", error);
  if (!parsed) {
    fuzzRequire(
        error.starts_with("key script: ") && error.find(" at character ") != std::string::npos,
        "a refused script says where", error);
    for (const char c : error)
      fuzzRequire(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F,
                  "a refusal sends no control code to the terminal", error);
    return 0;
  }
  const orv::KeyScript expected = expand(model.runs);
  fuzzRequire(parsed->keys == expected.keys, "a script gives the keys of its rules");
  fuzzRequire(parsed->waits == expected.waits, "a script marks its waits where its rules do");

  const std::string again = printBack(*parsed);
  const orv::KeyScript back = orv::parseKeyScriptWithWaits(again);
  fuzzRequire(back.keys == parsed->keys && back.waits == parsed->waits,
              "the keys printed back as a script parse to the same keys", again);
  return 0;
}

}  // namespace fuzz
