/*
 * Runs the linked operation table's formulas over a grid of whole numbers, and records or replays
 * moves and runs as a macro. RunStep takes the current cell as the anchor, has CheckOper split
 * each template cell, reads the operands from this table and writes the result before it turns to
 * the next template cell. RunMacro replays the recorded moves and calls RunStep for the run steps.
 * Both sides share recording_ and macro_: steps are appended only while the flag is set and a
 * macro exists.
 */
#include "gridkit/core/number_table.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "gridkit/core/cp1251.h"

namespace gridkit {
namespace {

// macroSteps returns a reference to this when there is no macro, so it has to outlive the call.
const std::vector<MacroStep> kNoSteps;

// How reading one operand of a run ended.
enum class Read {
  kValue,       // the operand has a value
  kReported,    // the run stops, a message was shown
  kUnreported,  // the run stops without a message
};

}  // namespace

NumberTable::NumberTable(int32_t cols, int32_t rows) : GridTable(cols, rows) {
  // Virtual calls made while GridTable is being constructed do not reach this class's overrides,
  // so housekeep is called here, where cornerTitle and colTitle are this class's own.
  housekeep();
}

std::string NumberTable::cornerTitle() const {
  return "Данные";
}

std::string NumberTable::colTitle(int32_t col) const {
  return formatInt32(col);
}

// value is written only on success: a rejected text leaves the caller's variable as it was.
bool NumberTable::isNumber(std::string_view text, int32_t* value) {
  int32_t v = 0;
  if (!parseInt32(text, v) || v == kChisloNotANumber) return false;
  if (value) *value = v;
  return true;
}

bool NumberTable::CheckChislo(int32_t ACol, int32_t ARow) {
  const std::string_view text = cell(ACol, ARow);
  if (text.empty() || isNumber(text)) return true;
  showMessage(msg::cellMessage(ACol, ARow, msg::kTailNumber));
  writeCell(ACol, ARow, std::string());
  return false;
}

bool NumberTable::overlayCell(int32_t numCol, int32_t numRow, int32_t& opCol,
                              int32_t& opRow) const {
  if (!flagPreview_ || TableOperation == nullptr) return false;
  // The subtraction is done in 64 bits so that extreme arguments cannot overflow. With the current
  // cell at (3,2), number cell (4,5) gives i = 4 - 3 + 1 = 2 and j = 5 - 2 = 3.
  const int64_t i = static_cast<int64_t>(numCol) - col() + 1;
  const int64_t j = static_cast<int64_t>(numRow) - row();
  if (i < 1 || j < 1 || i > TableOperation->colCount() || j > TableOperation->rowCount())
    return false;
  opCol = static_cast<int32_t>(i);
  opRow = static_cast<int32_t>(j);
  return true;
}

// ---- The algorithm -------------------------------------------------------------

bool NumberTable::RunStep() {
  // The handler runs before the link and the anchor are read, so a change it makes to either takes
  // effect in this same run.
  if (On_Color_RunStep) On_Color_RunStep(*this);
  OperTable* const op = TableOperation;
  if (op == nullptr) return false;

  const int32_t anchorCol = col();
  const int32_t anchorRow = row();
  const int32_t tc = op->colCount();
  const int32_t tr = op->rowCount();

  // The template cells that hold text, in the order of the run: row by row,
  // left to right.
  std::vector<std::pair<int32_t, int32_t>> order;  // (row, col)
  op->cells().forEachIn(1, 1, tc, tr, [&](int32_t c, int32_t r, std::string_view) {
    // The row goes first in the pair so that plain pair ordering sorts by row, then by column.
    order.push_back({r, c});
  });
  std::sort(order.begin(), order.end());

  // The number cell last read through a reference: named by the division
  // message when the divisor is a constant.
  int32_t lastRefCol = 0;
  int32_t lastRefRow = 0;

  // Reads operand o: a number constant, or a reference around the anchor.
  auto readOperand = [&](const std::string& o, int32_t& value, bool& constant) {
    constant = false;
    int32_t v = 0;
    if (parseInt32(o, v) && v != kOperandNotANumber) {
      value = v;
      constant = true;
      return Read::kValue;
    }
    const std::string bytes = utf8ToCp1251(o);
    // The bytes are widened as unsigned, because letters above code 127 would turn negative where
    // char is signed.
    const int letter = bytes.size() > 0 ? static_cast<unsigned char>(bytes[0]) : 0;
    const int digit = bytes.size() > 1 ? static_cast<unsigned char>(bytes[1]) : 0;
    // With the anchor at (3,2), operand b3 has codes 98 and 51 and reads column 3 + 98 - 97 = 4,
    // row 2 + 51 - 49 = 4.
    const int64_t c = static_cast<int64_t>(anchorCol) + letter - 97;
    const int64_t r = static_cast<int64_t>(anchorRow) + digit - 49;
    if (c < 0 || r < 0) return Read::kUnreported;
    const auto cc = static_cast<int32_t>(c);
    const auto rr = static_cast<int32_t>(r);
    // A copy takes its text from this position after the lambda has returned, so it is set on each
    // reference that gets this far.
    lastRefCol = cc;
    lastRefRow = rr;
    const std::string_view text = cell(cc, rr);
    if (c > colCount() || r > rowCount() || text.empty()) {
      showMessage(
          msg::cellMessage(cc, rr, text.empty() ? msg::kTailInvalidOperation : msg::kTailOutside));
      return Read::kReported;
    }
    // CheckChislo has already shown its message and emptied the cell when it fails. When it
    // succeeds, the text is a number, so the next line is sure to set value.
    if (!CheckChislo(cc, rr)) return Read::kReported;
    isNumber(cell(cc, rr), &value);
    return Read::kValue;
  };

  // result is what the caller gets; complete tells whether the run reached its end. A stop without
  // a message leaves result true and complete false, which keeps the run out of the macro.
  bool result = true;
  bool complete = true;
  for (const auto& [j, i] : order) {
    if (op->cell(i, j).empty()) continue;
    OperSplit split;
    if (!op->CheckOper(i, j, split)) {
      showMessage(msg::cellMessage(
          i, j, split.checkFault == 1 ? msg::kTailExpression : msg::kTailArguments));
      result = false;
      break;
    }
    int32_t x = 0;
    bool leftConstant = false;
    Read read = readOperand(split.left, x, leftConstant);
    if (read != Read::kValue) {
      result = read == Read::kUnreported;
      complete = false;
      break;
    }
    const int32_t targetCol = anchorCol + i - 1;  // both within 1 .. kMaxCount
    const int32_t targetRow = anchorRow + j - 1;
    if (split.op == kOpCopy) {
      // A copy carries the source text as it is spelled, not the parsed number. It must finish
      // here, since its right operand is empty and cannot be read below.
      writeCell(targetCol, targetRow,
                leftConstant ? split.left : std::string(cell(lastRefCol, lastRefRow)));
      continue;
    }
    int32_t y = 0;
    bool rightConstant = false;
    read = readOperand(split.right, y, rightConstant);
    if (read != Read::kValue) {
      result = read == Read::kUnreported;
      complete = false;
      break;
    }
    // This has to precede the switch, because / and % by zero are undefined in C++.
    if ((split.op == kOpDiv || split.op == kOpMod) && y == 0) {
      showMessage(msg::cellMessage(lastRefCol, lastRefRow, msg::kTailDivisionByZero));
      result = false;
      break;
    }
    int32_t value = 0;
    switch (split.op) {
      case kOpMinus:
        value = wrapSub(x, y);
        break;
      case kOpPlus:
        value = wrapAdd(x, y);
        break;
      case kOpTimes:
        value = wrapMul(x, y);
        break;
      case kOpPower:
        value = wrapPower(x, y);
        break;
      case kOpDiv:
        if (x == std::numeric_limits<int32_t>::min() && y == -1) {
          complete = false;  // the quotient does not fit in 32 bits
        } else {
          value = x / y;
        }
        break;
      case kOpMod:
        // Any remainder by -1 is 0; computing it for the lowest 32-bit value would be undefined.
        value = (y == -1) ? 0 : x % y;
        break;
      default:
        break;
    }
    // The break inside the switch leaves only the switch, so the loop is ended here, before the
    // target cell is overwritten.
    if (!complete) break;
    writeCell(targetCol, targetRow, formatInt32(value));
  }
  // The step is appended before housekeep, which may reset the macro.
  if (result && complete && recording_ && macro_) macro_->push_back(MacroStep{MacroStep::kRun});
  housekeep();
  return result;
}

// ---- Macros --------------------------------------------------------------------

void NumberTable::currentMoved(int32_t dCol, int32_t dRow) {
  if (recording_ && macro_) macro_->push_back(MacroStep{MacroStep::kMove, dCol, dRow});
}

void NumberTable::freshTableHook() {
  recording_ = false;
  macro_.reset();
}

void NumberTable::StartMacro() {
  if (recording_) DestroyFlagMacro();
  // The new macro exists at once, though empty; replaying it without any steps returns true.
  macro_.emplace();
  recording_ = true;
}

void NumberTable::DestroyFlagMacro() {
  recording_ = false;
  macro_.reset();
}

const std::vector<MacroStep>& NumberTable::macroSteps() const {
  return macro_ ? *macro_ : kNoSteps;
}

bool NumberTable::RunMacro() {
  // Recording must be off before the replay, or each RunStep would append itself to the macro
  // being replayed.
  recording_ = false;
  if (!macro_) return false;
  // A copy: a run may reset the table's macro state (see housekeep).
  const std::vector<MacroStep> steps = *macro_;
  for (const MacroStep& step : steps) {
    if (step.kind == MacroStep::kRun) {
      if (!RunStep()) return false;
      continue;
    }
    // From column 3 a step of -5 gives -2, which is raised to 1.
    const int64_t newCol = std::max<int64_t>(1, static_cast<int64_t>(col()) + step.dCol);
    const int64_t newRow = std::max<int64_t>(1, static_cast<int64_t>(row()) + step.dRow);
    // The table grows at most to kMaxCount columns and rows.
    if ((newCol >= colCount() && newCol + 1 > kMaxCount) ||
        (newRow >= rowCount() && newRow + 1 > kMaxCount))
      return false;
    // With 12 columns, a move to column 12 makes 13, while a move to column 11 leaves 12.
    const int32_t cols = newCol >= colCount() ? static_cast<int32_t>(newCol + 1) : colCount();
    const int32_t rows = newRow >= rowCount() ? static_cast<int32_t>(newRow + 1) : rowCount();
    setSize(cols, rows);
    setCurrentCell(static_cast<int32_t>(newCol), static_cast<int32_t>(newRow));
  }
  return true;
}

}  // namespace gridkit
