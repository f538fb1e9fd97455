#include <gtest/gtest.h>

#include <cstdio>

#include "tools/generate/certification.h"
#include "tools/generate/task_kinds.h"

namespace tools::generate {
namespace {

TEST(Measure, AcceptanceByKind) {
  Certifier certifier(99);
  for (const TaskKind& kind : taskKinds()) {
    Prng rng(42);
    int tried = 0, built = 0, certified = 0;
    int why[6] = {};
    for (; tried < 300; ++tried) {
      const auto cells = kind.build(kind.defaultShape, rng, 99);
      if (!cells) continue;
      ++built;
      if (certifier.certify(kind, taskRecord(kind, *cells))) ++certified;
      ++why[static_cast<int>(certifier.refusal())];
    }
    std::printf("%-20s built %3d certified %3d  notfin %d wide %d large %d nores %d check %d\n",
                std::string(kind.name).c_str(), built, certified, why[1], why[2], why[3], why[4], why[5]);
  }
}

}  // namespace
}  // namespace tools::generate
namespace tools::generate {
TEST(Measure, RandomSix) {
  Certifier certifier(99);
  Prng rng(7);
  for (const char* name : {"inverse", "orthogonal", "charpoly"}) {
    const TaskKind& kind = *findTaskKind(name);
    int ok = 0;
    int why[6] = {};
    for (int t = 0; t < 200; ++t) {
      IntMatrix m;
      m.rows = m.columns = std::string(name) == "charpoly" ? 5 : 6;
      for (int i = 0; i < m.rows; ++i)
        for (int j = 0; j < m.columns; ++j)
          m.cells[i][j] = rng.between(-9, 9);
      if (certifier.certify(kind, taskRecord(kind, m))) ++ok;
      ++why[static_cast<int>(certifier.refusal())];
    }
    std::printf("%s random: %d of 200; notfin %d wide %d large %d nores %d check %d\n", name, ok, why[1], why[2], why[3], why[4], why[5]);
  }
}
}
