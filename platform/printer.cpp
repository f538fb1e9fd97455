/*
 * Sends a printout to a shell command, a device file or a plain file through one stdio stream.
 * openPrinter chooses and opens the target, write() converts and passes on the text, and close()
 * ends the stream, waits for a command and settles whether the printout succeeded. A command runs
 * through popen or, when its output is captured, through a pipe and fork set up here, and close()
 * ends the two differently. The job title and the lp override are shared by the whole process, so
 * a title must be set before the printer is opened.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/files/used_files.h"
#include "platform/settings.h"
#include "platform/shell_quote.h"

namespace orv {

namespace {

std::optional<std::string> gLpOverride;
std::string gPrintJobTitle;

// Folds ASCII letters only, by value ('p' is 112, less 32 gives 80, 'P'), so the locale plays no
// part.
bool sameNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<unsigned char>(a[i]);
    const auto cb = static_cast<unsigned char>(b[i]);
    if ((ca >= 'a' && ca <= 'z' ? ca - 32 : ca) != (cb >= 'a' && cb <= 'z' ? cb - 32 : cb))
      return false;
  }
  return true;
}

bool lpOnPath() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return false;
  std::string_view rest = path;
  while (true) {
    const auto colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    // An empty PATH entry means the current directory: "/usr/bin:" is tried as "/usr/bin/lp", then
    // "./lp".
    const std::string candidate = std::string(dir.empty() ? std::string_view(".") : dir) + "/lp";
    struct stat st {};
    // The regular-file test is needed because a directory called lp can pass the X_OK check too.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        ::access(candidate.c_str(), X_OK) == 0)
      return true;
    if (colon == std::string_view::npos) return false;
    rest.remove_prefix(colon + 1);
  }
}

}  // namespace

bool isPrinterDevice(std::string_view name) {
  return sameNoCase(name, "PRN") || sameNoCase(name, "LPT1");
}

std::string lpCommand() {
  // An override is returned as it stands, without the options or the title added below.
  if (gLpOverride) return *gLpOverride;
  if (!lpOnPath()) return "";
  // -s: no "request id" line on the program's screen; -t: the job's title in
  // the print queue (else "stdin").
  std::string command = "lp -s";
  // The title is quoted because a shell parses the whole command line, and a space or quote in it
  // would otherwise split or break the command.
  if (!gPrintJobTitle.empty()) command += " -t " + shellQuote(gPrintJobTitle);
  return command;
}

void setPrintJobTitle(std::string title) {
  gPrintJobTitle = std::move(title);
}

void setLpCommandForTesting(std::optional<std::string> command) {
  gLpOverride = std::move(command);
}

PrinterTarget resolvePrinter(std::string_view deviceName) {
  // An empty setting counts as none. "|cat -n" gives the command "cat -n", while "out.prn" is a
  // file path.
  if (const auto& dest = settings().printer; dest && !dest->empty()) {
    if ((*dest)[0] == '|') return {PrinterTarget::Command, dest->substr(1)};
    return {PrinterTarget::File, *dest};
  }
  if (std::string lp = lpCommand(); !lp.empty()) return {PrinterTarget::Command, lp};
  return {PrinterTarget::File, diskName(deviceName)};
}

std::string printoutTime(std::time_t when) {
  std::tm local{};
  if (::localtime_r(&when, &local) == nullptr) return {};
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%d.%m.%Y %H:%M", &local);
  return std::string(text, n);
}

std::string systemUserName() {
  // The strings that entry points to are stored in this buffer, so it must live until the name has
  // been copied out.
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // An unknown user is not an error code: the call returns 0 and leaves found null.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr)
    return {};
  // The full name is the first field of the comment ("Ivan Petrov,room,...").
  std::string full = found->pw_gecos != nullptr ? found->pw_gecos : "";
  // Without a comma find gives npos and the whole field stays; ",room" leaves nothing, and the
  // login name is used.
  full = full.substr(0, full.find(','));
  if (!full.empty()) return full;
  return found->pw_name != nullptr ? found->pw_name : "";
}

bool PrintStream::startCommand(const std::string& command, CommandOutput output, std::string* why) {
  std::signal(SIGPIPE, SIG_IGN);
  std::fflush(nullptr);  // nothing buffered is written twice by the child
  // Set for both ways of running a command, so that close() judges the printout by the exit status
  // as well.
  pipe_ = true;
  if (output == CommandOutput::Inherit) {
    file_ = ::popen(command.c_str(), "w");
    if (file_ == nullptr && why != nullptr)
      *why = "cannot run " + command + ": " + std::strerror(errno);
    return file_ != nullptr;
  }
  // The command's output goes to an unnamed temporary file, read when it ends.
  captured_ = std::tmpfile();
  int input[2] = {-1, -1};
  // Close-on-exec keeps the pipe's own descriptors out of the command. If it inherited the write
  // end, it would never see the end of its input. The copies dup2 makes do not carry the flag.
  if (captured_ == nullptr || ::pipe2(input, O_CLOEXEC) != 0) {
    if (why != nullptr) *why = "cannot run " + command + ": " + std::strerror(errno);
    return false;
  }
  const pid_t child = ::fork();
  // The child leaves through _exit, so the parent's exit handlers and copied stdio buffers are not
  // run or flushed a second time.
  if (child == 0) {
    const int out = ::fileno(captured_);
    if (::dup2(input[0], STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
        ::dup2(out, STDERR_FILENO) < 0)
      ::_exit(127);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  // Saved at once, since the close that follows may change errno.
  const int forkError = errno;
  ::close(input[0]);
  if (child < 0) {
    ::close(input[1]);
    if (why != nullptr) *why = "cannot run " + command + ": " + std::strerror(forkError);
    return false;
  }
  child_ = child;
  file_ = ::fdopen(input[1], "w");
  if (file_ == nullptr) {
    ::close(input[1]);
    if (why != nullptr) *why = "cannot run " + command + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

std::unique_ptr<PrintStream> openPrinter(std::string_view name, std::string* why, PrintText text,
                                         CommandOutput output) {
  // The constructor is private and open to this friend function, but not to std::make_unique.
  std::unique_ptr<PrintStream> stream(new PrintStream());
  if (isPrinterDevice(name)) {
    const PrinterTarget target = resolvePrinter(name);
    stream->convert_ = text == PrintText::Cp866 && !settings().printerCp866;
    if (target.kind == PrinterTarget::Command) {
      if (!stream->startCommand(target.where, output, why)) return nullptr;
      return stream;
    }
    stream->file_ = std::fopen(target.where.c_str(), "ab");
    if (stream->file_ == nullptr) {
      if (why != nullptr) *why = "cannot open " + target.where + ": " + std::strerror(errno);
      return nullptr;
    }
    files::noteFileUsed(target.where);
    return stream;
  }
  const std::string file = diskName(name);
  stream->file_ = std::fopen(file.c_str(), "wb");
  if (stream->file_ == nullptr) {
    if (why != nullptr) *why = "cannot open " + file + ": " + std::strerror(errno);
    return nullptr;
  }
  files::noteFileUsed(file);
  return stream;
}

namespace {

// The last line with something on it, blanks and control codes at its ends
// cut, or "" when there is none.
std::string lastLine(FILE* file) {
  std::string text;
  if (file == nullptr || std::fseek(file, 0, SEEK_SET) != 0) return text;
  char buffer[4096];
  // Only the end of a long output matters.
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file)) {
    text.append(buffer, n);
    // With full reads the text reaches 69632 bytes at the 17th and is cut to its last 4096, so
    // memory stays bounded.
    if (text.size() > 64 * 1024) text.erase(0, text.size() - 4096);
  }
  // The cast matters where char is signed: bytes of 128 and up, as in UTF-8 text, would be
  // negative and count as blank.
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  while (!text.empty() && isBlank(text.back()))
    text.pop_back();
  // The end is already trimmed, so "a\nError\n\n" has become "a\nError" and the last newline
  // stands just before "Error".
  const std::size_t start = text.find_last_of('\n');
  std::string line = start == std::string::npos ? text : text.substr(start + 1);
  while (!line.empty() && isBlank(line.front()))
    line.erase(0, 1);
  for (char& c : line)
    if (isBlank(c)) c = ' ';  // a tab or carriage return inside stays a gap
  return line;
}

}  // namespace

PrintStream::~PrintStream() {
  close();
  // Closed after close(), which may still read the failure reason from it.
  if (captured_ != nullptr) std::fclose(captured_);
}

bool PrintStream::write(std::string_view cp866) {
  if (file_ == nullptr || failed_) return false;
  const std::string converted = convert_ ? cp866ToUtf8(cp866) : std::string();
  const std::string_view bytes = convert_ ? std::string_view(converted) : cp866;
  // A short write marks the stream as failed for good: later calls return false and close()
  // reports it.
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    failed_ = true;
  return !failed_;
}

bool PrintStream::close() {
  // A repeated call, such as the destructor's, returns the earlier outcome without waiting again.
  if (file_ == nullptr) return !failed_;
  // Errors held back by buffering show up here, before the stream is closed.
  if (std::fflush(file_) != 0) failed_ = true;
  int status = 0;
  if (child_ >= 0) {
    std::fclose(file_);  // the command sees the end of its input
    pid_t done = -1;
    do {
      done = ::waitpid(child_, &status, 0);
    } while (done < 0 && errno == EINTR);
    if (done < 0) status = -1;
    child_ = -1;
  } else if (pipe_) {
    status = ::pclose(file_);
  } else if (std::fclose(file_) != 0) {
    failed_ = true;
  }
  file_ = nullptr;
  const bool commandFailed =
      pipe_ && (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0);
  if (commandFailed) failed_ = true;
  if (failed_) {
    // The command has ended by now, so its captured output is complete. Without a capture file
    // this gives "", and a general reason is chosen, such as code 127 when the shell finds no such
    // command.
    failure_ = lastLine(captured_);
    if (failure_.empty()) {
      if (commandFailed && status != -1 && WIFEXITED(status))
        failure_ = "the printer command ended with code " + std::to_string(WEXITSTATUS(status));
      else if (commandFailed)
        failure_ = "the printer command did not end normally";
      else
        failure_ = "the printer did not take the whole printout";
    }
  }
  return !failed_;
}

}  // namespace orv
