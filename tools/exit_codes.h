// The exit codes every zadanie command shares: done, failed (a file that
// could not be read, written or judged), a bad argument.
#pragma once

namespace tools {

inline constexpr int kDone = 0;
inline constexpr int kFailed = 1;
inline constexpr int kBadArgument = 2;

}  // namespace tools
