// The matrices of generated tasks, built backwards from a nice answer: a
// chosen rank, a chosen determinant, unimodular factors for integer
// inverses, a chosen solution set for systems, an orthogonal basis mixed by
// a unit triangular matrix, P*J*P^-1 with unimodular P for the spectral
// kinds. Whether the working in between stays nice is for the certification
// to say (tools/generate/certification.h): a builder only makes candidates.
//
// Conventions: every matrix here is whole numbers of 64 bits, at most 6x6.
// A builder gives nothing when an entry of its matrix would exceed `limit`
// in size (the caller draws again); `limit` is at most kLargestLimit, so that
// no product of the small factors here can leave 64 bits.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "tools/generate/prng.h"

namespace tools::generate {

inline constexpr std::int64_t kLargestLimit = 1000000;

struct IntMatrix {
  using Cells = std::array<std::array<std::int64_t, 6>, 6>;
  int rows = 0;
  int columns = 0;
  Cells cells{};  // [row][column], from 0; zero outside the matrix
};

// The rows and columns of a task; for a system, columns counts the right-hand
// side too.
struct Shape {
  int rows = 0;
  int columns = 0;
};

// Builds one candidate of a kind for `shape` from the random numbers of `rng`.
using Builder = std::optional<IntMatrix> (*)(Shape shape, Prng& rng, std::int64_t limit);

std::optional<IntMatrix> buildRank(Shape shape, Prng& rng, std::int64_t limit);
std::optional<IntMatrix> buildDeterminant(Shape shape, Prng& rng, std::int64_t limit);
std::optional<IntMatrix> buildInverse(Shape shape, Prng& rng, std::int64_t limit);
std::optional<IntMatrix> buildUniqueSystem(Shape shape, Prng& rng, std::int64_t limit);
std::optional<IntMatrix> buildFreeSystem(Shape shape, Prng& rng, std::int64_t limit);
std::optional<IntMatrix> buildInconsistentSystem(Shape shape, Prng& rng, std::int64_t limit);
std::optional<IntMatrix> buildOrthogonalization(Shape shape, Prng& rng, std::int64_t limit);
std::optional<IntMatrix> buildCharpoly(Shape shape, Prng& rng, std::int64_t limit);
// One Jordan block per eigenvalue.
std::optional<IntMatrix> buildJordanSingleBlocks(Shape shape, Prng& rng, std::int64_t limit);
// At least one eigenvalue with two blocks or more (shape at least 3x3).
std::optional<IntMatrix> buildJordanSeveralBlocks(Shape shape, Prng& rng, std::int64_t limit);
std::optional<IntMatrix> buildEigenvectors(Shape shape, Prng& rng, std::int64_t limit);

// --- the arithmetic the builders share, for their tests ------------------------------
IntMatrix product(const IntMatrix& a, const IntMatrix& b);
// The inverse of a unimodular matrix built by unimodularPair: exact.
struct UnimodularPair {
  IntMatrix matrix;
  IntMatrix inverse;
};
// A random n x n matrix of determinant 1 or -1 with its integer inverse: a
// row permutation of L*U, both unit triangular with small entries (`sparse`:
// fewer, and only -1, 0 and 1).
UnimodularPair unimodularPair(int n, Prng& rng, bool sparse);
// The largest size of an entry.
std::int64_t largestEntry(const IntMatrix& m);

}  // namespace tools::generate
