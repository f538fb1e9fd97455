/*
 * Shows a table kept outside the widget as a scrolling grid and hands it the user's edits, moves
 * and selected ranges. An edit goes from the model through the grid to the table; the callbacks
 * set in attachTable turn changes there into model signals, repaints and Changed. A user's move
 * first waits as a pending cell, which a queued call or an earlier flushPendingMove passes on.
 * While syncing_ is above zero the view is following the table, so its index changes are not sent
 * back. Scrolling counts whole cells, with leftCol_ and topRow_ matched to the scroll bars.
 */
#include "StringGrid.h"

#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

// ---------------------------------------------------------------------------
// TStringGridModel

TStringGridModel::TStringGridModel(TStringGrid* grid) : QAbstractTableModel(grid), grid_(grid) {}

// A valid parent is a cell, and cells have no children. The count is the model's own copy, not the
// table's, so that it changes only between the begin and end calls of resizeTo, as Qt requires.
int TStringGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : cols_;
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return grid_->Cells(index.column(), index.row());
  // A cut text shows whole in the tooltip.
  if (role == Qt::ToolTipRole && !grid_->CellTextFits(index.column(), index.row()))
    return grid_->Cells(index.column(), index.row());
  return {};
}

bool TStringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  // No dataChanged is emitted here; it comes from cellChanged when the table reports the change.
  // The true below says that the text was handed over, not that the table took it.
  grid_->setCells(index.column(), index.row(), value.toString());
  return true;
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // Title cells take no current cell, no selection and no editor.
  if (index.column() < TStringGrid::FixedCols() || index.row() < TStringGrid::FixedRows())
    return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

// Brings the model's counts to the given size, columns first, then rows. The announced ranges
// include their last index: going from 3 to 5 columns inserts 3 to 4, and going back removes 3 to
// 4. An equal count announces nothing.
void TStringGridModel::resizeTo(int cols, int rows) {
  if (cols > cols_) {
    beginInsertColumns({}, cols_, cols - 1);
    cols_ = cols;
    endInsertColumns();
  } else if (cols < cols_) {
    beginRemoveColumns({}, cols, cols_ - 1);
    cols_ = cols;
    endRemoveColumns();
  }
  if (rows > rows_) {
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
}

void TStringGridModel::cellChanged(int col, int row) {
  // The table can hold texts outside the shown range, and such a cell has no valid index to
  // announce.
  if (col < 0 || row < 0 || col >= cols_ || row >= rows_) return;
  const QModelIndex i = index(row, col);
  emit dataChanged(i, i, {Qt::DisplayRole, Qt::EditRole});
}

void TStringGridModel::allChanged() {
  // With no columns or no rows there is no first or last cell to name in the signal.
  if (cols_ > 0 && rows_ > 0)
    emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1), {Qt::DisplayRole, Qt::EditRole});
}

// ---------------------------------------------------------------------------
// TStringGrid

