// Candidates of every kind, each built backwards from its answer.
#include "tools/generate/task_builders.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tools::generate {

namespace {

IntMatrix zeroMatrix(int rows, int columns) {
  IntMatrix m;
  m.rows = rows;
  m.columns = columns;
  return m;
}

IntMatrix identityMatrix(int n) {
  IntMatrix m = zeroMatrix(n, n);
  for (int i = 0; i < n; ++i)
    m.cells[i][i] = 1;
  return m;
}

IntMatrix transposed(const IntMatrix& a) {
  IntMatrix t = zeroMatrix(a.columns, a.rows);
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.columns; ++j)
      t.cells[j][i] = a.cells[i][j];
  return t;
}

// The entries of the triangular factors: small, zero as often as not.
std::int64_t factorEntry(Prng& rng) {
  return rng.chance(1, 2) ? 0 : rng.between(-2, 2);
}

IntMatrix unitLower(int n, Prng& rng) {
  IntMatrix l = identityMatrix(n);
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j)
      l.cells[i][j] = factorEntry(rng);
  return l;
}

// A unit lower triangular matrix with fewer and smaller entries: for the
// similarity transforms of the larger spectral tasks, whose working grows
// fastest.
IntMatrix sparseUnitLower(int n, Prng& rng) {
  IntMatrix l = identityMatrix(n);
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j)
      l.cells[i][j] = rng.chance(1, 3) ? rng.between(-1, 1) : 0;
  return l;
}

// The inverse of a unit lower triangular matrix, by forward substitution.
IntMatrix inverseOfUnitLower(const IntMatrix& l) {
  const int n = l.rows;
  IntMatrix x = identityMatrix(n);
  for (int i = 1; i < n; ++i)
    for (int j = 0; j < i; ++j) {
      std::int64_t sum = 0;
      for (int k = j; k < i; ++k)
        sum += l.cells[i][k] * x.cells[k][j];
      x.cells[i][j] = -sum;
    }
  return x;
}

// A random order of 0..n-1 (Fisher-Yates).
std::vector<int> randomOrder(int n, Prng& rng) {
  std::vector<int> order(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    order[static_cast<std::size_t>(i)] = i;
  for (int i = n - 1; i > 0; --i)
    std::swap(order[static_cast<std::size_t>(i)],
              order[static_cast<std::size_t>(rng.between(0, i))]);
  return order;
}

// The permutation matrix that puts row order[i] of a matrix in place i.
IntMatrix permutation(const std::vector<int>& order) {
  const int n = static_cast<int>(order.size());
  IntMatrix p = zeroMatrix(n, n);
  for (int i = 0; i < n; ++i)
    p.cells[i][order[static_cast<std::size_t>(i)]] = 1;
  return p;
}

bool fits(const IntMatrix& m, std::int64_t limit) {
  return largestEntry(m) <= limit;
}

std::optional<IntMatrix> within(const IntMatrix& m, std::int64_t limit) {
  if (!fits(m, limit)) return std::nullopt;
  return m;
}

// A rows x columns matrix in row echelon form of rank `rank`: pivots 1 or
// -1 (now and then 2 or -2) in increasing columns, small entries after them,
// zero rows below.
IntMatrix echelon(int rows, int columns, int rank, Prng& rng) {
  IntMatrix e = zeroMatrix(rows, columns);
  std::vector<int> pivots = randomOrder(columns, rng);
  pivots.resize(static_cast<std::size_t>(rank));
  std::sort(pivots.begin(), pivots.end());
  for (int i = 0; i < rank; ++i) {
    const int p = pivots[static_cast<std::size_t>(i)];
    const std::int64_t size = rng.chance(1, 6) ? 2 : 1;
    e.cells[i][p] = rng.chance(1, 2) ? size : -size;
    for (int j = p + 1; j < columns; ++j)
      e.cells[i][j] = factorEntry(rng);
  }
  return e;
}

// P*L*E: the echelon form mixed by unit lower triangular row operations and
// a row order; its rank is E's.
IntMatrix mixedRows(const IntMatrix& e, Prng& rng) {
  return product(permutation(randomOrder(e.rows, rng)), product(unitLower(e.rows, rng), e));
}

// E*U for a unit upper triangular U: column operations that fill the zero
// columns before the pivots of an echelon form and keep its rank.
IntMatrix mixedColumns(const IntMatrix& e, Prng& rng) {
  return product(e, transposed(unitLower(e.columns, rng)));
}

// Block sizes that add up to n, each at most `largest`.
std::vector<int> blockSizes(int n, int largest, Prng& rng) {
  std::vector<int> sizes;
  for (int left = n; left > 0;) {
    const int size = rng.between(1, std::min(left, largest));
    sizes.push_back(size);
    left -= size;
  }
  return sizes;
}

// Distinct small eigenvalues, `count` of them.
std::vector<std::int64_t> eigenvalues(int count, Prng& rng) {
  std::vector<int> order = randomOrder(7, rng);  // the values -3..3
  std::vector<std::int64_t> values;
  for (int i = 0; i < count; ++i)
    values.push_back(order[static_cast<std::size_t>(i)] - 3);
  return values;
}

struct Block {
  std::int64_t value;
  int size;
};

IntMatrix jordanMatrix(int n, const std::vector<Block>& blocks) {
  IntMatrix j = zeroMatrix(n, n);
  int at = 0;
  for (const Block& b : blocks) {
    for (int k = 0; k < b.size; ++k) {
      j.cells[at + k][at + k] = b.value;
      if (k + 1 < b.size) j.cells[at + k][at + k + 1] = 1;
    }
    at += b.size;
  }
  return j;
}

// Whether a square matrix is triangular (or diagonal): its determinant and
// eigenvalues stand on its diagonal for anyone to read.
bool triangular(const IntMatrix& m) {
  bool upper = true;
  bool lower = true;
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.columns; ++j) {
      upper = upper && (i <= j || m.cells[i][j] == 0);
      lower = lower && (i >= j || m.cells[i][j] == 0);
    }
  return upper || lower;
}

