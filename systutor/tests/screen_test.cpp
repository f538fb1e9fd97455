#include <gtest/gtest.h>

#include <iostream>

#include "platform/testing/harness.h"
#include "systutor/program.h"

namespace systutor {
namespace {

orv::testing::HeadlessRun runTutor(std::string_view script, uint32_t seed = 1) {
  Launch launch;
  launch.seed = seed;
  orv::testing::RunOptions options;
  options.settings.fast = true;
  return orv::testing::run(tutorProgram(launch), script, {}, options);
}

TEST(Scratch, Look) {
  auto r = runTutor("<Enter>IVANOV<Enter>y23<F5><F5><F5>");
  std::cout << orv::testing::screenPicture(r.screen, 1, 1, 80, 25) << "\n";
}

}  // namespace
}  // namespace systutor
