/*
 * Reports broken checks, hands out scratch directories, captures std::cerr and decodes fuzzer
 * input. A failed check prints its reason and aborts, and a known fault reaches that same abort
 * only in strict mode. The integer readers all draw on u8, which shares one position with take, so
 * the order of reads decides which bytes a value gets.
 */
#include "fuzz/fuzz_support.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <system_error>

namespace fuzz {

void fuzzRequire(bool ok, std::string_view what, const std::string& detail) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) std::fprintf(stderr, "  %s\n", detail.c_str());
  std::fflush(stderr);
  std::abort();
}

void knownFault(bool ok, std::string_view fault, std::string_view what, const std::string& detail) {
  if (ok) return;
  // Read once, at the first failed call; later changes to the environment have no effect.
  static const bool strict = [] {
    const char* mode = std::getenv("ORV_FUZZ_KNOWN_FAULTS");
    return mode != nullptr && std::string_view(mode) == "abort";
  }();
  if (strict) fuzzRequire(false, what, std::string(fault) + (detail.empty() ? "" : ": " + detail));
  static std::set<std::string, std::less<>> named;
  if (named.insert(std::string(fault)).second)
    std::fprintf(stderr, "known open fault (%.*s): %.*s\n", static_cast<int>(fault.size()),
                 fault.data(), static_cast<int>(what.size()), what.data());
}

namespace {

struct Folder {
  explicit Folder(std::string_view name)
      : path(std::filesystem::temp_directory_path() /
             ("orv_fuzz_" + std::string(name) + "_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& scratchFolder(std::string_view name) {
  static std::map<std::string, Folder, std::less<>> folders;
  auto it = folders.find(name);
  // try_emplace builds the Folder inside its map node; a temporary's destructor would delete the
  // directory. Nodes stay put, so returned references survive later insertions.
  if (it == folders.end()) it = folders.try_emplace(std::string(name), name).first;
  return it->second.path;
}

std::string capturedStandardError(const std::function<void()>& run) {
  std::ostringstream text;
  std::streambuf* const standardError = std::cerr.rdbuf(text.rdbuf());
  try {
    run();
  } catch (...) {
    // The old buffer must return before text is destroyed, or std::cerr would keep a dangling
    // pointer.
    std::cerr.rdbuf(standardError);
    throw;
  }
  std::cerr.rdbuf(standardError);
  return text.str();
}

uint8_t Bytes::u8() {
  return pos_ < size_ ? data_[pos_++] : 0;
}

int16_t Bytes::i16() {
  // Separate statements fix the read order: bytes 0x34, 0x12 give 0x1234.
  const unsigned lo = u8();
  const unsigned hi = u8();
  return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

int32_t Bytes::i32() {
  uint32_t u = 0;
  for (int i = 0; i < 4; ++i)
    u |= static_cast<uint32_t>(u8()) << (8 * i);
  return static_cast<int32_t>(u);
}

std::string_view Bytes::take(size_t n) {
  const size_t start = std::min(pos_, size_);
  // Clamped by subtraction, so a huge n cannot overflow: at position 3 of 5, take(10) yields 2
  // bytes.
  const size_t count = std::min(n, size_ - start);
  pos_ = start + count;
  return {reinterpret_cast<const char*>(data_ + start), count};
}

}  // namespace fuzz