// A square task that does not give its answer away on its diagonal.
std::optional<IntMatrix> disguised(const IntMatrix& m, std::int64_t limit) {
  if (m.rows > 1 && triangular(m)) return std::nullopt;
  return within(m, limit);
}

// P*J*P^-1 for a random unimodular P; from 4x4 on a sparse one, whose
// working stays small far more often.
std::optional<IntMatrix> similar(const IntMatrix& j, Prng& rng, std::int64_t limit) {
  const UnimodularPair p = unimodularPair(j.rows, rng, j.rows >= 4);
  return disguised(product(p.matrix, product(j, p.inverse)), limit);
}

// Blocks of sizes `sizes`, each with a value of `values` drawn at random.
std::vector<Block> blocksOf(const std::vector<int>& sizes, const std::vector<std::int64_t>& values,
                            Prng& rng) {
  std::vector<Block> blocks;
  for (const int size : sizes)
    blocks.push_back(
        {values[static_cast<std::size_t>(rng.between(0, static_cast<int>(values.size()) - 1))],
         size});
  return blocks;
}

// A system [A | b] of `shape` whose coefficients have rank `rank`;
// consistent: b = A*x0 for a small x0; otherwise b leaves the column space.
std::optional<IntMatrix> system(Shape shape, int rank, bool consistent, Prng& rng,
                                std::int64_t limit) {
  const int unknowns = shape.columns - 1;
  const IntMatrix mix =
      product(permutation(randomOrder(shape.rows, rng)), unitLower(shape.rows, rng));
  const IntMatrix a = product(mix, mixedColumns(echelon(shape.rows, unknowns, rank, rng), rng));
  IntMatrix augmented = a;
  augmented.columns = shape.columns;
  std::vector<std::int64_t> x(static_cast<std::size_t>(unknowns));
  for (std::int64_t& v : x)
    v = rng.between(-3, 3);
  const std::int64_t t = consistent ? 0 : (rng.chance(1, 2) ? 1 : -1) * rng.between(1, 3);
  for (int i = 0; i < shape.rows; ++i) {
    std::int64_t b = 0;
    for (int j = 0; j < unknowns; ++j)
      b += a.cells[i][j] * x[static_cast<std::size_t>(j)];
    // Column `rank` of the mix lies outside the span of the first `rank`.
    augmented.cells[i][unknowns] = b + t * mix.cells[i][rank];
  }
  return within(augmented, limit);
}

