// TStringGridChislo: the number table, an editable grid of whole numbers on
// which the algorithm of a linked operation table runs, with macros. The
// checks, the run, the macros and the .num file live in gridkit::NumberTable;
// this widget shows the table and lays the operation table over it.
//
// This is the number table the designer plugin offers: its own properties are
// FlagPreview and TableOperation, nothing else. TStringGridChisloFull
// (StringGridChisloFull.h), the one tabulon shows, derives from it and adds
// the event On_Color_RunStep and the marked cell with its frame.
#pragma once

#include <QPointer>
#include <QString>

#include "StringGrid.h"
#include "StringGridOper.h"
#include "gridkit/core/number_table.h"
#include "gridkit_export.h"

class GRIDKIT_EXPORT TStringGridChislo : public TStringGrid {
  Q_OBJECT
  Q_PROPERTY(bool FlagPreview READ FlagPreview WRITE SetPreview)
  // The object name of the linked operation table in the same window (a form
  // designer can only name it); from code, setTableOperation(TStringGridOper*).
  Q_PROPERTY(QString TableOperation READ TableOperationName WRITE setTableOperation)

 public:
  explicit TStringGridChislo(QWidget* parent = nullptr);
  ~TStringGridChislo() override;

  // Draw the operation table over the number table; SetPreview repaints.
  bool FlagPreview() const { return table_.FlagPreview(); }
  Q_INVOKABLE void SetPreview(bool Value);
  void setFlagPreview(bool Value) { SetPreview(Value); }

  // The linked operation table (not owned).
  TStringGridOper* TableOperation() const;
  void setTableOperation(TStringGridOper* table);
  void setTableOperation(const QString& objectName);
  QString TableOperationName() const;

  Q_INVOKABLE void ShowTitle();
  // True when the cell is empty or holds a number; otherwise shows the
  // message, empties the cell and gives false.
  Q_INVOKABLE bool CheckChislo(int ACol, int ARow);
  Q_INVOKABLE void CheckTable();
  Q_INVOKABLE void Open(const QString& FileName);
  // A read-only file is replaced only with `replaceReadOnly` (the user agreed).
  Q_INVOKABLE void Save(const QString& FileName, bool replaceReadOnly = false);

  // Applies the algorithm once around the current cell (false: stopped on a
  // reported fault, or no operation table).
  Q_INVOKABLE bool RunStep();
  Q_INVOKABLE void StartMacro();
  Q_INVOKABLE void FinishMacro();
  Q_INVOKABLE void RunMacro();
  Q_INVOKABLE void DestroyFlagMacro();

  gridkit::NumberTable& core() { return table_; }
  const gridkit::NumberTable& core() const { return table_; }

 protected:
  // The grid's usual cell; the overlay comes after all cells (AfterPaint).
  void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) override;
  void AfterPaint() override;

 private:
  // Finds the operation table named in the designer, once it exists.
  TStringGridOper* linkedOper() const;
  void link(TStringGridOper* op) const;
  void flushAll();

  gridkit::NumberTable table_;
  mutable QPointer<TStringGridOper> oper_;
  QString operName_;
};
