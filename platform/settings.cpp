/*
 * Builds the Settings of a run by laying three sources over each other, and holds the pointer to
 * the settings in force. parseSettings reads the system file, then the user's file, then walks
 * argv, so a later write to the same field wins. The system file has to come first: reading it
 * fills systemLocks, which the user's file and --set are then checked against. File lines and
 * --set both store through applyFileSetting, so they accept the same values. A program sees the
 * result through settings() once exchangeCurrentSettings has installed it.
 */
#include "platform/settings.h"

#include "platform/command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <utility>

#include "common/messages.h"
#include "platform/files/read_file.h"

namespace orv {

namespace {

const Settings kDefaultSettings;
// Borrowed, not owned: whoever installs a Settings must keep it alive until another pointer takes
// its place.
const Settings* gSettings = nullptr;

std::string trim(std::string_view s) {
  // The carriage return counts as a blank, so a file with CRLF line ends reads like one with LF.
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\n");
  return std::string(s.substr(first, last - first + 1));
}

// Words are matched in lower case only, so "Yes" is a bad value. On false `out` keeps what it had.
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
  // Allowing digits alone shuts out signs, so no count is negative. Nine digits give at most
  // 999999999, which fits even a 32-bit long, so stol below cannot throw out_of_range.
  if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos || v.size() > 9)
    return false;
  out = std::stol(v);
  return true;
}

// Applies one "key = value" of the settings file; false with *why on a bad
// value of a common key.
bool applyFileSetting(Settings& s, const std::string& key, const std::string& value,
                      std::string* why) {
  // A common key goes to its own field and never into s.values; callers rely on this when they
  // test s.values.contains(key) before recording a layer. A value that does not parse leaves the
  // chain for the shared message at the end.
  if (key == "fast") {
    if (parseFlag(value, s.fast)) return true;
  } else if (key == "printer-cp866") {
    if (parseFlag(value, s.printerCp866)) return true;
  } else if (key == "records") {
    if (parseCount(value, s.recordBudget)) return true;
  } else if (key == "printer") {
    // An empty destination is refused here as it is for --printer, so a printer that is set is
    // never an empty string.
    if (!value.empty()) {
      s.printer = value;
      return true;
    }
  } else {
    // No other name is refused: "keys" in a file becomes an ordinary program setting and cannot
    // start a scripted run.
    s.values[key] = value;
    return true;
  }
  *why = fillIn(tr("bad value \"%s\" for %s"), {value, key});
  return false;
}

// The refusal of `key`, or nullptr.
const RefusedSetting* isRefused(const std::vector<RefusedSetting>& refused, std::string_view key) {
  for (const RefusedSetting& r : refused)
    if (r.key == key) return &r;
  return nullptr;
}

// The hint of a refusal in the user's language.
std::string hintText(const RefusedSetting& refused) {
  // A string_view need not end in a zero byte, so it is copied to a std::string before its c_str()
  // is passed on. The temporary lives until the returned string has been built.
  return tr(std::string(refused.hint).c_str());
}

bool isLocked(const ProgramSettings& own, std::string_view key) {
  return std::find(own.lockedBySystem.begin(), own.lockedBySystem.end(), key) !=
         own.lockedBySystem.end();
}

// Why the system-wide file at `path` may not be trusted with a locked
// setting, or "": the file and its folder must be writable by their owner
// alone, and the file must belong to root or to the folder's owner, so that
// no other user can have written it or put another file in its place.
std::string distrustOfSystemFile(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  struct stat folderStat {};
  struct stat fileStat {};
  // A failed stat is itself a reason for distrust, since any text returned counts as one. The ||
  // stops at the first failing call, so errno still belongs to that call.
  if (::stat(folder.c_str(), &folderStat) != 0 || ::stat(path.c_str(), &fileStat) != 0)
    return path + ": " + std::strerror(errno);
  const char* const writable = trLater("%s may be written by other users than its owner");
  // Mode 0775 leaves 0020 under this mask and is turned down; 0755 leaves 0 and passes.
  if ((folderStat.st_mode & (S_IWGRP | S_IWOTH)) != 0) return fillIn(tr(writable), {folder});
  if ((fileStat.st_mode & (S_IWGRP | S_IWOTH)) != 0) return fillIn(tr(writable), {path});
  // The second comparison lets an install in an ordinary user's own folder pass, as long as that
  // same user owns the file.
  if (fileStat.st_uid != 0 && fileStat.st_uid != folderStat.st_uid)
    return fillIn(tr("%s belongs neither to root nor to the owner of its folder"), {path});
  return {};
}

