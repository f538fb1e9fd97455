// The web console backend: shows the console in the page's terminal
// emulator (xterm.js, 80x25) and reads its keys, in the web build, where it
// takes the place of the terminal backend.
//
// The page (web/site/run.js) gives the program's module these functions:
//   orvWrite(bytes)       writes UTF-8 bytes with escape sequences to the terminal
//   orvTakeInput()        the oldest string the terminal sent (one key, one
//                         paste), or null
//   orvWaitInput(ms)      a promise that settles when input has come or ms
//                         have passed (ms < 0: no limit)
//   orvDropInput()        drops every waiting string
//   orvTone(hz)           starts a tone (0: stops it)
//   orvIdle(waiting)      tells whether the program now waits for a key with
//                         nothing typed (the page's tests type the next burst then)
// A blocking read unwinds to the browser (Asyncify) while it waits, so the
// page stays alive; so does a pause, which really lasts.
#pragma once

#include <memory>

#include "platform/console.h"
#include "platform/settings.h"

namespace orv {

// With settings.fast, pauses and tones are skipped.
std::unique_ptr<ConsoleBackend> makeWebBackend(const Settings& settings);

}  // namespace orv
