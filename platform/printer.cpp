#include "platform/printer.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/codepage.h"
#include "platform/files.h"
#include "platform/files/used_files.h"
#include "platform/settings.h"

namespace orv {

namespace {

std::optional<std::string> gLpOverride;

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
    const std::string candidate = std::string(dir.empty() ? std::string_view(".") : dir) + "/lp";
    struct stat st {};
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
  if (gLpOverride) return *gLpOverride;
  // -s: no "request id" line on the program's screen.
  return lpOnPath() ? "lp -s" : "";
}

void setLpCommandForTesting(std::optional<std::string> command) {
  gLpOverride = std::move(command);
}

PrinterTarget resolvePrinter(std::string_view deviceName) {
  if (const auto& dest = settings().printer; dest && !dest->empty()) {
    if ((*dest)[0] == '|') return {PrinterTarget::Command, dest->substr(1)};
    return {PrinterTarget::File, *dest};
  }
  if (std::string lp = lpCommand(); !lp.empty()) return {PrinterTarget::Command, lp};
  return {PrinterTarget::File, diskName(deviceName)};
}

std::unique_ptr<PrintStream> openPrinter(std::string_view name, std::string* why, PrintText text) {
  std::unique_ptr<PrintStream> stream(new PrintStream());
  if (isPrinterDevice(name)) {
    const PrinterTarget target = resolvePrinter(name);
    stream->convert_ = text == PrintText::Cp866 && !settings().printerCp866;
    if (target.kind == PrinterTarget::Command) {
      std::signal(SIGPIPE, SIG_IGN);
      std::fflush(nullptr);  // nothing buffered is written twice by the child
      stream->file_ = ::popen(target.where.c_str(), "w");
      stream->pipe_ = true;
      if (stream->file_ == nullptr) {
        if (why != nullptr) *why = "cannot run " + target.where + ": " + std::strerror(errno);
        return nullptr;
      }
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

PrintStream::~PrintStream() {
  close();
}

bool PrintStream::write(std::string_view cp866) {
  if (file_ == nullptr || failed_) return false;
  const std::string converted = convert_ ? cp866ToUtf8(cp866) : std::string();
  const std::string_view bytes = convert_ ? std::string_view(converted) : cp866;
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size())
    failed_ = true;
  return !failed_;
}

bool PrintStream::close() {
  if (file_ == nullptr) return !failed_;
  if (std::fflush(file_) != 0) failed_ = true;
  if (pipe_) {
    const int status = ::pclose(file_);
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) failed_ = true;
  } else if (std::fclose(file_) != 0) {
    failed_ = true;
  }
  file_ = nullptr;
  return !failed_;
}

}  // namespace orv