// Reads the settings file of `layer` at `path` into `s` (no file: nothing);
// false with *why when the file cannot be used.
bool readSettingsFile(Settings& s, const std::string& path, SettingLayer layer,
                      std::string_view programName, const ProgramSettings& own,
                      const std::string& systemPath, std::string* why) {
  std::string text;
  if (const files::FileFault fault = files::readWholeFile(path, text, files::kSettingsFileBytes)) {
    if (fault.kind == files::FileFault::Kind::Missing) return true;
    *why = files::faultText(path, fault);
    return false;
  }
  std::string_view rest = text;
  // The file is judged once, at its first locked key, and the answer is reused for later ones. The
  // flag is needed because an empty `distrust` is itself an answer: no objection.
  bool distrustKnown = false;
  std::string distrust;
  // The count goes up in the loop header, so blank, comment and ignored lines are counted too and
  // an error message gives the line's real number in the file.
  for (int number = 1; !rest.empty(); ++number) {
    // Without a newline find gives npos, which min cuts to the length. For a last line "a = b",
    // end is 5 and remove_prefix gets min(6, 5) = 5; going past the end would be undefined
    // behaviour.
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string line = trim(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.empty() || line[0] == '#') continue;
    // The first "=" splits the line, so a value may hold more of them: "k = a=b" gives the value
    // "a=b". A "#" further along the line is part of the value, as only a line that begins with
    // one is a comment.
    const auto eq = line.find('=');
    std::string problem;
    if (eq == std::string::npos || trim(line.substr(0, eq)).empty()) {
      problem = tr("expected \"key = value\"");
    } else if (const std::string key = trim(line.substr(0, eq));
               isRefused(own.refusedInFile, key)) {
      // A refused key only draws a warning and the rest of the file still counts. This test looks
      // at no layer and comes before any locking, so a key refused in files is never locked by the
      // system file either.
      std::cerr << programName << ": "
                << fillIn(tr("the line '%s' of %s is ignored; %s"),
                          {key, path, hintText(*isRefused(own.refusedInFile, key))})
                << "\n";
      continue;
    } else if (layer == SettingLayer::User && s.systemLocks.contains(key)) {
      std::cerr << programName << ": "
                << fillIn(tr("the line '%s' of %s is ignored; %s sets it for every user"),
                          {key, path, systemPath})
                << "\n";
      continue;
    } else if (!applyFileSetting(s, key, trim(line.substr(eq + 1)), &problem)) {
    } else {
      if (s.values.contains(key)) s.layers[key] = layer;
      if (layer == SettingLayer::System && isLocked(own, key)) {
        if (!distrustKnown) distrust = distrustOfSystemFile(path);
        distrustKnown = true;
        // The lock is recorded whatever the reason says, and the value stays in s.values. Later
        // checks ask only whether the key is present, so a distrusted system file still keeps out
        // the user's file and --set; acting on the reason is left to whoever reads systemLocks.
        s.systemLocks[key] = distrust;
      }
      continue;
    }
    *why = path + ":" + std::to_string(number) + ": " + problem;
    return false;
  }
  return true;
}

