// The libFuzzer entry of one target; ORV_FUZZ_FUNCTION names it.
#include <cstddef>
#include <cstdint>

namespace fuzz {
int ORV_FUZZ_FUNCTION_NAME(const uint8_t* data, size_t size);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzz::ORV_FUZZ_FUNCTION_NAME(data, size);
}
