// Exact answers about matrix records for the answer checks: what silentRank,
// the matrix product, sums of products, eigenspaces and the ranks of powers
// would give in exact rational arithmetic, however large the numbers on the
// way. Computed by the exact engine (exact_engine.h) in 64-bit integers, and
// in big ones from where those overflow. No function changes a record;
// cells are read as num/den with a zero denominator read as 1, over the
// record's rows and columns.
#pragma once

#include <span>
#include <vector>

#include "linalg/matrix/exact_engine.h"
#include "linalg/matrix/matrix_record.h"

namespace linalg {

using exact::BigRational;
// A rational num/den, a zero denominator read as 1.
using RationalCell = exact::Cell;

// What silentRank(m) leaves, exactly: the rank, the rows left (the rank, or
// one zero row for rank 0) and the factor (for a square matrix its
// determinant; 0 when a zero row was met).
using ExactReduction = exact::Reduction;
ExactReduction exactReduction(const MatrixRecord& m);

// The rank of rows 1..rows of m over its first `columns` columns (0..6).
int exactRank(const MatrixRecord& m, int columns);
inline int exactRank(const MatrixRecord& m) {
  return exactRank(m, m.columns);
}
// The rank of the rows of m with row `row` of `extra` added (over m's
// columns).
int exactRankWithRow(const MatrixRecord& m, const MatrixRecord& extra, int row);

// Whether a * b is the identity of a's rows; a's columns must equal b's rows.
bool exactProductIsIdentity(const MatrixRecord& a, const MatrixRecord& b);
// Whether rows i and j of m are orthogonal: the sum of the products of their
// cells over m's columns is 0.
bool exactRowsOrthogonal(const MatrixRecord& m, int i, int j);
// Whether x, the first `unknowns` cells of row `row` of b (plus those of row
// 1 when `addFirstRow`), satisfies every equation of `system`: for each row
// i, the sum of system(i, j) * x(j) is system(i, unknowns + 1).
bool exactSolves(const MatrixRecord& system, int unknowns, const MatrixRecord& b, int row,
                 bool addFirstRow);
// The value num/den, a zero denominator read as 1.
BigRational exactValue(int32_t num, int32_t den);
// Whether num/den (a zero denominator read as 1) is x.
bool exactEquals(int32_t num, int32_t den, const BigRational& x);

// --- square matrices and an eigenvalue x ---------------------------------------------------
// The dimension of the eigenspace of x: m's rows less the rank of m - xE.
int exactEigenspaceDimension(const MatrixRecord& m, const BigRational& x);
// Whether m * w = x * w; false for a w of another length than m's rows.
bool exactIsEigenvector(const MatrixRecord& m, const BigRational& x,
                        std::span<const RationalCell> w);
// The ranks of the powers (m - xE)^k for k = 0, 1, 2, ...: rows, then the
// rank of m - xE; when that is below rows, on until two consecutive ranks
// agree (and at least up to the square).
std::vector<int> exactPowerRanks(const MatrixRecord& m, const BigRational& x);

// The rank of up to seven rows of rationals, each of `columns` (0..6) cells.
int exactRankOfRows(std::span<const std::vector<RationalCell>> rows, int columns);

}  // namespace linalg
