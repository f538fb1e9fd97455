// A model of a terminal of the xterm family, for tests and benchmarks of
// the display: it takes the bytes a program sends and keeps the picture a
// user would see, cell by cell (UTF-8 glyph, colours, modes), with the
// cursor. It follows what the display's capabilities send on xterm, the
// linux console, screen/tmux and vt100: cursor moves (cup, home, hpa, cuf,
// cub, cud, cuu, cr, bs, lf, reverse index), SGR, el, ech, ed, clear, rep,
// the margin glitch of the last column, bce when asked for. Private modes
// (the cursor's shape, the alternate screen) change nothing here; other
// sequences are kept in `ignored`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/terminal_capabilities.h"

namespace orv::terminal::testing {

struct ModelCell {
  std::string glyph = "?";  // nothing drawn there yet
  Look look;
};

class TerminalModel {
 public:
  TerminalModel(int rows, int columns, bool backColorErase);

  void feed(std::string_view bytes);

  const ModelCell& at(int x, int y) const { return cells_[(y - 1) * columns_ + (x - 1)]; }
  int cursorX() const { return x_; }
  int cursorY() const { return y_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool wrapPending() const { return wrapPending_; }
  const Look& look() const { return look_; }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The sequences the model did not act on (in the order they came).
  const std::vector<std::string>& ignored() const { return ignored_; }

 private:
  ModelCell& cell(int x, int y) { return cells_[(y - 1) * columns_ + (x - 1)]; }
  void put(const std::string& glyph);
  void erase(int x, int y, int count);  // count cells from (x, y), within the line
  void control(char c);
  void csi(std::string_view params, char final);
  void sgr(std::string_view params);
  void scrollUp();

  int rows_, columns_;
  bool bce_;
  std::vector<ModelCell> cells_;
  int x_ = 1, y_ = 1;
  bool wrapPending_ = false;
  bool cursorVisible_ = true;
  Look look_;
  std::string lastGlyph_ = " ";
  std::vector<std::string> ignored_;

  // The parser: a sequence in progress, or a UTF-8 character.
  enum class State { Ground, Escape, EscapeIntermediate, Csi } state_ = State::Ground;
  std::string sequence_;
  std::string utf8_;
  int utf8Left_ = 0;
};

}  // namespace orv::terminal::testing
