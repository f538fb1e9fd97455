#include "platform/settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

namespace orv {

namespace {

const Settings kDefaultSettings;
const Settings* gSettings = nullptr;

std::string trim(std::string_view s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

bool parseFlag(std::string_view text, bool& out) {
  const std::string v = trim(text);
  if (v == "1" || v == "yes" || v == "true" || v == "on") {
    out = true;
    return true;
  }
  if (v == "0" || v == "no" || v == "false" || v == "off") {
    out = false;
    return true;
  }
  return false;
}

bool parseCount(std::string_view text, long& out) {
  const std::string v = trim(text);
  if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 9)
    return false;
  out = std::stol(v);
  return true;
}

// Applies one "key = value" of the settings file; false with *why on a bad
// value of a common key.
bool applyFileSetting(Settings& s, const std::string& key, const std::string& value,
                      std::string* why) {
  if (key == "fast") {
    if (parseFlag(value, s.fast)) return true;
  } else if (key == "printer-cp866") {
    if (parseFlag(value, s.printerCp866)) return true;
  } else if (key == "records") {
    if (parseCount(value, s.recordBudget)) return true;
  } else if (key == "printer") {
    if (!value.empty()) {
      s.printer = value;
      return true;
    }
  } else {
    s.values[key] = value;
    return true;
  }
  *why = "bad value \"" + value + "\" for " + key;
  return false;
}

// The refusal of `key`, or nullptr.
const RefusedSetting* isRefused(const std::vector<RefusedSetting>& refused, std::string_view key) {
  for (const RefusedSetting& r : refused)
    if (r.key == key) return &r;
  return nullptr;
}

bool readSettingsFile(Settings& s, const std::string& path, std::string_view programName,
                      const std::vector<RefusedSetting>& refused, std::string* why) {
  std::ifstream in(path);
  if (!in) return true;  // no file: nothing to read
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string text = trim(line);
    if (text.empty() || text[0] == '#') continue;
    const auto eq = text.find('=');
    std::string problem;
    if (eq == std::string::npos || trim(text.substr(0, eq)).empty()) {
      problem = "expected \"key = value\"";
    } else if (const std::string key = trim(text.substr(0, eq)); isRefused(refused, key)) {
      std::cerr << programName << ": the line '" << key << "' of " << path << " is ignored; "
                << isRefused(refused, key)->hint << "\n";
      continue;
    } else if (!applyFileSetting(s, key, trim(text.substr(eq + 1)), &problem)) {
    } else {
      continue;
    }
    *why = path + ":" + std::to_string(number) + ": " + problem;
    return false;
  }
  if (in.bad()) {
    *why = path + ": cannot be read";
    return false;
  }
  return true;
}

// The longest key script file read; longer is refused rather than read into
// memory without end (a name like /dev/zero).
constexpr std::size_t kMaxKeyScriptBytes = 16 << 20;

// The text of a key script file ("-": standard input) without its line ends,
// so that a script may stand on several lines; false with *why when it
// cannot be read.
bool readKeyScriptFile(const std::string& path, std::string& script, std::string* why) {
  std::ifstream file;
  std::istream* in = &std::cin;
  if (path != "-") {
    file.open(path, std::ios::binary);
    if (!file) {
      *why = "cannot read the key script " + path;
      return false;
    }
    in = &file;
  }
  script.clear();
  for (std::istreambuf_iterator<char> it(*in), end; it != end; ++it) {
    if (*it == '\n' || *it == '\r') continue;
    if (script.size() == kMaxKeyScriptBytes) {
      *why = "the key script " + path + " is longer than 16 MiB";
      return false;
    }
    script += *it;
  }
  if (in->bad()) {
    *why = "cannot read the key script " + path;
    return false;
  }
  return true;
}

}  // namespace

std::string Settings::value(std::string_view key, std::string_view fallback) const {
  const auto it = values.find(key);
  return it == values.end() ? std::string(fallback) : it->second;
}

const Settings& settings() {
  return gSettings != nullptr ? *gSettings : kDefaultSettings;
}

const Settings* exchangeCurrentSettings(const Settings* s) {
  const Settings* previous = gSettings;
  gSettings = s;
  return previous;
}

std::string settingValue(std::string_view key, std::string_view fallback) {
  return settings().value(key, fallback);
}

