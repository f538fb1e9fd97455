/*
 * Runs program code against scripted keys and a screen buffer, and gathers what it left behind.
 * run() makes one complete run in a directory of its own or the caller's and returns a result that
 * can be examined afterwards; HeadlessConsole instead installs a console and settings for code a
 * test calls directly. The other classes are guards: the constructor changes the current
 * directory, the environment or a settings root, and the destructor puts the old value back. Much
 * of that state belongs to the whole process, so guards must be nested and not used from several
 * threads at once.
 */
#include "platform/testing/harness.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/codepage.h"
#include "platform/command_line.h"
#include "platform/records.h"

namespace orv::testing {

namespace fs = std::filesystem;

namespace {

// Changes into a directory for its lifetime.
class DirectoryScope {
 public:
  explicit DirectoryScope(const std::string& dir) : previous_(fs::current_path()) {
    fs::current_path(dir);
  }
  ~DirectoryScope() {
    // The error_code form does not throw on a failed change, which matters when the scope is left
    // through an exception.
    std::error_code ec;
    fs::current_path(previous_, ec);
  }
  DirectoryScope(const DirectoryScope&) = delete;
  DirectoryScope& operator=(const DirectoryScope&) = delete;

 private:
  fs::path previous_;
};

// A string of blanks only becomes empty, since npos is mapped to 0. "ab  " has its last other
// character at 1 and is cut from 2.
std::string cutTrailingBlanks(std::string s) {
  const auto last = s.find_last_not_of(' ');
  s.erase(last == std::string::npos ? 0 : last + 1);
  return s;
}

}  // namespace

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset. mkdtemp() replaces the X's in place, so it needs this
  // writable string, which then holds the real path.
  std::string pattern =
      std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/orv-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "cannot make a temporary directory");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

InTempDir::InTempDir() : previous_(fs::current_path().string()) {
  fs::current_path(dir_.path());
}

// This body runs before the members are destroyed, so the process has left dir_ by the time it
// goes away.
InTempDir::~InTempDir() {
  std::error_code ec;
  fs::current_path(previous_, ec);
}

// The rectangle is clamped to the screen, and one that lies wholly above or below it gives no
// lines. Each cell becomes one UTF-8 character, so a line may have more bytes than columns.
std::vector<std::string> screenText(const ScreenBuffer& screen, int x1, int y1, int x2, int y2) {
  std::vector<std::string> lines;
  x1 = std::max(x1, 1);
  y1 = std::max(y1, 1);
  x2 = std::min(x2, kScreenColumns);
  y2 = std::min(y2, kScreenLines);
  for (int y = y1; y <= y2; ++y) {
    std::string line;
    for (int x = x1; x <= x2; ++x)
      appendUtf8(line, cp866ToUnicode(screen.at(x, y).ch));
    lines.push_back(std::move(line));
  }
  return lines;
}

// Blanks are cut from the end of each line, but empty lines stay, so line numbers in the picture
// still match the rows.
std::string screenPicture(const ScreenBuffer& screen, int x1, int y1, int x2, int y2) {
  std::string picture;
  bool first = true;
  for (const std::string& line : screenText(screen, x1, y1, x2, y2)) {
    if (!first) picture += '\n';
    picture += cutTrailingBlanks(line);
    first = false;
  }
  return picture;
}

uint8_t attrAt(const ScreenBuffer& screen, int x, int y) {
  return screen.at(x, y).attr;
}
uint8_t charAt(const ScreenBuffer& screen, int x, int y) {
  return screen.at(x, y).ch;
}

