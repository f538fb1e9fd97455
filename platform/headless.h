// The headless console backend: keys come from a script, the screen stays in
// memory, tones and pauses are recorded and never slept. When the script has
// run out, reading a key throws ScriptEnded so that the program unwinds.
//
// Key scripts: literal text types itself (UTF-8; Cyrillic becomes its code
// page 866 byte), named keys stand in angle brackets:
//   <F1>..<F10> <Enter> <Esc> <Tab> <BS> <Space> <Up> <Down> <Left> <Right>
//   <Home> <End> <PgUp> <PgDn> <Ins> <Del> <Ctrl-A>..<Ctrl-Z> (<Ctrl-C> is 3)
//   <Alt-A>..<Alt-Z> <lt> (a literal "<")
// and a name may carry a repeat count: <Down*3>. Names are case-insensitive.
// Example: "1<Home>5/6<Enter><Esc>y".
//
// Every key of the script counts as typed ahead, so a flush of the keyboard
// buffer drops all the rest of the script, unless the script marks where the
// user waits: <Wait> ends a burst of keys, and a flush drops only what is
// left of the current burst; the next burst is typed after the flush. Each
// <Wait> is used up by one flush. Reads and key tests do not see the marks.
// Example: "A<Wait><Esc>" - a screen that flushes after A still gets Esc;
// "Axy<Wait>z" - a flush after A drops x and y.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace orv {

struct KeyScript {
  std::vector<PcKey> keys;
  std::vector<std::size_t> waits;  // positions of the <Wait> marks, ascending
};
// The keys of a script. Throws std::invalid_argument on an unknown name, an
// unclosed "<", a bad repeat count or a character code page 866 lacks.
KeyScript parseKeyScriptWithWaits(std::string_view script);
std::vector<PcKey> parseKeyScript(std::string_view script);

class HeadlessBackend : public ConsoleBackend {
 public:
  // keyWaiting answers false this many times in a row on an empty script;
  // the next poll throws ScriptEnded, so that a "wait until a key is
  // waiting" loop ends.
  static constexpr int kMaxIdlePolls = 10000;

  HeadlessBackend() = default;
  explicit HeadlessBackend(std::vector<PcKey> keys);
  explicit HeadlessBackend(std::string_view script);

  void present(const ScreenBuffer& screen, int cursorX, int cursorY) override;
  PcKey readKey() override;
  bool keyWaiting() override;
  // Returns when a key is left; on an empty script ends the program as
  // readKey does.
  void waitKey() override;
  void flushKeys() override;
  void sound(const SoundEvent& event) override;

  // Appends keys (and <Wait> marks) to the script.
  void addKeys(std::string_view script);
  const std::vector<SoundEvent>& events() const { return events_; }
  void clearEvents() { events_.clear(); }
  std::size_t keysRead() const { return next_; }
  std::size_t keysLeft() const { return keys_.size() - next_; }
  std::size_t keysFlushed() const { return flushed_; }
  int presents() const { return presents_; }

  // Called at the start of every readKey with the 0-based number of the key
  // about to be read (keysRead()); also when the script has run out, with the
  // number of keys in the script, just before ScriptEnded. The screen has
  // just been presented, so a test can look at the screen before key N.
  using KeyHook = std::function<void(std::size_t keyIndex)>;
  void setBeforeKeyHook(KeyHook hook) { hook_ = std::move(hook); }

 private:
  std::vector<PcKey> keys_;
  std::vector<std::size_t> waits_;
  std::size_t next_ = 0;
  std::size_t flushed_ = 0;
  int idlePolls_ = 0;
  int presents_ = 0;
  std::vector<SoundEvent> events_;
  KeyHook hook_;
};

}  // namespace orv
