/*
 * Runs a program body on a given console and turns the ways it can end into a RunResult. halt and
 * ioError throw instead of exiting, so destructors run on the way up to runOnConsole, which
 * catches both.
 */
#include "platform/program.h"

#include "platform/console.h"
#include "platform/records.h"

namespace orv {

namespace {

// Puts the previous console and settings back when a run ends.
class RunScope {
 public:
  RunScope(Console& console, const Settings& s)
      : console_(currentConsole()), settings_(exchangeCurrentSettings(&s)) {
    setCurrentConsole(&console);
  }
  ~RunScope() {
    setCurrentConsole(console_);
    exchangeCurrentSettings(settings_);
  }
  // A copy would put the old console and settings back a second time.
  RunScope(const RunScope&) = delete;
  RunScope& operator=(const RunScope&) = delete;

 private:
  Console* console_;
  const Settings* settings_;
};

}  // namespace

[[noreturn]] void halt(int code) {
  throw ProgramExit{code};
}

[[noreturn]] void ioError(const std::string& message, int code) {
  throw IoError(message, code);
}

RunResult runOnConsole(Console& console, const Settings& s, const ProgramMain& body) {
  // Stands outside the try block, so that an exception not caught here also restores the previous
  // console and settings.
  RunScope scope(console, s);
  RecordBudget::instance().reset(s.recordBudget);
  RunResult result;
  try {
    result.exitCode = body(s);
  } catch (const ProgramExit& e) {
    result.exitCode = e.code;
  } catch (const IoError& e) {
    result.exitCode = e.code != 0 ? e.code : 1;  // never report a failure as success
    result.error = e.what();
  } catch (const ScriptEnded&) {
    result.exitCode = 0;
    result.scriptEnded = true;
  }
  return result;
}

}  // namespace orv
