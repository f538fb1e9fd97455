// The table of generated kinds and where each expert leaves its result.
#include "tools/generate/task_kinds.h"

#include "common/cp866.h"
#include "linalg/matrix/polynomial.h"
#include "linalg/workbench/state.h"

namespace tools::generate {

using linalg::MatrixRecord;
using linalg::wb;
using namespace orv::literals;

namespace {

// A null result is how a kind accepts a shape, so kinds with no limit of their own still need a
// function here. That a determinant or an inverse takes only a square matrix is said by their
// SizeMeaning.
const char* anyShape(Shape) {
  return nullptr;
}

const char* uniqueSystemShape(Shape s) {
  // This test has to come first: with one column the next one would compare rows with 0 and let
  // the shape through.
  if (s.columns < 2) return "a system needs a column of unknowns and the right-hand side";
  // One column is the right-hand side, so 2x4 has three unknowns for two equations and is refused,
  // while 4x5 passes. Surplus equations are allowed.
  if (s.rows < s.columns - 1) return "a unique solution needs as many equations as unknowns";
  return nullptr;
}

const char* freeSystemShape(Shape s) {
  // Three columns are two unknowns and the right-hand side. The number of equations is not limited
  // here.
  return s.columns < 3 ? "free unknowns need two unknowns at least" : nullptr;
}

const char* inconsistentSystemShape(Shape s) {
  if (s.columns < 2) return "a system needs a column of unknowns and the right-hand side";
  return s.rows < 2 ? "an inconsistent system needs two equations at least" : nullptr;
}

const char* orthogonalShape(Shape s) {
  // The vectors are the rows: 3x4 passes, 4x3 is refused, and a square shape is still allowed.
  return s.rows > s.columns ? "more vectors than components cannot be independent" : nullptr;
}

// The polynomial expert builds the characteristic polynomial up to 5x5 only.
const char* spectralShape(Shape s) {
  // Testing the rows is enough, since the kinds that use this are all square.
  return s.rows > 5 ? "the characteristic polynomial is built up to 5x5" : nullptr;
}

const char* severalBlocksShape(Shape s) {
  // At 2x2, two blocks of one eigenvalue have size 1 each, which makes the matrix a multiple of E.
  // Together with spectralShape this leaves sizes 3 to 5.
  if (s.rows < 3)
    return "two blocks of one eigenvalue in a matrix that is no multiple of E need 3x3";
  return spectralShape(s);
}

// The expert worked on the task in place (the first draft matrix).
std::vector<MatrixRecord> firstDraft(const MatrixRecord&) {
  return {*wb().draftFirst};
}

// The expert built its result in a new matrix after the task.
std::vector<MatrixRecord> secondDraft(const MatrixRecord&) {
  // With no matrix after the task there is no result, and the empty list says so.
  if (wb().draftFirst->next == nullptr) return {};
  return {*wb().draftFirst->next};
}

// Takes the draft the run ended on, however many drafts come before it.
std::vector<MatrixRecord> currentDraft(const MatrixRecord&) {
  return {*wb().draftCurrent};
}

// The solution table with its rows in the order of the unknowns, so that its
// labels are 1, 2, ... and the readable key needs none.
std::vector<MatrixRecord> systemAnswer(const MatrixRecord&) {
  MatrixRecord table = *wb().draftFirst;
  // Starting from a copy keeps the statement and sizes; reading from `table` while writing to
  // `sorted` keeps a row from being overwritten before it has moved.
  MatrixRecord sorted = table;
  for (int r = 1; r <= table.rows; ++r) {
    const int unknown = table.unknownLabels[static_cast<std::size_t>(r - 1)];
    // A label that is no row number cannot be sorted by, so the table goes back as it was, with
    // its own labels.
    if (unknown < 1 || unknown > table.rows) return {table};
    // With labels 3, 1, 2 the first row moves to row 3, the second to row 1 and the third to row
    // 2.
    for (int c = 1; c <= table.columns; ++c) {
      sorted.num(unknown, c) = table.num(r, c);
      sorted.den(unknown, c) = table.den(r, c);
    }
  }
  // All the labels are renumbered, also those past the last row.
  for (int r = 1; r <= linalg::kMaxSize; ++r)
    sorted.unknownLabels[static_cast<std::size_t>(r - 1)] = static_cast<std::int16_t>(r);
  return {sorted};
}

// The checks that take the eigenvalues from the student's polynomial want
// it in the fair copy: the expert's polynomial line, then its result.
std::vector<MatrixRecord> polynomialThenCurrent(const MatrixRecord&) {
  for (const MatrixRecord* m = wb().draftFirst; m != nullptr; m = m->next)
    if (linalg::isPolynomialLine(m->text())) return {*m, *wb().draftCurrent};
  return {};
}

// One statement serves the three system kinds, so they all name the same check.
constexpr std::string_view kSystemStatement = "Решите систему линейных уравнений."_cp;
constexpr std::string_view kJordanStatement = "Постройте жорданову форму матрицы."_cp;

// Rows are filled by position, so they must follow the field order of TaskKind. Their order is
// also the order of the names in the message about an unknown kind.
constexpr TaskKind kKinds[] = {
    {"rank",
     "Найдите ранг матрицы."_cp,
     SizeMeaning::Any,
     {4, 5},
     anyShape,
     buildRank,
     linalg::rankExpert,
     firstDraft},
    {"determinant",
     "Вычислите определитель матрицы."_cp,
     SizeMeaning::Square,
     {4, 4},
     anyShape,
     buildDeterminant,
     linalg::determinantExpert,
     firstDraft},
    {"inverse",
     "Найдите обратную матрицу."_cp,
     SizeMeaning::Square,
     {4, 4},
     anyShape,
     buildInverse,
     linalg::inverseExpert,
     secondDraft},
    {"system",
     kSystemStatement,
     SizeMeaning::System,
     {4, 5},
     uniqueSystemShape,
     buildUniqueSystem,
     linalg::systemExpert,
     systemAnswer},
    {"system-free",
     kSystemStatement,
     SizeMeaning::System,
     {4, 5},
     freeSystemShape,
     buildFreeSystem,
     linalg::systemExpert,
     systemAnswer},
    {"system-inconsistent",
     kSystemStatement,
     SizeMeaning::System,
     {4, 5},
     inconsistentSystemShape,
     buildInconsistentSystem,
     linalg::systemExpert,
     firstDraft},
    {"orthogonal",
     "Проведите ортогонализацию системы векторов-строк."_cp,
     SizeMeaning::Any,
     {3, 4},
     orthogonalShape,
     buildOrthogonalization,
     linalg::orthogonalExpert,
     secondDraft},
    {"charpoly",
     "Постройте характеристический многочлен матрицы."_cp,
     SizeMeaning::Square,
     {4, 4},
     spectralShape,
     buildCharpoly,
     linalg::charpolyExpert,
     currentDraft},
    {"jordan",
     kJordanStatement,
     SizeMeaning::Square,
     {4, 4},
     spectralShape,
     buildJordanSingleBlocks,
     linalg::jordanExpert,
     polynomialThenCurrent},
    {"jordan-blocks",
     kJordanStatement,
     SizeMeaning::Square,
     {4, 4},
     severalBlocksShape,
     buildJordanSeveralBlocks,
     linalg::jordanExpert,
     polynomialThenCurrent},
    {"eigenvectors",
     "Найдите собственные значения и собственные векторы матрицы."_cp,
     SizeMeaning::Square,
     {3, 3},
     spectralShape,
     buildEigenvectors,
     linalg::eigenvectorExpert,
     polynomialThenCurrent},
};

}  // namespace

std::span<const TaskKind> taskKinds() {
  return kKinds;
}

// The name must match exactly. The pointer leads into the constant table, so it stays valid and is
// not to be freed.
const TaskKind* findTaskKind(std::string_view name) {
  for (const TaskKind& k : kKinds)
    if (k.name == name) return &k;
  return nullptr;
}

std::string taskKindNames() {
  std::string names;
  for (const TaskKind& k : kKinds)
    names += (names.empty() ? "" : ", ") + std::string(k.name);
  return names;
}

MatrixRecord taskRecord(const TaskKind& kind, const IntMatrix& cells) {
  MatrixRecord m = linalg::blankRecord(0);
  m.setText(kind.statement);
  m.rows = static_cast<std::int16_t>(cells.rows);
  m.columns = static_cast<std::int16_t>(cells.columns);
  // Records count from 1 and IntMatrix from 0. The narrowing to 32 bits loses nothing for a
  // builder's matrix, whose entries stay within kLargestLimit.
  for (int r = 1; r <= cells.rows; ++r)
    for (int c = 1; c <= cells.columns; ++c)
      m.num(r, c) = static_cast<std::int32_t>(cells.cells[r - 1][c - 1]);
  return m;
}

}  // namespace tools::generate
