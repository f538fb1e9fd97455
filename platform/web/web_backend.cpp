#include "platform/web/web_backend.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/terminal/key_decoder.h"
#include "platform/web/web_screen.h"

// clang-format off
EM_JS(void, orv_web_write, (const char* bytes, int length), {
  Module.orvWrite(HEAPU8.slice(bytes, bytes + length));
});
// The oldest string the terminal sent, as UTF-8 in memory from malloc (the
// caller frees it), or 0 when none is waiting.
EM_JS(char*, orv_web_take_input, (), {
  const text = Module.orvTakeInput();
  if (text === null || text === undefined) return 0;
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_ASYNC_JS(void, orv_web_wait_input, (int ms), {
  await Module.orvWaitInput(ms);
});
EM_JS(void, orv_web_drop_input, (), {
  Module.orvDropInput();
});
EM_JS(void, orv_web_tone, (int hz), {
  Module.orvTone(hz);
});
EM_JS(void, orv_web_idle, (int waiting), {
  Module.orvIdle(waiting !== 0);
});
// clang-format on

namespace orv {

namespace {

class WebBackend : public ConsoleBackend {
 public:
  explicit WebBackend(bool fast) : fast_(fast) {}

  ~WebBackend() override {
    orv_web_tone(0);
    show();
  }

  void present(const ScreenBuffer& screen, int cursorX, int cursorY) override {
    held_ = screen;
    heldX_ = cursorX;
    heldY_ = cursorY;
    holding_ = true;
  }

  PcKey readKey() override {
    waitForKey();
    return decoder_.popKey();
  }

  void waitKey() override { waitForKey(); }

  bool keyWaiting() override {
    takeInput();
    if (decoder_.hasKey()) return true;
    // A loop that polls for a key must let the browser run now and then:
    // the key it waits for comes from there, and so does the picture.
    const auto now = Clock::now();
    if (now - lastYield_ >= kPollYield) {
      show();
      orv_web_idle(1);
      orv_web_wait_input(0);
      lastYield_ = Clock::now();
      takeInput();
      if (decoder_.hasKey()) orv_web_idle(0);
    }
    return decoder_.hasKey();
  }

  void flushKeys() override {
    orv_web_drop_input();
    decoder_.clear();
  }

  void sound(const SoundEvent& event) override {
    if (fast_) return;
    switch (event.kind) {
      case SoundEvent::ToneOn:
        orv_web_tone(event.value > 0 ? event.value : 1);
        break;
      case SoundEvent::ToneOff:
        orv_web_tone(0);
        break;
      case SoundEvent::Pause:
        show();
        if (event.value > 0) {
          emscripten_sleep(static_cast<unsigned>(event.value));
          lastYield_ = Clock::now();
        }
        break;
    }
  }

 private:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kPollYield = std::chrono::milliseconds(15);

  // Feeds the decoder with what the terminal sent. Each string is whole (a
  // key's sequence is never split), so a lone ESC at its end is the Esc key.
  void takeInput() {
    while (char* text = orv_web_take_input()) {
      decoder_.feed(std::string_view(text));
      std::free(text);
      if (decoder_.pending()) decoder_.timeout();
    }
  }

  void waitForKey() {
    takeInput();
    if (decoder_.hasKey()) return;
    show();
    orv_web_idle(1);
    while (!decoder_.hasKey()) {
      orv_web_wait_input(-1);
      takeInput();
    }
    orv_web_idle(0);
    lastYield_ = Clock::now();
  }

  // Sends the held picture, if any.
  void show() {
    if (!holding_) return;
    const std::string bytes = web::screenUpdateBytes(shown_, held_, heldX_, heldY_);
    orv_web_write(bytes.data(), static_cast<int>(bytes.size()));
    shown_ = held_;
    holding_ = false;
  }

  bool fast_;
  KeyDecoder decoder_;
  ScreenBuffer held_;
  int heldX_ = 1, heldY_ = 1;
  bool holding_ = false;
  std::optional<ScreenBuffer> shown_;
  Clock::time_point lastYield_ = Clock::now();
};

}  // namespace

std::unique_ptr<ConsoleBackend> makeWebBackend(const Settings& settings) {
  // Emscripten starts with a file-creation mask of 0777, which would leave
  // every file the program writes (an answer file through the safe replace)
  // without read permission: the usual mask of a Linux login instead.
  ::umask(022);
  return std::make_unique<WebBackend>(settings.fast);
}

}  // namespace orv
