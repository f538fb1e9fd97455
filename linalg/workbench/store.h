// The matrix store: the draft and fair-copy lists of the workbench with their
// current, top and marked members, and the scratch matrices of start-up. Records come from the
// record budget and live until the run ends; no record ever leaves a list.
#pragma once

#include "linalg/matrix/matrix_record.h"

namespace linalg {

// A new record (a blank one of fill 0 until the caller sets it) taken from
// orv::RecordBudget and owned by the workbench; nullptr when the budget is
// spent.
MatrixRecord* newRecord();
// The same, starting as a copy of `init` (links cleared).
MatrixRecord* newRecord(const MatrixRecord& init);

// Allocates a copy of all of `source` (marks, cursor, scroll and multipliers
// included) and links it directly after `current`. Returns the new record,
// which the caller makes its list's current one; nullptr (nothing changed)
// when the budget is spent; the caller gives the error beep.
MatrixRecord* insertCopyAfter(MatrixRecord* current, const MatrixRecord& source);

// Ins: toggles the mark of draftCurrent (markedFirst before markedSecond).
void toggleMatrixMark();
// Exchanges markedFirst and markedSecond when both are set.
void exchangeMarks();
bool isMarked(const MatrixRecord* m);

// Position of `m` in the list that starts at `first`, counted from 1; 0 when
// `m` is null or not in the list.
int positionOf(const MatrixRecord* first, const MatrixRecord* m);
// Number of records from `first` along next.
int listLength(const MatrixRecord* first);
// Room left for further matrices ("Ресурс").
long roomLeft();

// Start-up: the draft and fair-copy lists with one blank matrix each, the
// scratch matrices of the experts and the inverses of the interpolation
// matrix. These records are made even when the budget is spent.
void buildScratchMatrices();
// The task in both windows: fairFirst holds `task` and draftFirst a copy,
// each the only record of its list and its current and top one; nothing
// marked.
void placeTask(const MatrixRecord& task);

}  // namespace linalg