TStringGrid::TStringGrid(QWidget* parent)
    : QAbstractItemView(parent), model_(new TStringGridModel(this)) {
  // This also creates the selection model that the sync and selection methods work on. No table is
  // attached yet, so the counts read as zero until attachTable runs.
  setModel(model_);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
  // Tab then moves the focus to the next widget instead of walking through the cells.
  setTabKeyNavigation(false);
  setAutoScroll(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TStringGrid::~TStringGrid() = default;

void TStringGrid::detachTable() {
  // The installed callbacks capture this grid, so they must be gone before it is destroyed.
  // Clearing table_ afterwards makes a second call do nothing and lets the guarded methods fall
  // back to zero or empty results.
  if (table_) table_->setCallbacks({});
  table_ = nullptr;
}

// Takes a non-null table that the grid uses but does not own. The callbacks are set first, then
// size and current cell are fetched once, since the table may already be filled.
void TStringGrid::attachTable(gridkit::GridTable* table) {
  table_ = table;
  gridkit::GridTable::Callbacks cb;
  cb.cellChanged = [this](int32_t c, int32_t r) {
    model_->cellChanged(c, r);
    emit Changed();
  };
  cb.cellsReset = [this] {
    model_->allChanged();
    viewport()->update();
    emit Changed();
  };
  cb.sizeChanged = [this] {
    // The model is resized before Changed goes out, so a listener finds the view already at the
    // new size.
    syncSize();
    emit Changed();
  };
  cb.currentChanged = [this] {
    syncCurrent();
    emit Changed();
  };
  table_->setCallbacks(std::move(cb));
  syncSize();
  syncCurrent();
}

int TStringGrid::ColCount() const {
  return table_ ? table_->colCount() : 0;
}
int TStringGrid::RowCount() const {
  return table_ ? table_->rowCount() : 0;
}

void TStringGrid::setColCount(int n) {
  if (!table_) return;
  // The waiting move was made on the grid at its present size, so the table gets it before the
  // size changes.
  flushPendingMove();
  table_->setColCount(n);
}

void TStringGrid::setRowCount(int n) {
  if (!table_) return;
  flushPendingMove();
  table_->setRowCount(n);
}

void TStringGrid::setDefaultColWidth(int w) {
  // The least width of 1 keeps pitchX() at 2 or more; it is a divisor in the scroll and hit-test
  // sums, and a width of -1 would make it zero.
  colWidth_ = std::max(w, 1);
  updateGeometries();
  updateEditorGeometries();
  viewport()->update();
}

void TStringGrid::setDefaultRowHeight(int h) {
  rowHeight_ = std::max(h, 1);
  updateGeometries();
  updateEditorGeometries();
  viewport()->update();
}

int TStringGrid::Col() const {
  return table_->col();
}
int TStringGrid::Row() const {
  return table_->row();
}
void TStringGrid::setCol(int c) {
  setCurrentCell(c, Row());
}
void TStringGrid::setRow(int r) {
  setCurrentCell(Col(), r);
}

void TStringGrid::setCurrentCell(int c, int r) {
  if (!table_) return;
  // An older user move still in the queue would otherwise arrive after this one and overrule it.
  flushPendingMove();
  table_->setCurrentCell(c, r);
}

QString TStringGrid::Cells(int col, int row) const {
  if (!table_) return QString();
  // The view does not own its characters, so the text is copied into a QString at once, with its
  // length passed along because a string_view need not end in a zero byte.
  const std::string_view text = table_->cell(col, row);
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void TStringGrid::setCells(int col, int row, const QString& text) {
  if (table_) table_->setCell(col, row, text.toStdString());
}

// Takes over the table's size. Removing the row or column of the current cell makes Qt choose
// another one; the raised counter keeps currentChanged from treating that as a user's move, and
// syncCurrent then sets the table's own cell again.
void TStringGrid::syncSize() {
  ++syncing_;
  model_->resizeTo(table_->colCount(), table_->rowCount());
  --syncing_;
  updateGeometries();
  syncCurrent();
  viewport()->update();
}

// Makes the view's current index follow the table's current cell.
void TStringGrid::syncCurrent() {
  if (!selectionModel()) return;
  const QModelIndex want = model_->index(table_->row(), table_->col());
  // Setting the index also reduces the selection to that cell, so it is skipped when the index is
  // already right; a selected range then survives the call.
  if (currentIndex() != want) {
    ++syncing_;
    selectionModel()->setCurrentIndex(want, QItemSelectionModel::ClearAndSelect);
    --syncing_;
  }
  scrollTo(want);
  viewport()->update();
}

void TStringGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);  // stores an open editor's text
  viewport()->update();
  // Changes caused by following the table or by a drag are not moves of the current cell by the
  // user and must not reach the table.
  if (syncing_ || dragging_ || !current.isValid() || !table_) return;
  // The user moved: the table's check may show message boxes, so the move is
  // handed over once the event that made it has ended.
  pendingCol_ = current.column();
  pendingRow_ = current.row();
  // Further moves before the queued call runs only replace the target. Going from row 2 to 3 and
  // then to 4 posts one call, and the table is asked for row 4 alone.
  if (!movePending_) {
    movePending_ = true;
    QMetaObject::invokeMethod(this, &TStringGrid::flushPendingMove, Qt::QueuedConnection);
  }
}

void TStringGrid::flushPendingMove() {
  if (!movePending_ || !table_) return;
  // Cleared before the table is called, because its check may run a message box whose event loop
  // comes back here. It also makes the queued call do nothing when the move was already flushed
  // directly.
  movePending_ = false;
  table_->setCurrentCell(pendingCol_, pendingRow_);
  // If the table stays on another cell than the one asked for, this takes the view back to it.
  syncCurrent();
}

void TStringGrid::openTableFile(const QString& FileName) {
  flushPendingMove();
  if (table_) table_->Open(QFile::encodeName(FileName).toStdString());
}

QString TStringGrid::SaveFileName(const QString& FileName) const {
  if (!table_) return FileName;
  return QFile::decodeName(table_->saveFileName(QFile::encodeName(FileName).toStdString()).c_str());
}

void TStringGrid::saveTableFile(const QString& FileName, bool replaceReadOnly) {
  flushPendingMove();
  if (table_)
    table_->Save(
        QFile::encodeName(FileName).toStdString(),
        replaceReadOnly ? orv::files::ReadOnlyTarget::Replace : orv::files::ReadOnlyTarget::Refuse);
}

void TStringGrid::selectionChanged(const QItemSelection& selected,
                                   const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  viewport()->update();
  if (!table_ || !selectionModel()) return;
  // The table takes one rectangle, so several ranges are merged into the one that encloses them:
  // columns 2 to 3 in row 4 plus column 5 in rows 2 to 6 give left 2, top 2, right 5, bottom 6.
  const QItemSelection sel = selectionModel()->selection();
  // An empty selection is not passed on; the table keeps the last rectangle it was given.
  if (sel.isEmpty()) return;
  int l = sel.first().left(), t = sel.first().top(), r = sel.first().right(),
      b = sel.first().bottom();
  for (const QItemSelectionRange& range : sel) {
    l = std::min(l, range.left());
    t = std::min(t, range.top());
    r = std::max(r, range.right());
    b = std::max(b, range.bottom());
  }
  table_->setSelection({l, t, r, b});
}

// ---------------------------------------------------------------------------
// Geometry

int TStringGrid::visibleScrollCols() const {
  // Leaves out the title column and a column that is cut at the edge. With a viewport of 400
  // pixels and a pitch of 65, 335 / 65 gives 5. The result is at least 1, so paging still moves in
  // a tiny viewport.
  const int w = viewport()->width() - FixedCols() * pitchX();
  return std::max(1, w / pitchX());
}

int TStringGrid::visibleScrollRows() const {
  const int h = viewport()->height() - FixedRows() * pitchY();
  return std::max(1, h / pitchY());
}

// Keeps the first scrollable cell within the table. With 20 columns and 5 visible, leftCol_ goes
// up to 15, which shows 15 to 19. If everything fits, the upper limit falls back to the first
// scrollable column, so the clamp never gets a limit below its lower one.
void TStringGrid::clampScroll() {
  const int maxLeft = std::max(FixedCols(), ColCount() - visibleScrollCols());
  const int maxTop = std::max(FixedRows(), RowCount() - visibleScrollRows());
  leftCol_ = std::clamp(leftCol_, FixedCols(), maxLeft);
  topRow_ = std::clamp(topRow_, FixedRows(), maxTop);
}

void TStringGrid::updateGeometries() {
  clampScroll();
  const int maxLeft = std::max(FixedCols(), ColCount() - visibleScrollCols());
  const int maxTop = std::max(FixedRows(), RowCount() - visibleScrollRows());
  // The scroll bars count cells, not pixels. Their signals stay connected so
  // that the scroll area shows and hides them as the ranges change.
  const int left = leftCol_, top = topRow_;
  QScrollBar* h = horizontalScrollBar();
  QScrollBar* v = verticalScrollBar();
  // Changing a range or value can call scrollContentsBy at once, which rewrites both leftCol_ and
  // topRow_ from bars that are only half set up. The copies taken above hold the wanted position
  // until both values are set.
  h->setRange(0, maxLeft - FixedCols());
  h->setPageStep(visibleScrollCols());
  h->setSingleStep(1);
  v->setRange(0, maxTop - FixedRows());
  v->setPageStep(visibleScrollRows());
  v->setSingleStep(1);
  h->setValue(left - FixedCols());
  v->setValue(top - FixedRows());
  QAbstractItemView::updateGeometries();
}

// The deltas are ignored because the bars count cells: a value of 7 means that leftCol_ is 8.
// Everything is repainted rather than shifted by pixels.
void TStringGrid::scrollContentsBy(int, int) {
  leftCol_ = FixedCols() + horizontalScrollBar()->value();
  topRow_ = FixedRows() + verticalScrollBar()->value();
  clampScroll();
  updateEditorGeometries();
  viewport()->update();
}

void TStringGrid::resizeEvent(QResizeEvent* event) {
  QAbstractItemView::resizeEvent(event);
  updateGeometries();
}

void TStringGrid::showEvent(QShowEvent* event) {
  QAbstractItemView::showEvent(event);
  updateGeometries();
}

// Gives an empty rectangle for a cell outside the table or scrolled away behind the titles, but a
// real one for cells past the right or bottom edge, which the loops in paintEvent need to find
// their end. With width 64 and leftCol_ 5, column 7 starts at 65 + 2 * 65 = 195 and ends at 258;
// pixel 259 is its grid line.
QRect TStringGrid::CellRect(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return {};
  int x, y;
  if (col < FixedCols())
    x = col * pitchX();
  else if (col >= leftCol_)
    x = FixedCols() * pitchX() + (col - leftCol_) * pitchX();
  else
    return {};
  if (row < FixedRows())
    y = row * pitchY();
  else if (row >= topRow_)
    y = FixedRows() * pitchY() + (row - topRow_) * pitchY();
  else
    return {};
  return QRect(x, y, colWidth_, rowHeight_);
}

// The reverse of CellRect, except that a grid line counts as part of the cell left of or above it:
// with a pitch of 65, x = 64 is still the title column and x = 65 is leftCol_. If either
// coordinate misses, both results stay -1.
void TStringGrid::MouseToCell(int x, int y, int& col, int& row) const {
  col = -1;
  row = -1;
  if (x < 0 || y < 0) return;
  const int fw = FixedCols() * pitchX();
  const int fh = FixedRows() * pitchY();
  const int c = x < fw ? x / pitchX() : leftCol_ + (x - fw) / pitchX();
  const int r = y < fh ? y / pitchY() : topRow_ + (y - fh) / pitchY();
  if (c >= ColCount() || r >= RowCount()) return;
  col = c;
  row = r;
}

QRect TStringGrid::visualRect(const QModelIndex& index) const {
  if (!index.isValid()) return {};
  return CellRect(index.column(), index.row());
}

QModelIndex TStringGrid::indexAt(const QPoint& point) const {
  int c, r;
  MouseToCell(point.x(), point.y(), c, r);
  if (c < 0) return {};
  return model_->index(r, c);
}

// Scrolls by the least that shows the cell whole and ignores the hint. With leftCol_ 5 and 5
// visible columns, column 12 gives 8, which shows 8 to 12. A title cell causes no scrolling along
// its fixed direction.
void TStringGrid::scrollTo(const QModelIndex& index, ScrollHint) {
  if (!index.isValid()) return;
  const int c = index.column();
  const int r = index.row();
  int left = leftCol_;
  int top = topRow_;
  if (c >= FixedCols()) {
    if (c < left)
      left = c;
    else if (c >= left + visibleScrollCols())
      left = c - visibleScrollCols() + 1;
  }
  if (r >= FixedRows()) {
    if (r < top)
      top = r;
    else if (r >= top + visibleScrollRows())
      top = r - visibleScrollRows() + 1;
  }
  if (left == leftCol_ && top == topRow_) return;
  leftCol_ = left;
  topRow_ = top;
  updateGeometries();
  updateEditorGeometries();
  viewport()->update();
}

// In pixels, although the scroll bars count cells: the base view uses it to keep the pressed point
// of a drag on its cell while the content scrolls.
int TStringGrid::horizontalOffset() const {
  return (leftCol_ - FixedCols()) * pitchX();
}
int TStringGrid::verticalOffset() const {
  return (topRow_ - FixedRows()) * pitchY();
}
bool TStringGrid::isIndexHidden(const QModelIndex&) const {
  return false;
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  // Starts from the view's index, not the table's cell, which lags behind while a move is pending;
  // repeated key presses would otherwise start from the same cell.
  const QModelIndex cur = currentIndex();
  return moveFrom(cur.isValid() ? cur.column() : Col(), cur.isValid() ? cur.row() : Row(), action,
                  modifiers);
}

QModelIndex TStringGrid::moveFrom(int c, int r, CursorAction action,
                                  Qt::KeyboardModifiers modifiers) const {
  switch (action) {
    case MoveUp:
      r -= 1;
      break;
    case MoveDown:
      r += 1;
      break;
    case MoveLeft:
      c -= 1;
      break;
    case MoveRight:
      c += 1;
      break;
    case MoveHome:
      c = FixedCols();
      if (modifiers & Qt::ControlModifier) r = FixedRows();
      break;
    case MoveEnd:
      c = ColCount() - 1;
      if (modifiers & Qt::ControlModifier) r = RowCount() - 1;
      break;
    case MovePageUp:
      r -= visibleScrollRows();
      break;
    case MovePageDown:
      r += visibleScrollRows();
      break;
    case MoveNext:
      c += 1;
      break;
    case MovePrevious:
      c -= 1;
      break;
  }
  // Stops at the edges and keeps off the titles, without wrapping to another row: a page up of 10
  // from row 3 gives -7 and ends on row 1.
  c = std::clamp(c, FixedCols(), ColCount() - 1);
  r = std::clamp(r, FixedRows(), RowCount() - 1);
  return model_->index(r, c);
}

void TStringGrid::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (!selectionModel()) return;
  // Corners that lie outside the viewport (a drag past the edge, or a press
  // point that has scrolled away) still map onto the cells beyond it.
  const int fw = FixedCols() * pitchX();
  const int fh = FixedRows() * pitchY();
  auto colAt = [&](int x) {
    // Left of the scrolled area the division rounds away from zero. With fw and pitch at 65, x =
    // 64 gives -1, the column just before leftCol_; a plain division would give 0 and never reach
    // it.
    const int d = x >= fw ? (x - fw) / pitchX() : -((fw - x + pitchX() - 1) / pitchX());
    return std::clamp(leftCol_ + d, FixedCols(), ColCount() - 1);
  };
  auto rowAt = [&](int y) {
    const int d = y >= fh ? (y - fh) / pitchY() : -((fh - y + pitchY() - 1) / pitchY());
    return std::clamp(topRow_ + d, FixedRows(), RowCount() - 1);
  };
  // A drag up or to the left gives a rectangle with negative extent, while the selection needs its
  // top left corner first.
  const QRect n = rect.normalized();
  const QItemSelection sel(model_->index(rowAt(n.top()), colAt(n.left())),
                           model_->index(rowAt(n.bottom()), colAt(n.right())));
  selectionModel()->select(sel, command);
}

