// TStringGridChisloFull: the number table as tabulon shows it. It is the
// designer plugin's TStringGridChislo plus two properties the plugin's table
// does not have:
//   - the event On_Color_RunStep, emitted first thing in every RunStep;
//   - the marked cell (insertCellCol, insertCellRow), framed one pixel inside
//     the cell in blue 200.
// Two classes rather than one built two ways, so that a program may link the
// designer plugin and these widgets together: each class has one definition.
#pragma once

#include "StringGridChislo.h"
#include "gridkit_export.h"

class GRIDKIT_EXPORT TStringGridChisloFull : public TStringGridChislo {
  Q_OBJECT
  Q_PROPERTY(int insertCellRow READ insertCellRow WRITE setInsertCellRow)
  Q_PROPERTY(int insertCellCol READ insertCellCol WRITE setInsertCellCol)

 public:
  explicit TStringGridChisloFull(QWidget* parent = nullptr);

  // The marked cell; both start at 0, so the corner title carries the frame
  // until another cell is marked. The setters only store the value and do not
  // repaint.
  int insertCellRow() const { return core().insertCellRow; }
  int insertCellCol() const { return core().insertCellCol; }
  void setInsertCellRow(int row) { core().insertCellRow = row; }
  void setInsertCellCol(int col) { core().insertCellCol = col; }

 signals:
  // Emitted first thing in every RunStep, with the table as sender.
  void On_Color_RunStep(TStringGridChislo* Sender);

 protected:
  // The usual cell, then the frame of the marked cell.
  void DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState) override;
};
