/*
 * Forwards the widget's calls to its core table, settling any pending move before a check, and
 * shows the core's messages as error boxes.
 */
#include "StringGridOper.h"

#include "GridMessage.h"

TStringGridOper::TStringGridOper(QWidget* parent) : TStringGrid(parent) {
  table_.setMessageHandler([this](const std::string& text) {
    gridkit_widgets::ShowErrorMessage(this, QString::fromStdString(text));
  });
  attachTable(&table_);
}

TStringGridOper::~TStringGridOper() {
  // table_ is destroyed before the TStringGrid base, so the base must let go of it here.
  detachTable();
}

void TStringGridOper::ShowTitle() {
  table_.ShowTitle();
}

bool TStringGridOper::CheckOper(int ACol, int ARow, QString& Left, QString& Right, int& Op,
                                int& CheckFault) {
  flushPendingMove();
  gridkit::OperSplit split;
  const bool ok = table_.CheckOper(ACol, ARow, split);
  // All four outputs are overwritten even when the check fails, so callers must go by the returned
  // bool.
  Left = QString::fromStdString(split.left);
  Right = QString::fromStdString(split.right);
  Op = split.op;
  CheckFault = split.checkFault;
  return ok;
}

void TStringGridOper::CheckTableOper() {
  flushPendingMove();
  table_.CheckTableOper();
}

void TStringGridOper::Open(const QString& FileName) {
  openTableFile(FileName);
}

void TStringGridOper::Save(const QString& FileName, bool replaceReadOnly) {
  saveTableFile(FileName, replaceReadOnly);
}