QRegion TStringGrid::visualRegionForSelection(const QItemSelection&) const {
  return QRegion(viewport()->rect());
}

// ---------------------------------------------------------------------------
// Events and paint

void TStringGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // Sent for every button and before the press has any effect, so a listener still sees the old
  // current cell and selection.
  emit OnMouseDown(event->button(), event->modifiers(), p.x(), p.y());
  // Only the left button moves the current cell and selects.
  if (event->button() != Qt::LeftButton) {
    event->accept();
    return;
  }
  anchorCol_ = anchorRow_ = -1;
  if (event->modifiers() & Qt::ShiftModifier) {
    // Shift+click spans a range from the current cell, which stays.
    const QModelIndex i = indexAt(p);
    if (i.isValid() && (model_->flags(i) & Qt::ItemIsSelectable)) selectRange(i.column(), i.row());
    event->accept();
    return;
  }
  QAbstractItemView::mousePressEvent(event);
}

void TStringGrid::mouseMoveEvent(QMouseEvent* event) {
  // A drag selects from the pressed cell; the current cell stays there.
  dragging_ = true;
  // The base view moves the current index along with the pointer; the raised flag keeps
  // currentChanged from queuing that as a move, and restoreCurrent then puts the index back.
  QAbstractItemView::mouseMoveEvent(event);
  dragging_ = false;
  restoreCurrent();
  if (event->buttons() & Qt::LeftButton) {
    const QModelIndex i = indexAt(event->position().toPoint());
    if (i.isValid() && (model_->flags(i) & Qt::ItemIsSelectable)) {
      // Remembers the dragged corner so that Shift with an arrow goes on from it: after a drag
      // from column 2, row 3 to column 4, row 6, Shift+Right selects columns 2 to 5 in rows 3 to
      // 6.
      anchorCol_ = i.column();
      anchorRow_ = i.row();
    }
  }
}

