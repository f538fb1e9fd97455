// What the fuzz targets share: the check that stops a run on a broken
// promise, the table of targets, and a reader that takes typed values from
// the fuzzer's bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

// The 128-bit arithmetic of the exact oracles.
using i128 = __int128;
inline i128 abs128(i128 v) {
  return v < 0 ? -v : v;
}
inline i128 gcd128(i128 a, i128 b) {
  a = abs128(a);
  b = abs128(b);
  while (b != 0) {
    const i128 t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// A fuzz target: feeds the bytes to the code under test; always returns 0.
using Target = int (*)(const uint8_t* data, size_t size);

struct NamedTarget {
  const char* name;  // also the name of its corpus folder and of fuzz_<name>
  Target run;
};

// Every target of this build.
std::span<const NamedTarget> targets();

// Stops the process with "fuzz check failed: <what>" and `detail` on
// standard error when `ok` is false, so that libFuzzer keeps the input as a
// crash and a replay test fails on it.
void fuzzRequire(bool ok, std::string_view what, const std::string& detail = {});

// A promise that a known open fault still breaks (named in `fault`): while
// it is open, a broken promise is only counted and named once on standard
// error, so that the target goes on looking for new faults and the replay
// stays green. With ORV_FUZZ_KNOWN_FAULTS=abort in the environment it stops
// the process as fuzzRequire does: to show the fault, or that it is fixed.
// Once the fault is fixed, the call becomes a fuzzRequire.
void knownFault(bool ok, std::string_view fault, std::string_view what,
                const std::string& detail = {});

// A folder of this process's own for the files a target writes
// (orv_fuzz_<name>_<pid> in the temporary folder), so that fuzzers run side
// by side do not meet; made on first use, removed when the process ends.
const std::filesystem::path& scratchFolder(std::string_view name);

// Runs `run` with std::cerr going into a string, and returns that string.
std::string capturedStandardError(const std::function<void()>& run);

// Takes values from the front of the input; past its end every value is 0
// and every text empty, so a target never reads outside the bytes.
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t u8();
  int8_t i8() { return static_cast<int8_t>(u8()); }
  int16_t i16();
  int32_t i32();
  // The next n bytes (fewer at the end).
  std::string_view take(size_t n);
  // Everything not taken yet.
  std::string_view rest() { return take(size_ - pos_); }
  bool empty() const { return pos_ >= size_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace fuzz