// A file that cannot be opened gives nullopt, an empty one an empty string. Binary mode keeps the
// bytes as they are.
std::optional<std::string> readFile(const std::string& dir, std::string_view name) {
  std::ifstream in(fs::path(dir) / std::string(name), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& dir, std::string_view name, std::string_view bytes) {
  std::ofstream out(fs::path(dir) / std::string(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write test file " + std::string(name));
}

std::vector<std::string> HeadlessRun::text(int x1, int y1, int x2, int y2) const {
  return screenText(screen, x1, y1, x2, y2);
}

// y must be within 1..kScreenLines: for other rows screenText() returns no lines and front() would
// have no element.
std::string HeadlessRun::line(int y) const {
  return cutTrailingBlanks(screenText(screen, 1, y, kScreenColumns, y).front());
}

std::optional<std::string> HeadlessRun::file(std::string_view name) const {
  return readFile(dir, name);
}

HeadlessRun run(const ProgramMain& body, std::string_view script, std::vector<std::string> args,
                const RunOptions& options) {
  HeadlessRun result;
  if (options.directory.empty()) {
    auto temp = std::make_shared<TempDir>();
    result.dir = temp->path();
    // The result shares ownership of the directory, so file() still works after run() returns; the
    // directory goes with the last owner.
    result.dirKeeper = temp;
  } else {
    result.dir = options.directory;
  }
  // Called before the change of directory, so the hook has to build its paths from the argument.
  if (options.prepare) options.prepare(result.dir);

  Settings s = options.settings;
  s.args = std::move(args);

  auto backend = std::make_unique<HeadlessBackend>(script);
  // The console takes ownership on the next line; this pointer stays usable for as long as the
  // console lives.
  HeadlessBackend* keys = backend.get();
  Console console(std::move(backend));
  if (options.beforeKey)
    keys->setBeforeKeyHook([&](std::size_t index) { options.beforeKey(console, index); });

  RunResult r;
  {
    // Limited to the body's run: the old directory is back before the results are gathered, also
    // when an exception passes through.
    DirectoryScope inDir(result.dir);
    r = runOnConsole(console, s, body);
  }
  // The hook refers to the local console and the caller's options, so it is removed once the body
  // is done.
  keys->setBeforeKeyHook(nullptr);

  result.exitCode = r.exitCode;
  result.error = r.error;
  result.scriptEnded = r.scriptEnded;
  result.screen = console.screen();
  result.state = console.state();
  // The cursor is relative to the window and both count from 1: left 11 and cursorX 5 give screen
  // column 15.
  result.cursorX = std::clamp(result.state.left + result.state.cursorX - 1, 1, kScreenColumns);
  result.cursorY = std::clamp(result.state.top + result.state.cursorY - 1, 1, kScreenLines);
  result.sounds = keys->events();
  result.keysRead = keys->keysRead();
  result.keysLeft = keys->keysLeft();
  return result;
}

// Saves the previous console and settings for the destructor. The installed settings pointer
// refers to the member settings_, so this object must stay at its address while it is in use.
HeadlessConsole::HeadlessConsole(std::string_view script, Settings s) : settings_(std::move(s)) {
  auto backend = std::make_unique<HeadlessBackend>(script);
  backend_ = backend.get();
  console_ = std::make_unique<Console>(std::move(backend));
  previousConsole_ = currentConsole();
  setCurrentConsole(console_.get());
  previousSettings_ = exchangeCurrentSettings(&settings_);
  RecordBudget::instance().reset(settings_.recordBudget);
}

// Restores both before console_ is destroyed, so the current console is not left pointing at a
// dead object.
HeadlessConsole::~HeadlessConsole() {
  exchangeCurrentSettings(previousSettings_);
  setCurrentConsole(previousConsole_);
}

ScopedSystemSettingsRoot::ScopedSystemSettingsRoot(const std::string& root)
    : previous_(exchangeSystemSettingsRoot(root)) {}

ScopedSystemSettingsRoot::~ScopedSystemSettingsRoot() {
  exchangeSystemSettingsRoot(previous_);
}

// Copies the old value before setenv(), which may invalidate the pointer from getenv(). Only the
// pointer to the name is kept, so the name must outlive this object, as a literal does.
ScopedEnvironment::ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
  if (const char* old = std::getenv(name)) {
    wasSet_ = true;
    old_ = old;
  }
  ::setenv(name, value.c_str(), 1);
}

// A variable that was not set is removed again, not left empty, since programs can tell the two
// apart.
ScopedEnvironment::~ScopedEnvironment() {
  if (wasSet_)
    ::setenv(name_, old_.c_str(), 1);
  else
    ::unsetenv(name_);
}

// Members are initialised in the order of their declaration, so user_ and system_ have to come
// before the guards that use their paths.
SettingsFolders::SettingsFolders()
    : home_("XDG_CONFIG_HOME", user_.path()), root_(system_.path()) {}

void SettingsFolders::writeUser(const std::string& program, const std::string& text) {
  fs::create_directories(user_.path() + "/orvandel");
  writeFile(user_.path() + "/orvandel", program + ".conf", text);
}

void SettingsFolders::writeSystem(const std::string& program, const std::string& text,
                                  fs::perms mode) {
  fs::create_directories(system_.path() + "/orvandel");
  // Set explicitly because the mode of a new directory depends on the umask.
  fs::permissions(system_.path() + "/orvandel", fs::perms(0755));
  writeFile(system_.path() + "/orvandel", program + ".conf", text);
  // Comes after the writing, so that a mode without write permission does not block it.
  fs::permissions(systemFile(program), mode);
}

std::string SettingsFolders::userFile(const std::string& program) const {
  return user_.path() + "/orvandel/" + program + ".conf";
}

std::string SettingsFolders::systemFile(const std::string& program) const {
  return system_.path() + "/orvandel/" + program + ".conf";
}

// The members set both variables before the body runs, so they are in place when startMessages()
// is called.
ScopedLanguage::ScopedLanguage(const std::string& language)
    : all_("LC_ALL", "C.UTF-8"), language_("LANGUAGE", language) {
  startMessages();
}

ScopedLanguage::~ScopedLanguage() {
  // Setting the locale again drops the translations looked up so far; the
  // members then put the environment back.
  startMessages();
}

}  // namespace orv::testing
