// Headless test harness (library orv_testing): runs a program's main logic,
// or a screen of it, on a key script and hands back what it drew.
//
//   auto r = orv::testing::run(myMain, "1<Home>5/6<Enter><Esc>y");
//   EXPECT_EQ(r.exitCode, 0);
//   EXPECT_EQ(orv::testing::screenText(r.screen, 1, 1, 80, 1)[0], "...");
//   EXPECT_EQ(orv::testing::readFile(r.dir, "Alo3"), expectedBytes);
//
// The key script notation is the one of platform/headless.h.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/headless.h"
#include "platform/program.h"
#include "platform/settings.h"

namespace orv::testing {

struct RunOptions {
  // Run in this folder (kept afterwards) instead of a fresh temporary one.
  std::string directory;
  // Settings of the run; `args` of run() replaces settings.args.
  Settings settings;
  // Called at the start of every key read, with the console and the 0-based
  // number of the key about to be read; also once more, with the number of
  // keys in the script, when the script has run out.
  std::function<void(Console&, std::size_t keyIndex)> beforeKey;
  // Called with the directory before the program starts (to prepare files).
  std::function<void(const std::string& dir)> prepare;
};

struct HeadlessRun {
  int exitCode = 0;
  std::string error;             // the input/output error that ended the run
  bool scriptEnded = false;      // the run ended because the key script ran out
  ScreenBuffer screen;           // the screen at the end
  int cursorX = 1, cursorY = 1;  // cursor at the end, screen coordinates
  WindowState state;             // window state at the end
  std::vector<SoundEvent> sounds;
  std::size_t keysRead = 0;
  std::size_t keysLeft = 0;  // keys of the script never read
  std::string dir;           // where the program ran
  // Keeps a temporary directory alive while any copy of the result exists.
  std::shared_ptr<const void> dirKeeper;

  // Shortcuts for the free functions below on this run's screen and folder.
  std::vector<std::string> text(int x1, int y1, int x2, int y2) const;
  std::string line(int y) const;  // one whole screen line, UTF-8, trailing blanks cut
  uint8_t attrAt(int x, int y) const { return screen.at(x, y).attr; }
  std::optional<std::string> file(std::string_view name) const;
};

// Runs `body` headless on `script` with `args` as the program's arguments:
// chdirs into a fresh temporary directory (or options.directory) for the run
// and back afterwards, and returns what the run left behind. Exceptions other
// than halt, IoError and the end of the script propagate.
HeadlessRun run(const ProgramMain& body, std::string_view script,
                std::vector<std::string> args = {}, const RunOptions& options = {});

// Lines y1..y2 of columns x1..x2 (screen coordinates, inclusive) as UTF-8
// with the screen glyphs (code 18 gives "↕", 0 a blank). Trailing blanks are
// kept, so that lengths compare as well.
std::vector<std::string> screenText(const ScreenBuffer& screen, int x1, int y1, int x2, int y2);
// The same lines joined with "\n" and each line's trailing blanks cut.
std::string screenPicture(const ScreenBuffer& screen, int x1, int y1, int x2, int y2);
uint8_t attrAt(const ScreenBuffer& screen, int x, int y);
uint8_t charAt(const ScreenBuffer& screen, int x, int y);

// Files in a run directory, named in UTF-8 as on disk.
std::optional<std::string> readFile(const std::string& dir, std::string_view name);
void writeFile(const std::string& dir, std::string_view name, std::string_view bytes);

// A fresh temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A fresh temporary directory that is the current directory for the
// object's lifetime; the previous one comes back before the folder goes.
class InTempDir {
 public:
  InTempDir();
  ~InTempDir();
  InTempDir(const InTempDir&) = delete;
  InTempDir& operator=(const InTempDir&) = delete;
  const std::string& path() const { return dir_.path(); }

 private:
  TempDir dir_;
  std::string previous_;
};

// Sets an environment variable for the life of this object, and puts back
// what it was (or unsets it) after.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  const char* name_;
  bool wasSet_ = false;
  std::string old_;
};

// The command-line messages in `language` ("ru", or "" for English) for the
// life of this object. The C library keeps the translations it has looked
// up until the locale is set again, so the language is started anew on the
// way in and on the way out: no later test of the process sees it.
class ScopedLanguage {
 public:
  explicit ScopedLanguage(const std::string& language);
  ~ScopedLanguage();
  ScopedLanguage(const ScopedLanguage&) = delete;
  ScopedLanguage& operator=(const ScopedLanguage&) = delete;

 private:
  ScopedEnvironment all_;
  ScopedEnvironment language_;
};

// Makes `root` the folder of the system-wide settings files
// (<root>/orvandel/<program>.conf) for the life of this object.
class ScopedSystemSettingsRoot {
 public:
  explicit ScopedSystemSettingsRoot(const std::string& root);
  ~ScopedSystemSettingsRoot();
  ScopedSystemSettingsRoot(const ScopedSystemSettingsRoot&) = delete;
  ScopedSystemSettingsRoot& operator=(const ScopedSystemSettingsRoot&) = delete;

 private:
  std::string previous_;
};

// A user's settings folder (XDG_CONFIG_HOME) and a system-wide settings root
// of their own, both temporary, for the life of this object.
class SettingsFolders {
 public:
  SettingsFolders();
  // The user's settings file of `program`.
  void writeUser(const std::string& program, const std::string& text);
  // The system-wide file of `program`, as an administrator leaves it: its
  // folder writable by its owner alone, the file of mode `mode`.
  void writeSystem(const std::string& program, const std::string& text,
                   std::filesystem::perms mode = std::filesystem::perms(0644));
  std::string userFile(const std::string& program) const;
  std::string systemFile(const std::string& program) const;

 private:
  TempDir user_;
  TempDir system_;
  ScopedEnvironment home_;
  ScopedSystemSettingsRoot root_;
};

// A headless console made current for a test that drives screens directly
// (no program runner): con() is this console until the object goes, and
// settings() are `s`.
class HeadlessConsole {
 public:
  explicit HeadlessConsole(std::string_view script = {}, Settings s = {});
  ~HeadlessConsole();
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  Console& console() { return *console_; }
  HeadlessBackend& backend() { return *backend_; }
  const ScreenBuffer& screen() const { return console_->screen(); }
  const std::vector<SoundEvent>& sounds() const { return backend_->events(); }
  std::vector<std::string> text(int x1, int y1, int x2, int y2) const {
    return screenText(screen(), x1, y1, x2, y2);
  }
  void addKeys(std::string_view script) { backend_->addKeys(script); }

 private:
  HeadlessBackend* backend_;
  std::unique_ptr<Console> console_;
  Console* previousConsole_ = nullptr;
  Settings settings_;
  const Settings* previousSettings_ = nullptr;
};

}  // namespace orv::testing
