/*
 * Forwards the core table's run callback as a Qt signal, and paints the frame over the marked cell
 * once the base class has drawn it.
 */
#include "StringGridChisloFull.h"

#include <QPainter>

TStringGridChisloFull::TStringGridChisloFull(QWidget* parent) : TStringGridChislo(parent) {
  core().On_Color_RunStep = [this](gridkit::NumberTable&) { emit On_Color_RunStep(this); };
}

void TStringGridChisloFull::DrawCell(int ACol, int ARow, const QRect& ARect,
                                     TGridDrawState AState) {
  TStringGridChislo::DrawCell(ACol, ARow, ARect, AState);
  // The marked cell: a frame one pixel inside the cell, blue 200, no fill.
  if (ACol == insertCellCol() && ARow == insertCellRow()) {
    QPainter& p = *Canvas();
    p.save();
    p.setPen(QColor(0, 0, 200));
    p.setBrush(Qt::NoBrush);
    // drawRect's outline extends one pixel beyond the given width, so a 64-pixel cell is framed
    // from x 1 to 62.
    p.drawRect(QRect(ARect.left() + 1, ARect.top() + 1, ARect.width() - 3, ARect.height() - 3));
    p.restore();
  }
}
