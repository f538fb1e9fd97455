#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "tools/generate/certification.h"
#include "tools/generate/task_kinds.h"

namespace tools::generate {
namespace {

TEST(Measure, AcceptanceByKind) {
  Certifier certifier(99);
  for (const TaskKind& kind : taskKinds()) {
    for (int n = 2; n <= 6; ++n) {
      Shape shape = kind.sizes == SizeMeaning::System ? Shape{n - 1, n} : Shape{n, n};
      if (kind.refuse(shape) != nullptr) continue;
      Prng rng(42);
      int tried = 0, built = 0, certified = 0;
      int why[6] = {};
      const auto start = std::chrono::steady_clock::now();
      for (; tried < 300; ++tried) {
        const auto cells = kind.build(shape, rng, 99);
        if (!cells) continue;
        ++built;
        if (certifier.certify(kind, taskRecord(kind, *cells))) ++certified;
        ++why[static_cast<int>(certifier.refusal())];
      }
      const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      std::printf("%-20s %dx%d built %3d certified %3d  notfin %d wide %d large %d nores %d check %d  %.2f ms/certified\n",
                  std::string(kind.name).c_str(), shape.rows, shape.columns, built, certified, why[1], why[2], why[3], why[4], why[5], certified ? ms / certified : 0.0);
    }
  }
}

}  // namespace
}  // namespace tools::generate