void TStringGrid::restoreCurrent() {
  if (!table_ || !selectionModel()) return;
  // A press just before the drag may not have reached the table yet, so a pending cell takes
  // precedence over the table's. NoUpdate below leaves the dragged range selected, which
  // syncCurrent would not.
  const QModelIndex want = model_->index(movePending_ ? pendingRow_ : table_->row(),
                                         movePending_ ? pendingCol_ : table_->col());
  if (currentIndex() == want) return;
  ++syncing_;
  selectionModel()->setCurrentIndex(want, QItemSelectionModel::NoUpdate);
  --syncing_;
}

// Selects the rectangle between the current cell and the given one, which becomes the anchor. The
// corners are sorted because the anchor may lie on any side: current column 5, row 2 and anchor
// column 3, row 4 give columns 3 to 5, rows 2 to 4. The view scrolls to the anchor, the corner
// that moves.
void TStringGrid::selectRange(int col, int row) {
  const int c = movePending_ ? pendingCol_ : Col();
  const int r = movePending_ ? pendingRow_ : Row();
  anchorCol_ = std::clamp(col, FixedCols(), ColCount() - 1);
  anchorRow_ = std::clamp(row, FixedRows(), RowCount() - 1);
  selectionModel()->select(
      QItemSelection(model_->index(std::min(r, anchorRow_), std::min(c, anchorCol_)),
                     model_->index(std::max(r, anchorRow_), std::max(c, anchorCol_))),
      QItemSelectionModel::ClearAndSelect);
  scrollTo(model_->index(anchorRow_, anchorCol_));
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
  // Enter opens the editor on the current cell; in the editor it stores the text.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
      state() != EditingState && currentIndex().isValid()) {
    edit(currentIndex());
    event->accept();
    return;
  }
  // Shift with a movement key moves the anchor of the range, not the current cell.
  if ((event->modifiers() & Qt::ShiftModifier) && state() != EditingState) {
    CursorAction action;
    bool move = true;
    switch (event->key()) {
      case Qt::Key_Up:
        action = MoveUp;
        break;
      case Qt::Key_Down:
        action = MoveDown;
        break;
      case Qt::Key_Left:
        action = MoveLeft;
        break;
      case Qt::Key_Right:
        action = MoveRight;
        break;
      case Qt::Key_Home:
        action = MoveHome;
        break;
      case Qt::Key_End:
        action = MoveEnd;
        break;
      case Qt::Key_PageUp:
        action = MovePageUp;
        break;
      case Qt::Key_PageDown:
        action = MovePageDown;
        break;
      default:
        // Other keys with Shift, such as a capital letter, go on to the base view, which may open
        // an editor. The action set here is not used.
        move = false;
        action = MoveUp;
        break;
    }
    if (move) {
      // An anchor of -1 means that no range is being extended, so it starts at the current cell.
      // From row 3, Shift+Down twice moves the anchor to 4 and then 5, and rows 3 to 5 are
      // selected.
      if (anchorCol_ < 0) {
        anchorCol_ = movePending_ ? pendingCol_ : Col();
        anchorRow_ = movePending_ ? pendingRow_ : Row();
      }
      const QModelIndex next = moveFrom(anchorCol_, anchorRow_, action, event->modifiers());
      selectRange(next.column(), next.row());
      event->accept();
      return;
    }
  }
  // Shift arrives as a key press of its own before the arrow; were it not exempt, it would drop
  // the anchor left by a drag.
  if (event->key() != Qt::Key_Shift) anchorCol_ = anchorRow_ = -1;
  QAbstractItemView::keyPressEvent(event);
}

