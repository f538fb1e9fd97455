// The content of a document for people (a worked solution, a student's
// answer, a class's task sheets), one model that every writer reads: the
// HTML writer and the LaTeX writer each turn the same Document into their
// format, and nothing else decides what a document says.
//
// Conventions: every text is UTF-8, as a reader sees it (no markup: the
// writers escape it). Rows and columns are counted from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/fraction.h"

namespace tools::documents {

// An exact number of a cell in lowest terms, the denominator positive (a
// record's fraction widened to 64 bits, so that no form of it overflows);
// orv::lowestTerms makes one.
using Rational = orv::WideFraction;

// A matrix of exact fractions as a step shows it.
struct MatrixView {
  int rows = 0;
  int columns = 0;
  std::vector<Rational> cells;  // row after row
  std::vector<int> markedRows;  // the rows at work, in order
  std::vector<int> markedColumns;
  // A vertical bar before this column (the right-hand side of a system), or 0.
  int barBefore = 0;
  // The unknown of each coefficient column (a system's column exchanges
  // carry them along), empty when the matrix is no system.
  std::vector<int> unknowns;
  // The factor of the matrix ("Mn"), when it is not 1.
  std::optional<Rational> factor;

  Rational at(int r, int c) const {
    return cells[static_cast<std::size_t>((r - 1) * columns + (c - 1))];
  }
  bool rowMarked(int r) const;
  bool columnMarked(int c) const;
  friend bool operator==(const MatrixView&, const MatrixView&) = default;
};

// The line under a matrix: the unknowns of a system's columns and the rows
// and columns at work ("Отмечены строки 1 и 3."); empty when there is none.
std::string captionOf(const MatrixView& m);

struct Block {
  enum class Kind {
    Paragraph,     // text
    Comment,       // the expert's words as they stand on the screen
    Matrices,      // one or more matrices side by side, with an optional caption
    Preformatted,  // lines kept as they are (a theory page of the screen)
    Warning,       // a stop, a refusal, a verdict that is not success
    Success,       // a verdict of success
    Fields,        // label-value lines (name, date)
    WritingRoom,   // ruled room to write by hand, `size` lines tall
  };
  Kind kind = Kind::Paragraph;
  std::string text;                // Paragraph, Comment, Warning, Success; the caption of Matrices
  std::vector<std::string> lines;  // Preformatted; Fields as label, value, label, value ...
  std::vector<MatrixView> matrices;
  int size = 0;
};

// The line under a block of matrices: its own caption, then what
// captionOf says of each matrix.
std::string captionOf(const Block& matrices);

// A part of a document that is never split over two pages (a step with its
// matrix), unless `mayBreak` says it is long enough to need it.
struct Section {
  std::string heading;
  std::vector<Block> blocks;
  bool pageBreakBefore = false;
  bool mayBreak = false;
};

struct Document {
  std::string title;
  std::string subtitle;
  std::vector<Section> sections;
};

// Convenience builders.
inline Block paragraph(std::string text, Block::Kind kind = Block::Kind::Paragraph) {
  Block b;
  b.kind = kind;
  b.text = std::move(text);
  return b;
}
inline Block matrices(std::vector<MatrixView> views, std::string caption = {}) {
  Block b;
  b.kind = Block::Kind::Matrices;
  b.matrices = std::move(views);
  b.text = std::move(caption);
  return b;
}

}  // namespace tools::documents
