// TStringGridOper: the operation table, an editable grid that holds the
// algorithm (a small template of cell formulas). The cell language, the
// checks, the titles and the .ope file live in gridkit::OperTable; this widget
// shows the table and shows its messages as error boxes.
#pragma once

#include <QString>

#include "StringGrid.h"
#include "gridkit/core/oper_table.h"
#include "gridkit_export.h"

class GRIDKIT_EXPORT TStringGridOper : public TStringGrid {
  Q_OBJECT

 public:
  explicit TStringGridOper(QWidget* parent = nullptr);
  ~TStringGridOper() override;

  // Writes the title row ("a", "b", ...) and column ("1", "2", ...) and the
  // corner "Алгоритм".
  Q_INVOKABLE void ShowTitle();
  // Checks cell (ACol, ARow) and splits it; on false its message was shown.
  bool CheckOper(int ACol, int ARow, QString& Left, QString& Right, int& Op, int& CheckFault);
  // Empties every cell that CheckOper rejects, each with its message.
  Q_INVOKABLE void CheckTableOper();
  // Loads and stores the .ope file; faults are reported by message boxes.
  Q_INVOKABLE void Open(const QString& FileName);
  // A read-only file is replaced only with `replaceReadOnly` (the user agreed).
  Q_INVOKABLE void Save(const QString& FileName, bool replaceReadOnly = false);

  gridkit::OperTable& core() { return table_; }
  const gridkit::OperTable& core() const { return table_; }

 private:
  gridkit::OperTable table_;
};
