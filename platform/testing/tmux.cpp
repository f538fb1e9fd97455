/*
 * Runs shell commands for tests and drives a tmux server of their own. The Tmux calls share
 * prefix_, which puts the same folder and server name before every tmux command line, so that the
 * destructor stops the very server that start made. The session e2e must be started before keys,
 * type or screen can reach it.
 */
#include "platform/testing/tmux.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>

namespace orv::testing {

int shellExitCode(const std::string& command) {
  const int status = std::system(command.c_str());
  // std::system returns a wait status, from which the exit code has to be taken.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 4096> buffer;
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), p)) > 0)
    out.append(buffer.data(), n);
  pclose(p);
  return out;
}

std::optional<std::string> waitForLines(const std::string& path, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // A file opened just after the shell created it may be empty or half written, so only a
      // closing line break ends the wait.
      if (!text.empty() && text.back() == '\n') return text;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::nullopt;
}

Tmux::Tmux(const std::string& dir, const std::string& name)
    : prefix_("TMUX_TMPDIR=" + shellQuote(dir) + " tmux -L " + name + "-e2e-" +
              std::to_string(getpid()) + " ") {}

Tmux::~Tmux() {
  run("kill-server");
}

int Tmux::run(const std::string& args) {
  return std::system((prefix_ + args + " >/dev/null 2>&1").c_str());
}

int Tmux::start(const std::string& command) {
  return run("new-session -d -s e2e -x 80 -y 25 " + shellQuote(command));
}

std::string Tmux::screen() {
  return capture(prefix_ + "capture-pane -p -t e2e");
}

void Tmux::keys(const std::string& args) {
  run("send-keys -t e2e " + args);
}

void Tmux::type(const std::string& text) {
  // With -l the text Enter is typed as five letters, not pressed as a key.
  run("send-keys -t e2e -l " + shellQuote(text));
}

bool Tmux::waitFor(const std::string& text, int ms) {
  for (int waited = 0; waited < ms; waited += 50) {
    if (screen().find(text) != std::string::npos) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace orv::testing
