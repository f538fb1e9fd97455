// The verdict cases of every answer check: a task and an answer built to
// reach each of the check's codes. The checks' own tests run each verdict
// function on them; the main loop's tests run the same cases through the
// keyword dispatch on screen.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "linalg/checks/verdict.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/testing/records.h"

namespace linalg::testing {

// One row of a check's table. The answer is judged with no other record between it and the task,
// and code is the exact value the verdict function must return, 0 for a right answer.
struct VerdictCase {
  const char* what;
  MatrixRecord task;
  MatrixRecord answer;
  int code;
};

// The check tests the rank of the answer matrix, then the word, the equals sign and the number,
// and returns the code of the first failure. Each faulty case therefore passes the tests before
// its own: "ранг 2 =" has the word and the sign, but no digit after the sign, so it gets 4.
inline std::vector<VerdictCase> rankCases() {
  // Row 2 is twice row 1 and row 3 is independent of it, so the rank is 2.
  const MatrixRecord task = matrix("Найти ранг матрицы", "1 2 3; 2 4 6; 1 0 1");
  // Row 3 of the task less row 1 is (0 -2 -2). Only the rank of this matrix is compared, so the
  // zero row can be left out.
  const char* rank2 = "1 2 3; 0 -2 -2";
  return {
      {"right", task, matrix("ранг = 2", rank2), 0},
      {"capital and равен", task, matrix("Ранг равен 2", rank2), 0},
      {"равна", task, matrix("ранг матрицы равна 2", rank2), 0},
      {"other rank", task, matrix("ранг = 3", "1 0 0; 0 1 0; 0 0 1"), 1},
      {"no word", task, matrix("rank = 2", rank2), 2},
      {"no equals", task, matrix("ранг 2", rank2), 3},
      {"wrong number", task, matrix("ранг = 3", rank2), 4},
      // The number after the "=" and only it.
      {"a digit in a name", task, matrix("Ранг матрицы A1 = 2", rank2), 0},
      {"digits in the words after it", task, matrix("Ранг=2, т.к. 2 строки ненулевые", rank2), 0},
      {"a digit in a name, wrong number", task, matrix("Ранг матрицы A1 = 3", rank2), 4},
      {"the number before the =", task, matrix("ранг 2 =", rank2), 4},
      {"no digits", task, matrix("ранг = два", rank2), 4},
      {"too many digits", task, matrix("ранг = 22222222222", rank2), 4},
      // Nothing copied: the task judges its own text line.
      {"task as answer", task, task, 3},
      {"rank 0", matrix("ранг", "0 0; 0 0"), matrix("ранг = 0", "0 0; 0 0"), 0},
  };
}

// The codes follow the order of the tests: 1 for a matrix of another rank or number of columns, 2
// for no word, 3 for no equals sign, 4 for a number that cannot be read, 5 for a wrong value. The
// number of rows may differ: for the singular task the single row "1 2" has the same rank and
// columns as "1 2; 2 4" and passes.
inline std::vector<VerdictCase> determinantCases() {
  const MatrixRecord task = matrix("Найти определитель", "2 1; 1 1/4");  // -1/2
  // The task after row 2 less half of row 1: 1/4 - 1/2 = -1/4, and 2 * (-1/4) is again -1/2.
  const char* same = "2 1; 0 -1/4";
  return {
      {"right", task, matrix("Определитель=-1/2", same), 0},
      {"Def", task, matrix("Def = -1/2", same), 0},
      {"unreduced fraction", task, matrix("определитель равен -2/4", same), 0},
      {"task as answer", matrix("определитель = -1/2", "2 1; 1 1/4"),
       matrix("определитель = -1/2", "2 1; 1 1/4"), 0},
      {"singular", matrix("опре", "1 2; 2 4"), matrix("def = 0", "1 2"), 0},
      {"other rank", task, matrix("определитель = -1/2", "1 1; 2 2"), 1},
      {"other columns", task, matrix("определитель = -1/2", "1 0 0; 0 1 0"), 1},
      {"rank 0 against rank 1", matrix("опре", "0 0; 0 0"), matrix("def = 0", "1 1"), 1},
      {"no word", task, matrix("det = -1/2", same), 2},
      {"no equals", task, matrix("определитель -1/2", same), 3},
      {"two slashes", task, matrix("определитель = -1/2/3", same), 4},
      {"no number", task, matrix("определитель = ?", same), 4},
      {"wrong value", task, matrix("определитель = 1/2", same), 5},
      // Only "-", "/" and digits count: this reads as 3.
      {"words", matrix("опре", "3"), matrix("Определитель равен минус 3", "3"), 0},
      {"words, wrong", task, matrix("Определитель равен минус 3", same), 5},
      // The determinant expert's own line: the value after the last "=".
      {"expert's line", matrix("опре", "2 1 0; 1 3 1; 0 1 2"),
       matrix("Определитель=1*2*5/2*8/5=8", "2 0 0; 0 5/2 0; 0 0 8/5"), 0},
      {"expert's line, integers", matrix("опре", "2 0; 0 3"),
       matrix("Определитель=1*2*3=6", "2 0; 0 3"), 0},
      {"expert's line, exchange", matrix("опре", "0 1; 1 0"),
       matrix("Определитель=-1*1*1=-1", "1 0; 0 1"), 0},
      {"expert's line, wrong value", matrix("опре", "2 0; 0 3"),
       matrix("Определитель=1*2*3=7", "2 0; 0 3"), 5},
      {"expert's zero row", matrix("опре", "0 1; 0 2"),
       matrix("Определитель=0, т.к. встретилась нулевая строка 2.", "1 0; 0 0"), 0},
      {"value before a comma", task, matrix("определитель = -1/2, проверено 3 раза", same), 0},
      // The whole number written counts: nothing is cut after ten
      // characters, a part beyond 32 bits or a zero denominator is a
      // syntax error.
      {"digits after the tenth", matrix("опре", "2 0; 0 4"),
       matrix("def = 0000000008999", "2 0; 0 4"), 5},
      {"leading zeros", matrix("опре", "2 0; 0 4"), matrix("def = 000000000008", "2 0; 0 4"), 0},
      {"zero denominator", matrix("опре", "2 0; 0 4"), matrix("def = 8/0", "2 0; 0 4"), 4},
      {"beyond 32 bits", matrix("опре", "1234567890"), matrix("def = 12345678901", "1234567890"),
       4},
      {"ten digits", matrix("опре", "1234567890"), matrix("def = 1234567890", "1234567890"), 0},
      {"denominator beyond 32 bits", task, matrix("def = -1/22222222222", same), 4},
  };
}

// An invertible task is judged by the answer's matrix, a singular one by its text, and there is
// one code, 1, for every failure.
inline std::vector<VerdictCase> inverseCases() {
  const MatrixRecord task = matrix("Найти обратную матрицу", "2 1; 1 1");
  // The determinant is 1*4 - 2*2 = 0. The text must name the matrix, call it the inverse and deny
  // that it exists; each rejected text below lacks one of these three.
  const MatrixRecord singular = matrix("Найти обратную матрицу", "1 2; 2 4");
  return {
      {"right", task, matrix("", "1 -1; -1 2"), 0},
      {"right, 3x3", matrix("обра", "1 1 0; 0 1 1; 0 0 1"), matrix("", "1 -1 1; 0 1 -1; 0 0 1"), 0},
      {"wrong", task, matrix("", "1 1; -1 2"), 1},
      {"task as answer", task, task, 1},
      {"one row", task, matrix("", "1 -1"), 1},
      // The first column of the inverse gives the first column of the
      // identity, which is not the inverse.
      {"one column", task, matrix("", "1; -1"), 1},
      // A task whose reduced form is the identity is no inverse of it.
      {"reduced task is the identity", matrix("обра", "1 0; 2 1"),
       matrix("", "1 0 0; 0 1 0; 0 0 1"), 1},
      {"singular, no inverse", singular, matrix("обратной матрицы не существует", "1 2"), 0},
      {"singular, несуществует", singular, matrix("Обратной матрицы несуществует", "0"), 0},
      {"singular, вырождена", singular, matrix("обратная матрица вырождена", "0"), 0},
      {"singular, no матр", singular, matrix("обратной не существует", "0"), 1},
      {"singular, no обратн", singular, matrix("матрица вырождена", "0"), 1},
      {"singular, says nothing", singular, matrix("обратная матрица", "0"), 1},
      {"invertible, text", task, matrix("обратной матрицы не существует", "2 1; 1 1"), 1},
  };
}

// x1 + x2 + x3 + x4 + x5 = 1: particular solution (1 0 0 0 0), fundamental
// solution i has -1 at X1 and 1 at X(i+1). Column `broken` + 1 is spoilt.
MatrixRecord fiveUnknowns(int broken) {
  // The rows are the unknowns X1 to X5, column 1 the particular solution and columns 2 to 5 the
  // fundamental ones.
  MatrixRecord m = matrix("Неиз.  Частное  1-фунд. 2-фунд. 3-фунд. 4-фунд. ",
                          "1 -1 -1 -1 -1; 0 1 0 0 0; 0 0 1 0 0; 0 0 0 1 0; 0 0 0 0 1");
  // Clearing the -1 leaves a column with a single 1, whose sum is 1 and not 0, so it no longer
  // solves the homogeneous equation, though the columns stay independent. The verdict is broken +
  // 4, so 1 to 4 give the codes 5 to 8. Larger values would point past the table's five columns; 0
  // leaves it right.
  if (broken > 0) m.num(1, broken + 1) = 0;
  return m;
}

// With n unknowns and coefficient rank r the table needs n - r + 1 columns. The check looks at
// consistency first, then this count (2), the particular solution (3), the first wrong fundamental
// one (its number + 4) and independence (10), so a case reaches its code only if it passes all the
// earlier tests.
inline std::vector<VerdictCase> systemCases() {
  // x1 + x2 = 2 and x1 - x2 = 0 have the one solution (1, 1), so any second column in the table is
  // one too many.
  const MatrixRecord unique = matrix("Решить систему уравнений", "1 1 2; 1 -1 0");
  // One equation in three unknowns: 3 - 1 = 2 fundamental solutions, three columns in all.
  const MatrixRecord plane = matrix("Решить систему уравнений", "1 1 1 1");
  const MatrixRecord five = matrix("урав", "1 1 1 1 1 1");
  // The equation is x2 = 1 with x1 free. In the table "1 0; 0 1" labelled 2, 1 the particular
  // solution has x2 = 1 and x1 = 0, which is right; read without the labels it has x2 = 0 and
  // fails with 3.
  const MatrixRecord swapped = matrix("урав", "0 1 1");
  const MatrixRecord table = matrix("Неиз.  Частное  ", "1; 1");
  const MatrixRecord planeTable =
      matrix("Неиз.  Частное  1-фунд. 2-фунд. ", "1 -1 -1; 0 1 0; 0 0 1");
  return {
      {"unique", unique, table, 0},
      {"gcd reduction", matrix("урав", "2 4 6; 3 9 12"), table, 0},
      {"zero row", matrix("урав", "1 1 2; 0 0 0; 1 -1 0"), table, 0},
      {"plane", plane, planeTable, 0},
      {"other fundamental system", plane, matrix("Частн", "0 -1 -2; 1 1 1; 0 0 1"), 0},
      {"five unknowns", five, fiveUnknowns(0), 0},
      // The expert's table after an exchange of columns: rows X2, X1.
      {"labels", swapped, withLabels(matrix("Частн", "1 0; 0 1"), {2, 1}), 0},
      {"labels ignored would be wrong", swapped, matrix("Частн", "1 0; 0 1"), 3},
      {"all zero system", matrix("урав", "0 0 0"), matrix("Частн", "5 1 0; 7 0 1"), 0},
      {"all zero, dependent", matrix("урав", "0 0 0"), matrix("Частн", "5 1 2; 7 1 2"), 10},
      {"inconsistent", matrix("урав", "1 1 1; 1 1 2"),
       matrix("Система несовместна. Смотри строку 2.", "1 1 1; 0 0 1"), 0},
      {"inconsistent zero row", matrix("урав", "0 0 5"), matrix("несовместна", "0"), 0},
      {"inconsistent, not said", matrix("урав", "1 1 1; 1 1 2"), table, 1},
      {"consistent, said inconsistent", unique, matrix("несовместна", "0"), 3},
      {"missing fundamental", plane, matrix("Частн", "1 -1; 0 1; 0 0"), 2},
      {"extra fundamental", unique, matrix("Частн", "1 0; 1 0"), 2},
      {"wrong particular", unique, matrix("Частн", "1; 2"), 3},
      {"table of three unknowns", unique, matrix("Частн", "1; 1; 0"), 3},
      {"fundamental 1", five, fiveUnknowns(1), 5},
      {"fundamental 2", five, fiveUnknowns(2), 6},
      {"fundamental 3", five, fiveUnknowns(3), 7},
      {"fundamental 4", five, fiveUnknowns(4), 8},
      {"dependent", plane, matrix("Частн", "1 -1 -2; 0 1 2; 0 0 0"), 10},
  };
}

// A rank, length or span that differs gives 1, dependent vectors 2, vectors that are not
// orthogonal 3. Dependence is tested before the span, and orthogonality last.
inline std::vector<VerdictCase> orthogonalCases() {
  // The second vector less its projection on the first is (1,0) - 1/2 (1,1) = (1/2,-1/2), the
  // right answer below. The task given back as its own answer has the product 1*1 + 1*0 = 1, so it
  // fails with 3.
  const MatrixRecord full = matrix("Провести ортогонализацию", "1 1; 1 0");
  // Rank 2 in a space of three dimensions: an answer can have the right rank and still lie outside
  // the span, as with (0,0,1), which raises the rank to 3.
  const MatrixRecord flat = matrix("орто", "1 0 0; 2 0 0; 0 1 0");
  const MatrixRecord line = matrix("орто", "1 0; 2 0; 3 0");
  return {
      {"right", full, matrix("", "1 1; 1/2 -1/2"), 0},
      {"in a subspace", flat, matrix("", "1 0 0; 0 1 0"), 0},
      {"one vector", line, matrix("", "2 0"), 0},
      {"lower rank", full, matrix("", "1 1"), 1},
      {"outside the span", flat, matrix("", "1 0 0; 0 0 1"), 1},
      {"outside the line", line, matrix("", "0 1"), 1},
      // The reduction of these tasks exchanges columns 1 and 2.
      {"task pivots in column 2", matrix("орто", "0 1; 0 2"), matrix("", "0 1"), 0},
      {"outside, column 2 pivot", matrix("орто", "0 1; 0 2"), matrix("", "1 0"), 1},
      {"plane after an exchange", matrix("орто", "0 1 0; 0 0 1"), matrix("", "0 0 1; 0 1 0"), 0},
      {"off the plane after an exchange", matrix("орто", "0 1 0; 0 0 1"),
       matrix("", "0 1 0; 1 0 0"), 1},
      {"other length", full, matrix("", "1 0 0; 0 1 0"), 1},
      {"dependent", full, matrix("", "1 1; 1/2 -1/2; 0 0"), 2},
      {"not orthogonal", full, full, 3},
      {"third pair", matrix("орто", "1 0 0; 0 1 0; 0 0 1"), matrix("", "1 0 0; 0 1 0; 0 1 1"), 3},
  };
}

// One check: its name, its verdict function, the keyword (UTF-8) that asks
inline std::vector<VerdictCase> charpolyCases() {
  // The trace is 5 and the determinant 1*4 - 2*3 = -2, so the polynomial is x^2-5x-2.
  const MatrixRecord task = matrix("Построить характеристический многочлен", "1 2; 3 4");
  // The matrix is triangular, so its eigenvalues 2, 3 and -1 stand on the diagonal and the
  // polynomial is (2-x)(3-x)(-1-x).
  const MatrixRecord three = matrix("хара", "2 0 0; 1 3 0; 0 0 -1");  // -x^3+4x^2-x-6
  // Only the text of the answer is judged here, so one cell serves for tasks of every size.
  const char* any = "1";
  // Several wrong answers are chosen to catch a shortcut. The constant 4294967298 is 2^32 + 2,
  // which cut to 32 bits would read as the right 2. The line x+2/5 is what -5x-2 becomes when
  // divided by -5, so dividing by the leading coefficient must not hide a lost x^2. The line
  // x^3-5x^2-2x is the right polynomial times x.
  return {
      {"|A - xE|", task, matrix("F(x)=x^2-5x-2", any), 0},
      {"|xE - A|", task, matrix("F(x)=-x^2+5x+2", any), 0},
      {"other letters and blanks", task, matrix("Ответ: f(X) = X^2 - 5X^1 - 2", any), 0},
      {"terms in another order, summed", task, matrix("F(x)=-2+x^2-6x+x", any), 0},
      {"fractions", task, matrix("F(x)=2/2x^2-10/2x-1-1/1", any), 0},
      // Written with parentheses and products: what it expands to counts.
      {"factored", three, matrix("F(x)=(2-x)(3-x)(-1-x)", any), 0},
      {"factored, negated", three, matrix("F(x)=-(x-2)*(x-3)*(x+1)", any), 0},
      {"a power of a factor", matrix("хара", "1 0 0; 0 3 1; 0 0 3"),
       matrix("F(x)=(1-x)(3-x)^2", any), 0},
      {"a power of a factor, negated", matrix("хара", "1 0 0; 0 3 1; 0 0 3"),
       matrix("F(x)=-(x-1)(x-3)^2", any), 0},
      {"partly factored", matrix("хара", "0 1 0; 0 0 1; 0 -3 5"), matrix("F(x)=x^2(x-5)+3x", any),
       0},
      {"a factor over a number", task, matrix("F(x)=(2x^2-10x-4)/2", any), 0},
      {"a remark in parentheses", task, matrix("F(x)=x^2-5x-2 (ответ)", any), 0},
      {"factored, wrong", three, matrix("F(x)=(2-x)(3-x)(1-x)", any), 6},
      {"factored, unbalanced", three, matrix("F(x)=((2-x)(3-x)(-1-x)", any), 5},
      {"factored, power above 5", three, matrix("F(x)=(x-1)^6", any), 4},
      // F and -F are right; any other multiple is another polynomial.
      {"twice the polynomial", task, matrix("F(x)=2x^2-10x-4", any), 6},
      {"a multiple with other letters", task, matrix("Ответ: f(X) = 2X^2 - 10X^1 - 4", any), 6},
      {"half the polynomial", task, matrix("F(x)=1/2x^2-5/2x-1", any), 6},
      {"odd size", three, matrix("F(x)=-x^3+4x^2-x-6", any), 0},
      {"odd size monic", three, matrix("F(x)=x^3-4x^2+x+6", any), 0},
      {"1x1", matrix("хара", "5"), matrix("F(x)=-x^1+5", any), 0},
      {"no F(x)", task, matrix("x^2-5x-2", any), 3},
      {"no equals", task, matrix("F(x) x^2-5x-2", any), 3},
      {"power above 5", task, matrix("F(x)=x^7", any), 4},
      {"two carets", task, matrix("F(x)=x^2^2-5x-2", any), 5},
      {"two letters", task, matrix("F(x)=2xx", any), 5},
      {"digit after the letter", task, matrix("F(x)=x2-5x-2", any), 5},
      {"zero denominator", task, matrix("F(x)=x^2-5/0x-2", any), 5},
      {"coefficient beyond 32 bits", task, matrix("F(x)=x^2-5x-4294967298", any), 5},
      {"wrong constant", task, matrix("F(x)=x^2-5x+2", any), 6},
      {"lower degree made monic", task, matrix("F(x)=x+2/5", any), 6},
      {"higher degree", task, matrix("F(x)=x^3-5x^2-2x", any), 6},
      {"highest power summing to 0", task, matrix("F(x)=x^2-x^2-5x-2", any), 6},
      {"non-square task", matrix("хара", "1 2 3; 4 5 6"), matrix("F(x)=x^2-5x-2", any), 6},
  };
}

// The verdict of `answer` written right after the task: a fair copy of that
// one record.
inline int verdictOf(VerdictFunction verdict, const MatrixRecord& task,
                     const MatrixRecord& answer) {
  // The span covers the answer alone, without the task in front of it, and points at the caller's
  // record, which has to last only for this call.
  return verdict({task, std::span(&answer, 1)});
}

// A check: its name, its verdict function, the keyword that asks for it in
// a task statement, and its cases.
struct VerdictTable {
  const char* check;
  VerdictFunction verdict;
  // A plain literal, without the _cp conversion that the checks apply to the words they look for
  // in a record.
  std::string_view keyword;
  // A function rather than a ready vector, so the records are built when a test asks for them and
  // not during static initialization.
  std::vector<VerdictCase> (*cases)();
};

// The checks listed here can give every verdict from a task and one answer. The eigenvector and
// Jordan checks also need a polynomial line among the records, which verdictOf has no place for.
inline const VerdictTable kVerdictTables[] = {
    {"Rank", rankVerdict, "ранг", rankCases},
    {"Determinant", determinantVerdict, "опре", determinantCases},
    {"Inverse", inverseVerdict, "обра", inverseCases},
    {"System", systemVerdict, "урав", systemCases},
    {"Orthogonal", orthogonalVerdict, "орто", orthogonalCases},
    {"Charpoly", charpolyVerdict, "хара", charpolyCases},
};

}  // namespace linalg::testing
