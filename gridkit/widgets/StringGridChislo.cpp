#include "StringGridChislo.h"

#include <QPainter>

#include "GridMessage.h"

TStringGridChislo::TStringGridChislo(QWidget* parent) : TStringGrid(parent) {
  table_.setMessageHandler([this](const std::string& text) {
    gridkit_widgets::ShowErrorMessage(this, QString::fromStdString(text));
  });
  attachTable(&table_);
}

TStringGridChislo::~TStringGridChislo() {
  table_.TableOperation = nullptr;
  detachTable();
}

void TStringGridChislo::SetPreview(bool Value) {
  table_.SetPreview(Value);
  viewport()->update();
}

void TStringGridChislo::link(TStringGridOper* op) const {
  if (oper_ == op) return;
  auto* self = const_cast<TStringGridChislo*>(this);
  if (oper_) QObject::disconnect(oper_, nullptr, self, nullptr);
  oper_ = op;
  self->table_.TableOperation = op ? &op->core() : nullptr;
  if (!op) return;
  // The overlay shows the operation table: repaint when it changes, and drop
  // the link when it goes.
  QObject::connect(op, &TStringGrid::Changed, self, [self] {
    if (self->FlagPreview()) self->viewport()->update();
  });
  QObject::connect(op, &QObject::destroyed, self, [self] {
    self->table_.TableOperation = nullptr;
    self->viewport()->update();
  });
}

TStringGridOper* TStringGridChislo::linkedOper() const {
  if (!oper_ && !operName_.isEmpty()) {
    // The designer's forms create the widgets in any order: look the name up
    // in the window when the link is first needed.
    for (QWidget* w = const_cast<TStringGridChislo*>(this); w; w = w->parentWidget()) {
      if (auto* op = w->findChild<TStringGridOper*>(operName_)) {
        link(op);
        break;
      }
      if (w->isWindow()) break;
    }
  }
  return oper_;
}

TStringGridOper* TStringGridChislo::TableOperation() const {
  return linkedOper();
}

void TStringGridChislo::setTableOperation(TStringGridOper* table) {
  operName_ = table ? table->objectName() : QString();
  link(table);
  viewport()->update();
}

void TStringGridChislo::setTableOperation(const QString& objectName) {
  operName_ = objectName;
  link(nullptr);
  linkedOper();
  viewport()->update();
}

QString TStringGridChislo::TableOperationName() const {
  return oper_ ? oper_->objectName() : operName_;
}

void TStringGridChislo::flushAll() {
  flushPendingMove();
  if (TStringGridOper* op = linkedOper()) op->flushPendingMove();
}

void TStringGridChislo::ShowTitle() {
  table_.ShowTitle();
}

bool TStringGridChislo::CheckChislo(int ACol, int ARow) {
  return table_.CheckChislo(ACol, ARow);
}

void TStringGridChislo::CheckTable() {
  flushPendingMove();
  table_.CheckTable();
}

void TStringGridChislo::Open(const QString& FileName) {
  openTableFile(FileName);
}

void TStringGridChislo::Save(const QString& FileName, bool replaceReadOnly) {
  saveTableFile(FileName, replaceReadOnly);
}

bool TStringGridChislo::RunStep() {
  flushAll();
  return table_.RunStep();
}

void TStringGridChislo::StartMacro() {
  flushAll();
  table_.StartMacro();
}

void TStringGridChislo::FinishMacro() {
  flushAll();
  table_.FinishMacro();
}

void TStringGridChislo::RunMacro() {
  flushAll();
  table_.RunMacro();
}

void TStringGridChislo::DestroyFlagMacro() {
  flushAll();
  table_.DestroyFlagMacro();
}

void TStringGridChislo::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) {
  TStringGrid::DrawCell(ACol, ARow, ARect, AState);
}

// The overlay: the operation table's cells, each drawn over the number cell
// that lies under it (column a over the current column, row 1 over the row
// below the current cell), on top of everything else.
void TStringGridChislo::AfterPaint() {
  if (!table_.FlagPreview()) return;
  TStringGridOper* op = linkedOper();
  if (!op) return;
  QPainter& p = *Canvas();
  const int w = viewport()->width();
  const int h = viewport()->height();
  for (int r = TopRow(); r < RowCount(); ++r) {
    if (CellRect(FixedCols(), r).top() >= h) break;
    for (int c = LeftCol(); c < ColCount(); ++c) {
      const QRect rect = CellRect(c, r);
      if (rect.left() >= w) break;
      int oc, orow;
      if (table_.overlayCell(c, r, oc, orow)) op->PaintCellTo(p, oc, orow, rect);
    }
  }
}
