// The settings file of the text-mode programs: any bytes as
// $XDG_CONFIG_HOME/orvandel/<program>.conf, read by parseSettings with no
// option on the command line. The settings, or the refusal with its line,
// are what the rules of the file written out anew give: "key = value"
// lines with the blanks around each part dropped, "#" comment lines and
// empty lines skipped, the values of the common keys checked, any other key
// a program setting, the last line of a key counting.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "platform/files/read_file.h"
#include "platform/settings.h"
#include "platform/testing/harness.h"

namespace fuzz {

namespace {

constexpr std::string_view kProgram = "fuzzprog";

std::string trimmed(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(kBlanks) - first + 1));
}

std::optional<bool> flag(std::string_view v) {
  if (v == "1" || v == "yes" || v == "true" || v == "on") return true;
  if (v == "0" || v == "no" || v == "false" || v == "off") return false;
  return std::nullopt;
}

struct Expected {
  orv::Settings settings;
  int badLine = 0;  // the line refused, 0 when none is
};

Expected expectedSettings(std::string_view file) {
  Expected e;
  orv::Settings& s = e.settings;
  int number = 0;
  for (size_t pos = 0; pos < file.size();) {
    const size_t end = std::min(file.find('\n', pos), file.size());
    const std::string line = trimmed(file.substr(pos, end - pos));
    pos = end + 1;
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const size_t eq = line.find('=');
    const std::string key = eq == std::string::npos ? "" : trimmed(line.substr(0, eq));
    const std::string value = eq == std::string::npos ? "" : trimmed(line.substr(eq + 1));
    bool good = !key.empty();
    if (!good) {
    } else if (key == "fast" || key == "printer-cp866") {
      const std::optional<bool> on = flag(value);
      good = on.has_value();
      if (good) (key == "fast" ? s.fast : s.printerCp866) = *on;
    } else if (key == "records") {
      good = !value.empty() && value.size() <= 9 &&
             value.find_first_not_of("0123456789") == std::string::npos;
      if (good) s.recordBudget = std::stol(value);
    } else if (key == "printer") {
      good = !value.empty();
      if (good) s.printer = value;
    } else {
      s.values[key] = value;
    }
    if (!good) {
      e.badLine = number;
      return e;
    }
  }
  return e;
}

}  // namespace

int settings_file(const uint8_t* data, size_t size) {
  const std::string_view file(reinterpret_cast<const char*>(data), size);
  const std::filesystem::path& home = scratchFolder("settings");
  std::filesystem::create_directories(home / "orvandel");
  orv::testing::writeFile(home / "orvandel", std::string(kProgram) + ".conf", file);

  std::optional<orv::Settings> settings;
  int exitCode = -1;
  const orv::testing::ScopedEnvironment config("XDG_CONFIG_HOME", home.string());
  const std::string errors = capturedStandardError([&] {
    char program[] = "fuzzprog";
    char* argv[] = {program, nullptr};
    settings = orv::parseSettings(1, argv, kProgram, "usage", &exitCode);
  });

  if (size > orv::files::kSettingsFileBytes) {
    fuzzRequire(!settings && exitCode == 2 && errors.find(" is larger than ") != std::string::npos,
                "a file beyond the bound is refused", errors);
    return 0;
  }
  const Expected expected = expectedSettings(file);
  if (expected.badLine != 0) {
    const std::string where = ".conf:" + std::to_string(expected.badLine) + ": ";
    fuzzRequire(!settings && exitCode == 2, "a bad line refuses the file", errors);
    fuzzRequire(errors.find(where) != std::string::npos, "the refusal names the file and the line",
                errors);
    return 0;
  }
  fuzzRequire(settings.has_value() && exitCode == 0, "a good file is read", errors);
  const orv::Settings& e = expected.settings;
  fuzzRequire(settings->fast == e.fast && settings->printerCp866 == e.printerCp866 &&
                  settings->recordBudget == e.recordBudget && settings->printer == e.printer,
              "the common keys of the file are set");
  fuzzRequire(settings->values == e.values, "every other key is a program setting");
  fuzzRequire(settings->args.empty() && !settings->keyScript && !settings->screenOut &&
                  !settings->screenOutAnsi,
              "the file sets nothing of the command line");
  return 0;
}

}  // namespace fuzz