// The text of a key script file ("-": standard input) without its line ends,
// so that a script may stand on several lines; false with *why when it
// cannot be read. Only a regular file of at most files::kKeyScriptBytes is
// read: a folder, a pipe or a device named here is refused at once.
bool readKeyScriptFile(const std::string& path, std::string& script, std::string* why) {
  std::string text;
  const files::FileFault fault = path == "-"
                                     ? files::readStandardInput(text, files::kKeyScriptBytes)
                                     : files::readWholeFile(path, text, files::kKeyScriptBytes);
  switch (fault.kind) {
    case files::FileFault::Kind::None:
      break;
    case files::FileFault::Kind::TooLarge:
      *why = fillIn(tr("the key script %s is longer than 16 MiB"), {path});
      return false;
    case files::FileFault::Kind::NotRegular:
      *why = fillIn(tr("the key script %s is not a regular file"), {path});
      return false;
    default:
      *why = path == "-" ? fillIn(tr("cannot read the key script from standard input: %s"),
                                  {std::strerror(fault.error)})
                         : fillIn(tr("cannot read the key script %s: %s"),
                                  {path, std::strerror(fault.error)});
      return false;
  }
  script.clear();
  // Line ends vanish without leaving a space, so "ab" and "cd" on two lines become "abcd". Blanks
  // at the end of a line stay in the script.
  for (const char c : text)
    if (c != '\n' && c != '\r') script += c;
  return true;
}

// The sysconfdir of the install the running program belongs to: /etc for
// an install under /usr (or /), else <prefix>/etc; /etc when the program's
// place cannot be known. The kernel names the running program, so no
// setting of a user moves it.
std::string installSysconfdir() {
  const std::string prefix = installPrefix();
  // A prefix of /usr/local gives /usr/local/etc, while /usr gives /etc and not /usr/etc.
  if (prefix.empty() || prefix == "/" || prefix == "/usr") return "/etc";
  return prefix + "/etc";
}

std::string& systemRoot() {
  // The install is looked up on the first call only. Since a reference is returned, a root put in
  // by exchangeSystemSettingsRoot stays for all later calls.
  static std::string root = installSysconfdir();
  return root;
}

}  // namespace

std::string Settings::value(std::string_view key, std::string_view fallback) const {
  const auto it = values.find(key);
  // A key that is present with an empty value, as from the line "key =", gives "" and not the
  // fallback.
  return it == values.end() ? std::string(fallback) : it->second;
}

const Settings& settings() {
  return gSettings != nullptr ? *gSettings : kDefaultSettings;
}

// Handing the returned pointer back in a second call restores the earlier state, so such pairs can
// be nested.
const Settings* exchangeCurrentSettings(const Settings* s) {
  const Settings* previous = gSettings;
  gSettings = s;
  return previous;
}

std::string settingValue(std::string_view key, std::string_view fallback) {
  return settings().value(key, fallback);
}

std::string commonOptionsHelp() {
  std::vector<OptionHelp> options =
      commonOptionHelp(kFastOption | kPrinterOptions | kRecordsOption | kSetOption);
  for (const OptionHelp& o : scriptedRunOptionHelp())
    options.push_back(o);
  return std::string(tr("Options:")) + "\n" + optionsHelpText(options) + "\n" + tr(kSettingsHelp);
}

std::string settingsFilePath(std::string_view programName) {
  std::string base;
  // A variable that is set but empty counts as unset.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
    base = xdg;
  } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    base = std::string(home) + "/.config";
  } else {
    // The empty path tells parseSettings to leave out the user layer; going on with an empty base
    // would name a file under /orvandel.
    return {};
  }
  return base + "/orvandel/" + std::string(programName) + ".conf";
}

std::string systemSettingsFilePath(std::string_view programName) {
  return systemRoot() + "/orvandel/" + std::string(programName) + ".conf";
}

const std::string& systemSettingsRoot() {
  return systemRoot();
}

std::string exchangeSystemSettingsRoot(std::string root) {
  return std::exchange(systemRoot(), std::move(root));
}