void TStringGrid::paintEvent(QPaintEvent* event) {
  if (!table_) return;
  QPainter p(viewport());
  p.fillRect(event->rect(), palette().color(QPalette::Base));
  const int w = viewport()->width();
  const int h = viewport()->height();
  const int cols = ColCount();
  const int rows = RowCount();
  const QModelIndex cur = currentIndex();

  // Visible columns and rows, titles first.
  std::vector<int> vc{0}, vr{0};
  // Goes on until a column starts beyond the viewport, so one cut by the edge is included. Row 0
  // is used because its rectangle exists at any vertical scroll position.
  for (int c = leftCol_; c < cols && CellRect(c, 0).left() < w; ++c)
    vc.push_back(c);
  for (int r = topRow_; r < rows && CellRect(0, r).top() < h; ++r)
    vr.push_back(r);

  // Points to a painter local to this call, so it is set only while cells and AfterPaint draw and
  // is cleared before the painter ends.
  canvas_ = &p;
  for (int r : vr) {
    for (int c : vc) {
      const QRect rect = CellRect(c, r);
      if (!rect.intersects(event->rect())) continue;
      TGridDrawState st = 0;
      if (c < FixedCols() || r < FixedRows()) {
        st |= gdFixed;
      } else {
        // The current cell gets both bits; paintDefault then gives it the plain background and a
        // dotted frame, which sets it apart from the highlighted rest of a range.
        if (cur.isValid() && c == cur.column() && r == cur.row()) st |= gdFocused | gdSelected;
        if (selectionModel()->isSelected(model_->index(r, c))) st |= gdSelected;
      }
      DrawCell(c, r, rect, st);
    }
  }
  // Grid lines in the one-pixel gaps right of and below each cell.
  const int right = CellRect(vc.back(), 0).right() + 1;
  const int bottom = CellRect(0, vr.back()).bottom() + 1;
  p.setPen(palette().color(QPalette::Mid));
  for (int r : vr) {
    const int y = CellRect(0, r).bottom() + 1;
    p.drawLine(0, y, right, y);
  }
  for (int c : vc) {
    const int x = CellRect(c, 0).right() + 1;
    p.drawLine(x, 0, x, bottom);
  }
  // Runs after the grid lines, so what a derived grid draws here lies over them.
  AfterPaint();
  canvas_ = nullptr;
}

void TStringGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) {
  if (canvas_) paintDefault(*canvas_, ACol, ARow, ARect, AState);
}

// Uses the caller's painter and not canvas_, so it works outside a paint of the grid. The cell is
// drawn without marks for selection or the current cell.
void TStringGrid::PaintCellTo(QPainter& painter, int col, int row, const QRect& rect) const {
  if (col >= ColCount() || row >= RowCount()) {
    painter.fillRect(rect, palette().color(QPalette::Base));
    return;
  }
  TGridDrawState st = 0;
  if (col < FixedCols() || row < FixedRows()) st |= gdFixed;
  paintDefault(painter, col, row, rect, st);
  // The cell's own grid lines, so that laid-over cells read as a grid: in the
  // one-pixel gaps where paintEvent draws the lines of the grid below, in the
  // same coordinates and pen, so that at any scale they cover those lines
  // exactly.
  const int x = rect.right() + 1;
  const int y = rect.bottom() + 1;
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(x, rect.top(), x, y);
  painter.drawLine(rect.left(), y, x, y);
}

// Measures with the same font and text box as paintDefault, and the two must stay in step, or the
// tooltip would no longer match the cut texts. A 64 pixel column leaves 60 for the text.
bool TStringGrid::CellTextFits(int col, int row) const {
  const QString s = Cells(col, row);
  return s.isEmpty() || QFontMetrics(font()).horizontalAdvance(s) <=
                            textRect(QRect(0, 0, colWidth_, rowHeight_)).width();
}