// A square block whose rows are orthogonal.
void putOrthogonalBlock(IntMatrix& b, int at, int size, Prng& rng) {
  auto sign = [&rng] { return rng.chance(1, 2) ? std::int64_t{1} : std::int64_t{-1}; };
  auto& c = b.cells;
  if (size == 1) {
    c[at][at] = sign() * (rng.chance(1, 4) ? 2 : 1);
  } else if (size == 2) {
    const std::int64_t x = sign() * rng.between(1, 2);
    const std::int64_t y = sign() * rng.between(1, 2);
    c[at][at] = x;
    c[at][at + 1] = y;
    c[at + 1][at] = -y;
    c[at + 1][at + 1] = x;
  } else if (size == 3) {
    static constexpr std::int64_t kRows[3][3] = {{1, 2, 2}, {2, 1, -2}, {2, -2, 1}};
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        c[at + i][at + j] = kRows[i][j];
  } else {
    // The matrix of a quaternion's left multiplication.
    std::int64_t q[4];
    do {
      for (std::int64_t& v : q)
        v = rng.between(-1, 1);
    } while (std::count(q, q + 4, 0) > 2);
    const std::int64_t rows[4][4] = {{q[0], q[1], q[2], q[3]},
                                     {-q[1], q[0], -q[3], q[2]},
                                     {-q[2], q[3], q[0], -q[1]},
                                     {-q[3], -q[2], q[1], q[0]}};
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        c[at + i][at + j] = rows[i][j];
  }
}

}  // namespace

IntMatrix product(const IntMatrix& a, const IntMatrix& b) {
  IntMatrix p = zeroMatrix(a.rows, b.columns);
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < b.columns; ++j) {
      std::int64_t sum = 0;
      for (int k = 0; k < a.columns; ++k)
        sum += a.cells[i][k] * b.cells[k][j];
      p.cells[i][j] = sum;
    }
  return p;
}

std::int64_t largestEntry(const IntMatrix& m) {
  std::int64_t largest = 0;
  for (int i = 0; i < m.rows; ++i)
    for (int j = 0; j < m.columns; ++j)
      largest = std::max(largest, m.cells[i][j] < 0 ? -m.cells[i][j] : m.cells[i][j]);
  return largest;
}

UnimodularPair unimodularPair(int n, Prng& rng, bool sparse) {
  const IntMatrix l = sparse ? sparseUnitLower(n, rng) : unitLower(n, rng);
  const IntMatrix u = transposed(sparse ? sparseUnitLower(n, rng) : unitLower(n, rng));
  const std::vector<int> order = randomOrder(n, rng);
  const IntMatrix p = permutation(order);
  // (P*L*U)^-1 = U^-1 * L^-1 * P^T.
  const IntMatrix uInverse = transposed(inverseOfUnitLower(transposed(u)));
  return {product(p, product(l, u)),
          product(uInverse, product(inverseOfUnitLower(l), transposed(p)))};
}

std::optional<IntMatrix> buildRank(Shape shape, Prng& rng, std::int64_t limit) {
  const int most = std::min(shape.rows, shape.columns);
  const int rank = most == 1 ? 1 : rng.between(2, most);
  return within(mixedRows(mixedColumns(echelon(shape.rows, shape.columns, rank, rng), rng), rng),
                limit);
}

std::optional<IntMatrix> buildDeterminant(Shape shape, Prng& rng, std::int64_t limit) {
  static constexpr std::int64_t kDiagonal[] = {1, -1, 1, -1, 1, -1, 2, -2, 3, -3};
  const int n = shape.rows;
  IntMatrix u = transposed(unitLower(n, rng));
  std::int64_t determinant = 1;
  for (int i = 0; i < n; ++i) {
    u.cells[i][i] = kDiagonal[rng.between(0, 9)];
    determinant *= u.cells[i][i];
  }
  // Now and then a singular one, whose elimination meets a zero row.
  if (n > 1 && rng.chance(1, 10)) u.cells[n - 1][n - 1] = determinant = 0;
  if (determinant > limit || -determinant > limit) return std::nullopt;
  return disguised(mixedRows(u, rng), limit);
}

std::optional<IntMatrix> buildInverse(Shape shape, Prng& rng, std::int64_t limit) {
  return within(unimodularPair(shape.rows, rng, false).matrix, limit);
}

