// Operations on whole matrices: sum, multiplication by a number, product,
// transpose and the division of a row polynomial by x - a.
#pragma once

#include "common/fraction.h"
#include "linalg/matrix/matrix_record.h"

namespace linalg {

// out := a + b cell by cell, out taking their size. False (nothing done)
// unless a and b have the same size. out may be a or b.
bool addMatrices(const MatrixRecord& a, const MatrixRecord& b, MatrixRecord& out);
// Rows 1..rows scaled by f.
void scaleMatrix(MatrixRecord& m, orv::Fraction f);
// out := a * b, formed completely before it is stored (out may be a or b);
// out gets a's rows and b's columns. False unless a's columns equal b's rows.
bool multiplyMatrices(const MatrixRecord& a, const MatrixRecord& b, MatrixRecord& out);
// In place: cells (i, j) and (j, i) exchanged up to max(rows, columns), then
// rows and columns. Marks, multipliers and labels stay.
void transpose(MatrixRecord& m);
// Row p as a polynomial of degree columns - 1, highest power in column 1,
// divided by (x - a) by Horner's scheme into row t: the quotient in columns
// 1..columns-1, the remainder in the last. False when p or t is not a row.
bool dividePolynomialRow(MatrixRecord& m, int p, orv::Fraction a, int t);

}  // namespace linalg