void TStringGrid::paintDefault(QPainter& p, int col, int row, const QRect& rect,
                               TGridDrawState state) const {
  const QPalette& pal = palette();
  QColor text = pal.color(QPalette::Text);
  if (state & gdFixed) {
    p.fillRect(rect, pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(rect.topLeft(), rect.topRight());
    p.drawLine(rect.topLeft(), rect.bottomLeft());
    p.setPen(pal.color(QPalette::Dark));
    // Drawn after the light edges, so the dark lines own the shared corners and the title cell
    // looks raised.
    p.drawLine(rect.bottomLeft(), rect.bottomRight());
    p.drawLine(rect.topRight(), rect.bottomRight());
    text = pal.color(QPalette::ButtonText);
  } else if ((state & gdSelected) && !(state & gdFocused)) {
    p.fillRect(rect, pal.color(QPalette::Highlight));
    text = pal.color(QPalette::HighlightedText);
  } else {
    p.fillRect(rect, pal.color(QPalette::Base));
  }
  const QString s = Cells(col, row);
  if (!s.isEmpty()) {
    const QRect box = textRect(rect);
    p.setPen(text);
    // Set for each text because the painter given to PaintCellTo may carry another font than the
    // one used for measuring.
    p.setFont(font());
    p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
               QFontMetrics(font()).elidedText(s, Qt::ElideRight, box.width()));
  }
  if (state & gdFocused) {
    QPen pen(pal.color(QPalette::Text));
    pen.setStyle(Qt::DotLine);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // drawRect with a thin pen reaches one pixel beyond the width and height, so the smaller
    // rectangle keeps the frame off the grid lines.
    p.drawRect(rect.adjusted(0, 0, -1, -1));
  }
}