std::string_view commonOptionsHelp() {
  return "Common options:\n"
         "  --fast             no pauses and no tones\n"
         "  --printer DEST     where PRN and LPT1 print: a file, or |command\n"
         "                     (default: lp when installed, else a file named PRN or LPT1)\n"
         "  --printer-cp866    print code page 866 bytes instead of UTF-8\n"
         "  --records N        room for N further matrices (default 1000)\n"
         "  --set KEY=VALUE    a setting of the program for this run\n"
         "  --keys SCRIPT      run without a terminal on these keys, e.g. "
         "\"1<F8><Down*2><Enter>\"\n"
         "  --keys-file FILE   the same with the keys from FILE (- for standard input;\n"
         "                     line ends are no keys)\n"
         "  --screen-out FILE  when the run ends, write the 80x25 screen to FILE as UTF-8\n"
         "                     text (- for standard output)\n"
         "  --screen-out-ansi FILE  the same with the colours as ANSI escapes\n"
         "  --help             show this text\n"
         "Settings may also stand in $XDG_CONFIG_HOME/orvandel/<program>.conf as\n"
         "\"key = value\" lines (fast, printer, printer-cp866, records, or a\n"
         "setting of the program); the command line wins.\n";
}

std::string settingsFilePath(std::string_view programName) {
  std::string base;
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.config";
  } else {
    return {};
  }
  return base + "/orvandel/" + std::string(programName) + ".conf";
}

std::optional<Settings> parseSettings(int argc, char** argv, std::string_view programName,
                                      std::string_view usage, int* exitCode,
                                      const ProgramSettings& own) {
  int ignored = 0;
  if (exitCode == nullptr) exitCode = &ignored;
  const std::string program(programName);
  const auto fail = [&](const std::string& message) -> std::optional<Settings> {
    std::cerr << program << ": " << message << "\n"
              << "Try '" << program << " --help' for more information.\n";
    *exitCode = 2;
    return std::nullopt;
  };

  Settings s;
  std::string why;
  if (const std::string path = settingsFilePath(programName);
      !path.empty() && !readSettingsFile(s, path, programName, own.refusedInFile, &why)) {
    std::cerr << program << ": " << why << "\n";
    *exitCode = 2;
    return std::nullopt;
  }

  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i] != nullptr ? argv[i] : "";
    if (optionsEnded || !arg.starts_with("--")) {
      s.args.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    std::string name = arg;
    std::optional<std::string> inlineValue;
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    const auto takeValue = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < argc && argv[i + 1] != nullptr) return std::string(argv[++i]);
      return std::nullopt;
    };
    if (name == "--help" && !inlineValue) {
      std::cout << usage;
      if (!usage.empty() && usage.back() != '\n') std::cout << '\n';
      std::cout << '\n' << commonOptionsHelp();
      std::cout.flush();
      *exitCode = 0;
      return std::nullopt;
    } else if (name == "--fast" && !inlineValue) {
      s.fast = true;
    } else if (name == "--printer-cp866" && !inlineValue) {
      s.printerCp866 = true;
    } else if (name == "--printer") {
      const auto value = takeValue();
      if (!value || value->empty()) return fail("option --printer needs a destination");
      s.printer = *value;
    } else if (name == "--records") {
      const auto value = takeValue();
      long records = 0;
      if (!value || !parseCount(*value, records))
        return fail("option --records needs a number of records (0 or more)");
      s.recordBudget = records;
    } else if (name == "--keys" || name == "--keys-file") {
      const auto value = takeValue();
      if (!value)
        return fail("option " + name + " needs " + (name == "--keys" ? "a key script" : "a file"));
      if (s.keyScript) return fail("give one key script: --keys or --keys-file, once");
      if (name == "--keys") {
        s.keyScript = *value;
        s.keyScriptOrigin = "--keys";
      } else {
        std::string script;
        if (value->empty() || !readKeyScriptFile(*value, script, &why))
          return fail(value->empty() ? "option --keys-file needs a file" : why);
        s.keyScript = std::move(script);
        s.keyScriptOrigin = *value;
      }
    } else if (name == "--screen-out" || name == "--screen-out-ansi") {
      const auto value = takeValue();
      if (!value || value->empty())
        return fail("option " + name + " needs a file (- for standard output)");
      (name == "--screen-out" ? s.screenOut : s.screenOutAnsi) = *value;
    } else if (name == "--set") {
      const auto value = takeValue();
      const auto eq = value ? value->find('=') : std::string::npos;
      if (!value || eq == std::string::npos || eq == 0) return fail("option --set needs KEY=VALUE");
      if (!applyFileSetting(s, value->substr(0, eq), value->substr(eq + 1), &why)) return fail(why);
      if (const std::string key = value->substr(0, eq); s.values.contains(key))
        s.keysOnCommandLine.insert(key);
    } else if (const auto option =
                   std::find_if(own.options.begin(), own.options.end(),
                                [&](const ProgramOption& o) { return o.name == name; });
               option != own.options.end() && (option->takesValue || !inlineValue)) {
      s.options[name] = option->takesValue ? takeValue().value_or("") : "";
    } else {
      return fail("unknown option " + name);
    }
  }
  *exitCode = 0;
  return s;
}

}  // namespace orv
