// Runs of the whole workbench program on a key script, headless, with a task
// file prepared in the run's folder.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "linalg/program.h"
#include "linalg/testing/records.h"
#include "platform/testing/harness.h"

namespace linalg::testing {

// The bytes of the bundled task file Zadanie<n> in `samplesDir` (the build
// tree's samples folder, which the linalg_samples target fills); "" when it
// is not there, which no test of a task takes for one.
inline std::string bundledTask(const std::string& samplesDir, int n) {
  return orv::testing::readFile(samplesDir, "Zadanie" + std::to_string(n)).value_or("");
}

// Runs the workbench with the task file Zadanie1 holding `taskBytes` and the
// key script `keys` (the task character "1" comes first), without pauses.
inline orv::testing::HeadlessRun runTask(const std::string& taskBytes, std::string_view keys,
                                         orv::testing::RunOptions options = {}) {
  auto prepare = options.prepare;
  options.prepare = [taskBytes, prepare](const std::string& dir) {
    orv::testing::writeFile(dir, "Zadanie1", taskBytes);
    if (prepare) prepare(dir);
  };
  options.settings.fast = true;
  return orv::testing::run(linalgMain, "1" + std::string(keys), {}, options);
}

inline orv::testing::HeadlessRun runTask(const MatrixRecord& task, std::string_view keys,
                                         orv::testing::RunOptions options = {}) {
  return runTask(imageOf(task), keys, std::move(options));
}

}  // namespace linalg::testing
