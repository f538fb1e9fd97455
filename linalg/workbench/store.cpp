/*
 * Creates the workbench's matrix records and links them into the draft and fair-copy lists.
 * Records enter through adopt, which makes wb().records their owner; lists, marks and scratch
 * members hold plain pointers. Ordinary creation asks the record budget first, while start-up goes
 * on without it. buildScratchMatrices must run before placeTask, which writes through the first
 * pointers set there.
 */
#include "linalg/workbench/store.h"

#include <memory>
#include <utility>

#include "common/fraction.h"
#include "linalg/matrix/row_ops.h"
#include "linalg/workbench/state.h"
#include "platform/records.h"

namespace linalg {

namespace {

// The plain pointer is taken before the move empties `record`, and stays valid as the container
// grows, since the record itself does not move.
MatrixRecord* adopt(const MatrixRecord& init) {
  auto record = std::make_unique<MatrixRecord>(init);
  record->next = record->prev = nullptr;
  MatrixRecord* p = record.get();
  wb().records.push_back(std::move(record));
  return p;
}

}  // namespace

MatrixRecord* newRecord() {
  return newRecord(blankRecord(0));
}

MatrixRecord* newRecord(const MatrixRecord& init) {
  if (!orv::RecordBudget::instance().take()) return nullptr;
  return adopt(init);
}

MatrixRecord* insertCopyAfter(MatrixRecord* current, const MatrixRecord& source) {
  MatrixRecord* copy = newRecord(source);
  if (copy == nullptr) return nullptr;
  if (current != nullptr) {
    // The old successor is read before current->next changes: A, C with current A becomes A, copy,
    // C. A null `current` leaves the copy unlinked.
    copy->next = current->next;
    copy->prev = current;
    if (current->next != nullptr) current->next->prev = copy;
    current->next = copy;
  }
  return copy;
}

// Unmarking the first leaves the second in its slot: mark A, mark B, unmark A, mark C gives C
// first, B second. With both slots taken, a third matrix changes nothing.
void toggleMatrixMark() {
  WorkbenchState& s = wb();
  MatrixRecord* m = s.draftCurrent;
  if (m == nullptr) return;
  if (s.markedFirst == m) {
    s.markedFirst = nullptr;
  } else if (s.markedSecond == m) {
    s.markedSecond = nullptr;
  } else if (s.markedFirst == nullptr) {
    s.markedFirst = m;
  } else if (s.markedSecond == nullptr) {
    s.markedSecond = m;
  }
}

void exchangeMarks() {
  WorkbenchState& s = wb();
  if (s.markedFirst != nullptr && s.markedSecond != nullptr)
    std::swap(s.markedFirst, s.markedSecond);
}

bool isMarked(const MatrixRecord* m) {
  return m != nullptr && (wb().markedFirst == m || wb().markedSecond == m);
}

int positionOf(const MatrixRecord* first, const MatrixRecord* m) {
  if (m == nullptr) return 0;
  int n = 1;
  for (const MatrixRecord* p = first; p != nullptr; p = p->next, ++n)
    if (p == m) return n;
  return 0;
}

int listLength(const MatrixRecord* first) {
  int n = 0;
  for (const MatrixRecord* p = first; p != nullptr; p = p->next)
    ++n;
  return n;
}

long roomLeft() {
  return orv::RecordBudget::instance().left();
}

namespace {

// The records of start-up: taken from the budget while it lasts, made in any
// case, so that the workbench always has its lists and scratch matrices.
MatrixRecord* startupRecord(const MatrixRecord& init) {
  if (MatrixRecord* m = newRecord(init)) return m;
  return adopt(init);
}

}  // namespace

void buildScratchMatrices() {
  WorkbenchState& s = wb();
  s.draftFirst = startupRecord(blankRecord(0));
  s.fairFirst = startupRecord(blankRecord(0));
  s.vandermondeMatrix = startupRecord(blankRecord(1));
  s.identityMatrix = startupRecord(blankRecord(0));
  s.workMatrix = startupRecord(blankRecord(1));
  s.scratchMatrix = startupRecord(blankRecord(0));
  s.zeroMatrix = startupRecord(blankRecord(0));
  s.draftCurrent = s.draftTop = s.draftFirst;
  s.fairCurrent = s.fairTop = s.fairFirst;

  MatrixRecord& id = *s.identityMatrix;
  for (int i = 1; i <= kMaxSize; ++i)
    id.num(i, i) = 1;
  *s.workMatrix = id;

  // Row r: the powers 0..5 of the nodes 2, 1, 1/2, -1/2, -1, -2.
  const orv::Fraction nodes[kMaxSize] = {{2, 1}, {1, 1}, {1, 2}, {-1, 2}, {-1, 1}, {-2, 1}};
  MatrixRecord& v = *s.vandermondeMatrix;
  for (int r = 1; r <= kMaxSize; ++r) {
    orv::Fraction power{1, 1};
    for (int c = 1; c <= kMaxSize; ++c) {
      // Stored before multiplying, so column 1 is 1; row 3 (node 1/2) begins 1, 1/2, 1/4.
      v.num(r, c) = power.num;
      v.den(r, c) = power.den;
      power = orv::multiply(power, nodes[r - 1]);
    }
  }
  for (int k = 1; k <= kMaxSize; ++k) {
    MatrixRecord blank = blankRecord(0);
    blank.rows = blank.columns = static_cast<int16_t>(k);
    s.vandermondeInverse[static_cast<size_t>(k - 1)] = startupRecord(blank);
  }
  // Runs downward because `v` loses its last row and column after each pass, so pass k inverts the
  // leading block of the first k nodes. For k = 2 its rows are 1 2 and 1 1. Distinct nodes keep
  // each block invertible.
  for (int k = kMaxSize; k >= 1; --k) {
    invertByGaussJordan(v, *s.vandermondeInverse[static_cast<size_t>(k - 1)], *s.workMatrix,
                        *s.identityMatrix);
    --v.rows;
    --v.columns;
  }
}

void placeTask(const MatrixRecord& task) {
  WorkbenchState& s = wb();
  *s.fairFirst = task;
  *s.draftFirst = task;
  // The assignments above copied the task's links too; cleared, each record stands alone in its
  // list.
  s.fairFirst->next = s.fairFirst->prev = nullptr;
  s.draftFirst->next = s.draftFirst->prev = nullptr;
  s.fairCurrent = s.fairTop = s.fairFirst;
  s.draftCurrent = s.draftTop = s.draftFirst;
  s.markedFirst = s.markedSecond = nullptr;
}

}  // namespace linalg
