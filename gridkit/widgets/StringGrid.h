// A string grid on Qt's model/view over a gridkit::GridTable: a fixed title
// column and row, a current cell, in-place editing, range selection and a
// per-cell paint hook.
//
// The table (counts, current cell, sparse cell store, housekeeping and checks)
// lives in the Qt-free core; the grid shows it and hands the user's actions to
// it. ColCount and RowCount count the fixed title column and row. Only the
// visible cells are painted and the model never copies texts, so a table of a
// million cells stays responsive.
#pragma once

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QString>
#include <cstdint>

#include "gridkit/core/grid_table.h"
#include "gridkit_export.h"

class TStringGrid;

// The model the view shows: ColCount x RowCount cells of the table.
class GRIDKIT_EXPORT TStringGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TStringGridModel(TStringGrid* grid);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  friend class TStringGrid;
  void resizeTo(int cols, int rows);
  void cellChanged(int col, int row);
  void allChanged();

  TStringGrid* grid_;
  int cols_ = 0;
  int rows_ = 0;
};

// State bits of one painted cell.
enum TGridDrawStateBit : unsigned {
  gdSelected = 1u,
  gdFocused = 2u,
  gdFixed = 4u,
};
using TGridDrawState = unsigned;

class GRIDKIT_EXPORT TStringGrid : public QAbstractItemView {
  Q_OBJECT
  Q_PROPERTY(int ColCount READ ColCount WRITE setColCount)
  Q_PROPERTY(int RowCount READ RowCount WRITE setRowCount)
  Q_PROPERTY(int DefaultColWidth READ DefaultColWidth WRITE setDefaultColWidth)
  Q_PROPERTY(int DefaultRowHeight READ DefaultRowHeight WRITE setDefaultRowHeight)

 public:
  explicit TStringGrid(QWidget* parent = nullptr);
  ~TStringGrid() override;

  // Size, counting the fixed column and row (kept from 2 up to the core's
  // bound).
  int ColCount() const;
  int RowCount() const;
  void setColCount(int n);
  void setRowCount(int n);
  static constexpr int FixedCols() { return 1; }
  static constexpr int FixedRows() { return 1; }
  int DefaultColWidth() const { return colWidth_; }
  int DefaultRowHeight() const { return rowHeight_; }
  void setDefaultColWidth(int w);
  void setDefaultRowHeight(int h);
  static constexpr int GridLineWidth() { return 1; }

  // The current cell.
  int Col() const;
  int Row() const;
  void setCol(int c);
  void setRow(int r);
  Q_INVOKABLE void setCurrentCell(int c, int r);

  // Cell texts, for any column and row, inside the visible range or not.
  Q_INVOKABLE QString Cells(int col, int row) const;
  // The file that Save writes for `FileName` (the table's extension added
  // where the name lacks it).
  Q_INVOKABLE QString SaveFileName(const QString& FileName) const;
  Q_INVOKABLE void setCells(int col, int row, const QString& text);

  // Geometry, in viewport coordinates.
  QRect CellRect(int col, int row) const;
  // The cell under a viewport point; -1 and -1 when the point is on no cell.
  void MouseToCell(int x, int y, int& col, int& row) const;
  // First scrollable column and row on screen.
  int LeftCol() const { return leftCol_; }
  int TopRow() const { return topRow_; }

  // Paints one cell the grid's usual way on any painter and rectangle, with
  // the grid lines in the gaps right of and below it where the grid draws its
  // own; a cell beyond the counts paints as the empty background.
  void PaintCellTo(QPainter& painter, int col, int row, const QRect& rect) const;

  // Whether a cell's text fits its width. A text that does not is drawn cut,
  // ending in an ellipsis, and the cell's tooltip shows it whole; the columns
  // keep their width.
  bool CellTextFits(int col, int row) const;

  // Hands a pending change of the current cell made by the user to the table
  // now (it is otherwise handed over as soon as the event that made it ends).
  void flushPendingMove();

  gridkit::GridTable* table() const { return table_; }

  // QAbstractItemView
  QRect visualRect(const QModelIndex& index) const override;
  void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
  QModelIndex indexAt(const QPoint& point) const override;

 signals:
  // A mouse button went down on the grid (viewport coordinates).
  void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
  // Something that shows changed: a text, the size or the current cell.
  void Changed();

 protected:
  // Connects the grid to its table; the derived grid calls it once from its
  // constructor, and detachTable() from its destructor.
  void attachTable(gridkit::GridTable* table);
  void detachTable();
  // Open and Save of the derived tables: hand a pending move over, then load
  // or store the table's file (faults are the table's messages).
  void openTableFile(const QString& FileName);
  // A read-only file is replaced only with `replaceReadOnly` (the user agreed).
  void saveTableFile(const QString& FileName, bool replaceReadOnly = false);
  // The canvas of the paint under way; valid inside DrawCell and AfterPaint.
  QPainter* Canvas() const { return canvas_; }
  // Paint of one cell; a derived grid overrides it and calls the base for the
  // usual look.
  virtual void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState);
  // Called after every visible cell has been painted, with Canvas() set.
  virtual void AfterPaint() {}

  QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
  int horizontalOffset() const override;
  int verticalOffset() const override;
  bool isIndexHidden(const QModelIndex& index) const override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  QRegion visualRegionForSelection(const QItemSelection& selection) const override;
  void updateGeometries() override;
  void scrollContentsBy(int dx, int dy) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  friend class TStringGridModel;
  void paintDefault(QPainter& p, int col, int row, const QRect& rect, TGridDrawState state) const;
  // Where a cell's text goes inside the cell.
  static QRect textRect(const QRect& cell) { return cell.adjusted(2, 0, -2, 0); }
  int pitchX() const { return colWidth_ + GridLineWidth(); }
  int pitchY() const { return rowHeight_ + GridLineWidth(); }
  int visibleScrollCols() const;  // scrollable columns that fit wholly
  int visibleScrollRows() const;
  void clampScroll();
  void syncSize();
  void syncCurrent();

  gridkit::GridTable* table_ = nullptr;
  TStringGridModel* model_;
  int colWidth_ = 64;
  int rowHeight_ = 24;
  int leftCol_ = 1;
  int topRow_ = 1;
  int syncing_ = 0;  // > 0 while the view follows the table
  bool movePending_ = false;
  int pendingCol_ = 1;
  int pendingRow_ = 1;
  // Range selection keeps the current cell where it is and moves the other
  // corner, the anchor.
  bool dragging_ = false;
  int anchorCol_ = -1;
  int anchorRow_ = -1;
  void selectRange(int col, int row);
  QModelIndex moveFrom(int col, int row, CursorAction action,
                       Qt::KeyboardModifiers modifiers) const;
  void restoreCurrent();
  QPainter* canvas_ = nullptr;
};