std::optional<Settings> parseSettings(int argc, char** argv, std::string_view programName,
                                      std::string_view usage, int* exitCode,
                                      const ProgramSettings& own) {
  int ignored = 0;
  // Pointing at a local lets the code below write the exit code without testing for null each
  // time.
  if (exitCode == nullptr) exitCode = &ignored;
  const std::string program(programName);
  const auto fail = [&](const std::string& message) -> std::optional<Settings> {
    std::cerr << program << ": " << message << "\n" << tryHelpLine(program) << "\n";
    *exitCode = 2;
    return std::nullopt;
  };

  Settings s;
  std::string why;
  const std::string systemPath = systemSettingsFilePath(programName);
  const std::string userPath = settingsFilePath(programName);
  // Files are read before argv is looked at, so a bad settings file ends the parse with exit code
  // 2 even when --help was given.
  if (!readSettingsFile(s, systemPath, SettingLayer::System, programName, own, systemPath, &why) ||
      (!userPath.empty() &&
       !readSettingsFile(s, userPath, SettingLayer::User, programName, own, systemPath, &why))) {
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
    // Only the first "=" separates name and value: "--printer=|lp -o a=b" gives the name
    // "--printer" and the value "|lp -o a=b".
    if (const auto eq = arg.find('='); eq != std::string::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    // Taking the next argument moves `i` on, so an option must call this no more than once. That
    // argument is taken whatever it looks like: "--printer --fast" makes "--fast" the destination.
    // Writing "--name=" yields an empty value, while nullopt means that nothing followed.
    const auto takeValue = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 < argc && argv[i + 1] != nullptr) return std::string(argv[++i]);
      return std::nullopt;
    };
    // Options without a value test !inlineValue, so "--fast=yes" falls down the chain and ends as
    // an unknown option, unless the program has a value-taking option of that name.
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
      if (!value || value->empty()) return fail(tr("option --printer needs a destination"));
      s.printer = *value;
    } else if (name == "--records") {
      const auto value = takeValue();
      long records = 0;
      if (!value || !parseCount(*value, records))
        return fail(tr("option --records needs a number of records (0 or more)"));
      s.recordBudget = records;
    } else if (name == "--keys" || name == "--keys-file") {
      const auto value = takeValue();
      if (!value)
        return fail("option " + name + " needs " + (name == "--keys" ? "a key script" : "a file"));
      // Being set is what counts, not having text: an empty script from --keys also rules out a
      // second one.
      if (s.keyScript) return fail(tr("give one key script: --keys or --keys-file, once"));
      if (name == "--keys") {
        s.keyScript = *value;
        s.keyScriptOrigin = "--keys";
      } else {
        std::string script;
        if (value->empty() || !readKeyScriptFile(*value, script, &why))
          return fail(value->empty() ? std::string(tr("option --keys-file needs a file")) : why);
        s.keyScript = std::move(script);
        s.keyScriptOrigin = *value;
      }
    } else if (name == "--screen-out" || name == "--screen-out-ansi") {
      const auto value = takeValue();
      if (!value || value->empty())
        return fail(fillIn(tr("option %s needs a file (- for standard output)"), {name}));
      (name == "--screen-out" ? s.screenOut : s.screenOutAnsi) = *value;
    } else if (name == "--set") {
      const auto value = takeValue();
      const auto eq = value ? value->find('=') : std::string::npos;
      if (!value || eq == std::string::npos || eq == 0)
        return fail(tr("option --set needs KEY=VALUE"));
      const std::string key = value->substr(0, eq);
      // This refusal and the lock test below must come before applyFileSetting, which writes
      // straight into `s` and knows of neither.
      if (const RefusedSetting* refused = isRefused(own.refusedOnCommandLine, key))
        return fail(fillIn(tr("--set %s is not taken; %s"), {key, hintText(*refused)}));
      if (s.systemLocks.contains(key))
        return fail(
            fillIn(tr("--set %s is not taken; %s sets it for every user"), {key, systemPath}));
      // Common keys work here as in a file: "--set records=50" makes recordBudget 50. They leave
      // no entry in s.values, so the next line records no layer for them.
      if (!applyFileSetting(s, key, value->substr(eq + 1), &why)) return fail(why);
      if (s.values.contains(key)) s.layers[key] = SettingLayer::CommandLine;
    } else if (const auto option =
                   std::find_if(own.options.begin(), own.options.end(),
                                [&](const ProgramOption& o) { return o.name == name; });
               option != own.options.end() && (option->takesValue || !inlineValue)) {
      // The program's own options are looked up only when no common branch took the argument. To
      // the program, "--seed" as the last argument and "--seed=" look the same, as both store "".
      s.options[name] = option->takesValue ? takeValue().value_or("") : "";
    } else {
      return fail(fillIn(tr("unknown option %s"), {name}));
    }
  }
  *exitCode = 0;
  return s;
}

}  // namespace orv
