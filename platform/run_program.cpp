#include "platform/run_program.h"

#include <exception>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "common/messages.h"
#include "platform/console.h"
#include "platform/headless.h"
#include "platform/screen_out.h"
#include "platform/settings.h"
#if defined(__EMSCRIPTEN__)
#include "platform/web/web_backend.h"
#else
#include "platform/terminal/terminal_backend.h"
#endif

namespace orv {

namespace {

// The console backend of the run: the headless one on the key script of a
// scripted run, else the terminal (in the web build, the page's terminal
// emulator). A bad script throws std::invalid_argument.
std::unique_ptr<ConsoleBackend> makeBackend(const Settings& s) {
  if (s.keyScript) return std::make_unique<HeadlessBackend>(*s.keyScript);
#if defined(__EMSCRIPTEN__)
  return makeWebBackend(s);
#else
  return makeTerminalBackend(s);
#endif
}

// Writes the screen files the settings ask for; false after a message on
// stderr when one of them cannot be written.
bool writeScreenFiles(const Settings& s, const ScreenBuffer& screen, std::string_view programName) {
  bool ok = true;
  std::string why;
  if (s.screenOut && !writeScreenOut(*s.screenOut, screenOutText(screen), &why)) {
    std::cerr << programName << ": " << why << std::endl;
    ok = false;
  }
  if (s.screenOutAnsi && !writeScreenOut(*s.screenOutAnsi, screenOutAnsi(screen), &why)) {
    std::cerr << programName << ": " << why << std::endl;
    ok = false;
  }
  return ok;
}

}  // namespace

ProgramHelp consoleProgramHelp(std::string_view programName, std::string_view usage,
                               const ProgramStart& start) {
  ProgramHelp help{programName, usage, start.options, {}, kSettingsHelp};
  for (const OptionHelp& o : commonOptionHelp(kFastOption | start.commonOptions))
    help.options.push_back(o);
  help.scriptedOptions = scriptedRunOptionHelp();
  return help;
}

int runProgram(int argc, char** argv, std::string_view programName, std::string_view usage,
               const ProgramMain& body) {
  return runProgram(argc, argv, programName, usage, body, ProgramStart{});
}

int runProgram(int argc, char** argv, std::string_view programName, std::string_view usage,
               const ProgramMain& body, const ProgramStart& start) {
  const ProgramHelp help = consoleProgramHelp(programName, usage, start);
  if (const std::optional<int> answered = answerCommandLine(argc, argv, help)) return *answered;
  ProgramSettings own = start.settings;
  for (const OptionHelp& o : start.options)
    own.options.push_back({o.name, o.takesValue()});
  int exitCode = 0;
  const std::optional<Settings> s =
      parseSettings(argc, argv, programName, helpText(help), &exitCode, own);
  if (!s) return exitCode;

  // A bad key script stops the run before it starts.
  if (s->keyScript) {
    try {
      parseKeyScriptWithWaits(*s->keyScript);
    } catch (const std::invalid_argument& e) {
      std::cerr << programName << ": " << s->keyScriptOrigin << ": " << e.what() << "\n"
                << usageLine(help) << "\n"
                << tryHelpLine(programName) << std::endl;
      return 2;
    }
  }

  if (start.beforeConsole) {
    if (const std::optional<int> code = start.beforeConsole(*s)) return *code;
  }

  std::string error;
  ScreenBuffer lastScreen;
  bool ran = false;
  try {
    auto console = std::make_unique<Console>(makeBackend(*s));
    try {
      const RunResult r = runOnConsole(*console, *s, body);
      exitCode = r.exitCode;
      error = r.error;
    } catch (const std::exception& e) {
      exitCode = 1;
      error = e.what();
    } catch (const ScriptEnded&) {
      exitCode = 0;
    }
    try {
      console->refresh();  // what the program left on the screen stays there
    } catch (const std::exception&) {
      // The screen cannot be shown any more; the exit code and message still can.
    }
    lastScreen = console->screen();
    ran = true;
    console.reset();  // the terminal is given back before anything is printed
  } catch (const std::exception& e) {
    exitCode = 1;
    error = e.what();
  }
  if (!error.empty()) {
    // The last screen has left the cursor on a fresh line for what follows.
    std::cerr << programName << ": " << error << std::endl;
  }
  // The screen files come after the terminal is given back, so that "-"
  // reaches standard output as it is; a screen that cannot be written is a
  // failure even of a run that went well.
  if (ran && !writeScreenFiles(*s, lastScreen, programName) && exitCode == 0) exitCode = 1;
  return exitCode;
}

}  // namespace orv
