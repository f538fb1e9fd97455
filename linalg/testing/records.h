// Matrix records for tests, built and read back without a workbench or a
// console: fit for the tests of every wing, the pure ones included.
//
//   matrixOf({{F(1), F(1, 2)}, {F(0), F(3)}})   cells as fractions
//   matrix("ранг = 2", "1 2; 0 -2")             cells written as text
//   taskRecord("Задача", 2, 2, {{1, 1, 3, 4}})  a size and a few cells
//
//   randomMatrices(10000, 6)                    seeded random tasks
//
// and back: cellValues(m) gives the cells as fractions, cellsText(m) as the
// text that matrix() reads, textOf(m) the text line in UTF-8, imageOf(m) the
// 453 bytes of the file image.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/cp866.h"
#include "common/fraction.h"
#include "linalg/matrix/matrix_record.h"
#include "linalg/matrix/row_ops.h"

namespace linalg::testing {

// A fraction for tables of cells: F(3) is 3/1, F(1, 2) one half.
inline orv::Fraction F(int32_t n, int32_t d = 1) {
  return {n, d};
}

using Cells = std::vector<std::vector<orv::Fraction>>;

// A matrix of the given cells (rows of equal length) and text line; the rest
// as in a blank record of fill 0, so cells outside the matrix are 0/1.
inline MatrixRecord matrixOf(const Cells& rows, std::string_view cp866Text = {}) {
  MatrixRecord m = blankRecord(0);
  m.setText(cp866Text);
  m.rows = static_cast<int16_t>(rows.size());
  m.columns = static_cast<int16_t>(rows.empty() ? 1 : rows[0].size());
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      setCell(m, static_cast<int>(r) + 1, static_cast<int>(c) + 1, rows[r][c]);
  return m;
}

// The cells of rows 1..rows, columns 1..columns, as fractions.
inline Cells cellValues(const MatrixRecord& m) {
  Cells out(static_cast<size_t>(m.rows));
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c)
      out[static_cast<size_t>(r - 1)].push_back(cellValue(m, r, c));
  return out;
}

// A record with the text line `textUtf8` and the cells written as
// "1 -1/2; 0 3": rows separated by ";", cells by blanks, each read as the
// workbench reads a typed value. Other cells are 0.
inline MatrixRecord matrix(std::string_view textUtf8, std::string_view cells) {
  MatrixRecord m = blankRecord(0);
  m.setText(orv::toCp866(textUtf8));
  std::vector<std::vector<std::string>> rows(1);
  std::string cell;
  auto endCell = [&] {
    if (!cell.empty()) rows.back().push_back(cell);
    cell.clear();
  };
  for (char c : cells) {
    if (c == ';') {
      endCell();
      rows.emplace_back();
    } else if (c == ' ') {
      endCell();
    } else {
      cell += c;
    }
  }
  endCell();
  m.rows = static_cast<int16_t>(rows.size());
  m.columns = static_cast<int16_t>(rows[0].size());
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const orv::Fraction f = orv::parseLenient(rows[r][c]);
      m.num(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = f.num;
      m.den(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = f.den;
    }
  }
  return m;
}

// The cells of rows 1..rows, columns 1..columns as "a b; c d" text, each as
// the workbench shows it.
inline std::string cellsText(const MatrixRecord& m) {
  std::string out;
  for (int r = 1; r <= m.rows; ++r) {
    if (r > 1) out += "; ";
    for (int c = 1; c <= m.columns; ++c) {
      if (c > 1) out += ' ';
      out += orv::formatFraction(m.num(r, c), m.den(r, c));
    }
  }
  return out;
}

// The same record with its first unknownLabels set.
inline MatrixRecord withLabels(MatrixRecord m, std::initializer_list<int16_t> labels) {
  size_t k = 0;
  for (int16_t l : labels)
    m.unknownLabels[k++] = l;
  return m;
}

// One cell of a task record: row, column, numerator, denominator.
struct CellValue {
  int r, c;
  int32_t num, den;
};

// A record of the given size with its text line (UTF-8) and cells (others 0),
// the numerator and denominator bytes as given.
inline MatrixRecord taskRecord(std::string_view textUtf8, int rows, int columns,
                               std::initializer_list<CellValue> cells = {}) {
  MatrixRecord m = blankRecord(0);
  m.setText(orv::toCp866(textUtf8));
  m.rows = static_cast<int16_t>(rows);
  m.columns = static_cast<int16_t>(columns);
  for (const CellValue& v : cells) {
    m.num(v.r, v.c) = v.num;
    m.den(v.r, v.c) = v.den;
  }
  return m;
}

// The 453-byte file image of a record, as a string of bytes.
inline std::string imageOf(const MatrixRecord& m) {
  const auto image = toImage(m);
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// The image of a record as linalg saves it in an answer file: with the
// expert mark of `expertRuns` in its link fields.
inline std::string answerImageOf(const MatrixRecord& m, uint32_t expertRuns = 0) {
  auto image = toImage(m);
  putExpertMark(image, expertRuns);
  return std::string(reinterpret_cast<const char*>(image.data()), image.size());
}

// `count` square matrices of `size` with whole entries -9..9, the same on
// every run (one fixed seed, drawn row by row); only the cells on and above
// the diagonal are drawn when `upperTriangular`, the others stay 0.
inline std::vector<MatrixRecord> randomMatrices(int count, int size, bool upperTriangular = false) {
  std::mt19937 gen(20261220);
  std::uniform_int_distribution<int32_t> entry(-9, 9);
  std::vector<MatrixRecord> out;
  for (int k = 0; k < count; ++k) {
    MatrixRecord m = blankRecord(0);
    m.rows = m.columns = static_cast<int16_t>(size);
    for (int r = 1; r <= size; ++r)
      for (int c = upperTriangular ? r : 1; c <= size; ++c)
        m.num(r, c) = entry(gen);
    out.push_back(m);
  }
  return out;
}

// The text line of a record in UTF-8.
inline std::string textOf(const MatrixRecord& m) {
  return orv::fromCp866(m.text());
}

}  // namespace linalg::testing
