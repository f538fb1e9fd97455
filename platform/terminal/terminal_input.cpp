/*
 * Turns the bytes of a descriptor into decoded keys, sleeping in the system's poll() so that one
 * wait can end on a key, a wake-up, a time limit or a lost terminal. Bytes go through readSome()
 * into the decoder, which may hold back an unfinished sequence; settlePending() ends that sequence
 * by the age of the last read. wait() and poll() both join these two steps, one blocking and one
 * not, and flush() is built on both. Once closed_ is set it stays set, but wait() still reports
 * keys decoded before that.
 */
#include "platform/terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

namespace orv::terminal {

Input::Input(int fd, int wakeFd, int escapeDelayMs)
    : fd_(fd), wakeFd_(wakeFd), escapeDelayMs_(escapeDelayMs) {}

int Input::escapeDelayFromEnvironment() {
  if (const char* s = std::getenv("ESCDELAY")) {
    char* end = nullptr;
    long ms = std::strtol(s, &end, 10);
    // The whole string has to be a number in range: "25" gives 25, while "25ms", "0" and "1001"
    // fall through to 40.
    if (end != s && *end == '\0' && ms >= 1 && ms <= 1000) return static_cast<int>(ms);
  }
  return 40;
}

bool Input::readSome() {
  unsigned char buf[256];
  while (true) {
    ssize_t n = read(fd_, buf, sizeof buf);
    if (n > 0) {
      for (ssize_t i = 0; i < n; ++i)
        decoder_.feed(buf[i]);
      lastByte_ = Clock::now();
      return true;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    closed_ = true;  // end of input or an error: the terminal is gone
    return false;
  }
}

int Input::settlePending() {
  if (!decoder_.pending()) return -1;
  const auto waited =
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - lastByte_).count();
  if (waited >= escapeDelayMs_) {
    decoder_.timeout();
    return -1;
  }
  // With a delay of 40 and the last read 15 ms ago this returns 25, which wait() uses to shorten
  // its poll.
  return static_cast<int>(escapeDelayMs_ - waited);
}

Input::Wait Input::wait(int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  while (true) {
    // Comes before the checks below because running out the delay can itself produce a key, for
    // instance from a lone ESC.
    const int pendingLeft = settlePending();
    if (decoder_.hasKey()) return Wait::Key;
    if (closed_) return Wait::Closed;
    int t = -1;
    if (timeoutMs >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 && pendingLeft < 0) return Wait::Timeout;
      t = static_cast<int>(std::max<long long>(left, 0));
    }
    // A t of -1 means no limit, so a plain minimum would choose it over the escape delay and sleep
    // past it.
    if (pendingLeft >= 0) t = t < 0 ? pendingLeft : std::min(t, pendingLeft);
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
    const int n = ::poll(fds, wakeFd_ >= 0 ? 2 : 1, t);
    if (n < 0) {
      if (errno == EINTR) return Wait::Wakeup;  // a signal: let the caller look
      closed_ = true;
      return Wait::Closed;
    }
    if (n == 0) {
      if (pendingLeft >= 0) continue;  // the escape delay ran out
      if (timeoutMs >= 0) return Wait::Timeout;
      continue;
    }
    // The wake-up byte is left in the pipe: until the caller drains it, the next wait ends here
    // again. Input that came at the same time stays unread for a later call.
    if (wakeFd_ >= 0 && (fds[1].revents & POLLIN)) return Wait::Wakeup;
    // A hang-up is read like data, so bytes still buffered reach the decoder before read() reports
    // the end.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      if (!readSome()) return decoder_.hasKey() ? Wait::Key : Wait::Closed;
    } else if (fds[0].revents & POLLNVAL) {
      closed_ = true;
      return Wait::Closed;
    }
  }
}

bool Input::poll() {
  while (!closed_) {
    pollfd fd = {fd_, POLLIN, 0};
    const int n = ::poll(&fd, 1, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0 || !(fd.revents & (POLLIN | POLLHUP | POLLERR))) break;
    if (!readSome()) break;
  }
  settlePending();
  return decoder_.hasKey();
}

void Input::flush() {
  // Read everything that has arrived; a sequence that has begun is read to
  // its end (its bytes follow within the escape delay) so that its tail is
  // not taken for keys later.
  poll();
  while (decoder_.pending() && !closed_) {
    if (wait(escapeDelayMs_) != Wait::Key) break;
    poll();
  }
  decoder_.clear();
}

}  // namespace orv::terminal
