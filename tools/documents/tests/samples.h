// The bundled sample tasks, one of each of the eight kinds, as the tests of
// the documents read them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "linalg/matrix/matrix_record.h"
#include "tools/answer_grading.h"

namespace tools::documents::testing {

inline std::string samplePath(int k) {
  return std::string(ORV_SAMPLES_DIR) + "/Zadanie" + std::to_string(k);
}

inline linalg::MatrixRecord sampleTask(int k) {
  linalg::MatrixRecord task;
  std::string why;
  EXPECT_TRUE(readTaskFile(samplePath(k), task, &why)) << why;
  return task;
}

}  // namespace tools::documents::testing
