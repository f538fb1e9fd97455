// Drawing and certifying the tasks of a class.
#include "tools/generate/class_tasks.h"

#include <set>
#include <string_view>

#include "tools/generate/certification.h"

namespace tools::generate {

namespace {

// The stream of a kind: the seed and the kind's name together (FNV-1a), so
// that generating several kinds with one seed gives unrelated tasks.
std::uint64_t streamSeed(std::uint64_t seed, std::string_view kind) {
  std::uint64_t h = 0xCBF29CE484222325u;
  for (const char c : kind) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001B3u;
  }
  return seed ^ h;
}

}  // namespace

std::optional<std::vector<GeneratedTask>> generateClassTasks(const ClassTaskRequest& request,
                                                             std::string* why) {
  Prng rng(streamSeed(request.seed, request.kind->name));
  Certifier certifier(request.maxEntry);
  std::set<IntMatrix::Cells> seen;
  std::vector<GeneratedTask> tasks;
  const long budget = static_cast<long>(kCandidatesPerTask) * request.count;
  for (long drawn = 0; drawn < budget && static_cast<int>(tasks.size()) < request.count; ++drawn) {
    const std::optional<IntMatrix> cells =
        request.kind->build(request.shape, rng, request.maxEntry);
    if (!cells || seen.contains(cells->cells)) continue;
    const linalg::MatrixRecord task = taskRecord(*request.kind, *cells);
    std::optional<std::vector<linalg::MatrixRecord>> answer =
        certifier.certify(*request.kind, task);
    if (!answer) continue;
    seen.insert(cells->cells);
    tasks.push_back({task, std::move(*answer)});
  }
  if (static_cast<int>(tasks.size()) < request.count) {
    *why = "only " + std::to_string(tasks.size()) + " distinct certified tasks of " +
           std::to_string(request.count) + " were found; try a larger --max-entry or another size";
    return std::nullopt;
  }
  return tasks;
}

}  // namespace tools::generate