std::optional<IntMatrix> buildUniqueSystem(Shape shape, Prng& rng, std::int64_t limit) {
  return system(shape, shape.columns - 1, true, rng, limit);
}

std::optional<IntMatrix> buildFreeSystem(Shape shape, Prng& rng, std::int64_t limit) {
  const int most = std::min(shape.rows, shape.columns - 2);
  return system(shape, rng.between(1, most), true, rng, limit);
}

std::optional<IntMatrix> buildInconsistentSystem(Shape shape, Prng& rng, std::int64_t limit) {
  const int most = std::min(shape.rows - 1, shape.columns - 1);
  return system(shape, rng.between(1, most), false, rng, limit);
}

std::optional<IntMatrix> buildOrthogonalization(Shape shape, Prng& rng, std::int64_t limit) {
  const int n = shape.columns;
  IntMatrix basis = zeroMatrix(n, n);
  int at = 0;
  for (const int size : blockSizes(n, 4, rng)) {
    putOrthogonalBlock(basis, at, size, rng);
    at += size;
  }
  // Orthogonal rows stay orthogonal under a column order and column signs.
  basis = product(basis, permutation(randomOrder(n, rng)));
  for (int j = 0; j < n; ++j)
    if (rng.chance(1, 2))
      for (int i = 0; i < n; ++i)
        basis.cells[i][j] = -basis.cells[i][j];
  basis = product(permutation(randomOrder(n, rng)), basis);
  basis.rows = shape.rows;
  // A = L*B: the Gram-Schmidt process gives B back, with the entries of L as
  // its coefficients.
  return within(product(unitLower(shape.rows, rng), basis), limit);
}

std::optional<IntMatrix> buildCharpoly(Shape shape, Prng& rng, std::int64_t limit) {
  const int n = shape.rows;
  IntMatrix t = zeroMatrix(n, n);
  const std::vector<std::int64_t> values = eigenvalues(n, rng);
  for (int i = 0; i < n; ++i) {
    t.cells[i][i] = values[static_cast<std::size_t>(rng.between(0, n - 1))];
    for (int j = i + 1; j < n; ++j)
      t.cells[i][j] = rng.between(-1, 1);
  }
  return similar(t, rng, limit);
}

std::optional<IntMatrix> buildJordanSingleBlocks(Shape shape, Prng& rng, std::int64_t limit) {
  const int n = shape.rows;
  const std::vector<int> sizes = blockSizes(n, n, rng);
  const std::vector<std::int64_t> values = eigenvalues(static_cast<int>(sizes.size()), rng);
  std::vector<Block> blocks;
  for (std::size_t i = 0; i < sizes.size(); ++i)
    blocks.push_back({values[i], sizes[i]});
  return similar(jordanMatrix(n, blocks), rng, limit);
}

std::optional<IntMatrix> buildJordanSeveralBlocks(Shape shape, Prng& rng, std::int64_t limit) {
  const int n = shape.rows;
  for (;;) {
    const std::vector<int> sizes = blockSizes(n, n - 1, rng);
    if (sizes.size() < 2) continue;
    const std::vector<std::int64_t> values =
        eigenvalues(rng.between(1, static_cast<int>(sizes.size()) - 1), rng);
    const std::vector<Block> blocks = blocksOf(sizes, values, rng);
    // Some value has two blocks, and the matrix is not a multiple of E.
    bool shared = false;
    bool scalar = true;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
      scalar = scalar && blocks[i].size == 1 && blocks[i].value == blocks[0].value;
      for (std::size_t k = i + 1; k < blocks.size(); ++k)
        shared = shared || blocks[i].value == blocks[k].value;
    }
    if (shared && !scalar) return similar(jordanMatrix(n, blocks), rng, limit);
  }
}

std::optional<IntMatrix> buildEigenvectors(Shape shape, Prng& rng, std::int64_t limit) {
  const int n = shape.rows;
  // Mostly diagonalizable; now and then a block of two, which has one vector.
  const std::vector<int> sizes = blockSizes(n, rng.chance(1, 4) ? 2 : 1, rng);
  const std::vector<std::int64_t> values = eigenvalues(rng.between(1, n), rng);
  return similar(jordanMatrix(n, blocksOf(sizes, values, rng)), rng, limit);
}

}  // namespace tools::generate
