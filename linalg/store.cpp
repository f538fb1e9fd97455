/*
 * Creates matrix records, links them into lists and keeps the two marks. The workbench state owns
 * the records made here, while links and marks are plain pointers to them. The record budget is
 * asked before a record is made, so a null result means there was no room and no list has changed.
 */
#include "linalg/store.h"

#include <memory>

#include "linalg/workbench_state.h"
#include "platform/records.h"

namespace linalg {

namespace {

// The links copied from init are cleared, since they would lead into the source's list. The
// returned pointer stays valid as more records are added, because each record has its own heap
// allocation.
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

// Without a current record the copy is made but stays unlinked.
MatrixRecord* insertCopyAfter(MatrixRecord* current, const MatrixRecord& source) {
  MatrixRecord* copy = newRecord(source);
  if (copy == nullptr) return nullptr;
  if (current != nullptr) {
    copy->next = current->next;
    copy->prev = current;
    if (current->next != nullptr) current->next->prev = copy;
    current->next = copy;
  }
  return copy;
}

// Unmarks a marked matrix, otherwise fills the first free mark; when two other matrices hold the
// marks, nothing changes.
void toggleMark() {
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

}  // namespace linalg
