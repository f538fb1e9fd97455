// The grid widgets on the offscreen platform: titles, the checks on leaving a
// cell, editing, selection, the overlay, the run, the error box and a large
// table on the number table; the frame of the marked cell and the run's event
// on the full number table.
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "GridMessage.h"
#include "StringGridChislo.h"
#include "StringGridChisloFull.h"
#include "StringGridOper.h"

namespace {

using Messages = gridkit_widgets::MessageCapture;

QString cellMsg(int col, int row, const QString& tail) {
  return QStringLiteral("Ошибка!!!\nВ ячейке [%1,%2").arg(col).arg(row) + tail;
}

// Types text the way a user does: each key to the widget that has the focus.
void typeText(const QString& text) {
  for (QChar ch : text) {
    QWidget* w = QApplication::focusWidget();
    QVERIFY(w);
    QTest::keyClick(w, ch.toLatin1());
  }
}

void pressKey(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QWidget* w = QApplication::focusWidget();
  QVERIFY(w);
  QTest::keyClick(w, key, mods);
  QCoreApplication::processEvents();
}

// Shows a widget at the given size; true once it is on the screen.
bool showAt(QWidget& w, int width, int height) {
  w.resize(width, height);
  w.show();
  return QTest::qWaitForWindowExposed(&w);
}

QPoint cellCentre(const TStringGrid& g, int col, int row) {
  return g.CellRect(col, row).center();
}

QImage grabViewport(TStringGrid& g) {
  QCoreApplication::processEvents();
  return g.viewport()->grab().toImage();
}

int darkPixels(const QImage& img, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 100) ++n;
  return n;
}

}  // namespace

class TestGrids : public QObject {
  Q_OBJECT

 private slots:
  void titlesFollowTheSize();
  void leavingAnEditedCellChecksIt();
  void enterEditsAndEscapeCancels();
  void shiftClickSelectsARange();
  void rightClickLeavesTheCurrentCell();
  void textsOutsideTheVisibleRangeStay();
  void overlayShowsTheTemplateBelowTheCurrentCell();
  void overlayLinesLieOnTheGridLines_data();
  void overlayLinesLieOnTheGridLines();
  void cutTextEndsInAnEllipsisAndShowsWholeInTheTooltip();
  void markedCellHasABlueFrame();
  void runStepWritesAndCallsTheEvent();
  void runStepWithoutOperationTableStillCallsTheEvent();
  void operCheckOnLeavingACell();
  void errorBoxHasCriticalIconAndOneOkButton();
  void tableOperationByName();
  void millionCellsMoveAndScroll();
};

void TestGrids::titlesFollowTheSize() {
  TStringGridChislo num;
  TStringGridOper op;
  QCOMPARE(num.Cells(0, 0), QStringLiteral("Данные"));
  QCOMPARE(op.Cells(0, 0), QStringLiteral("Алгоритм"));
  num.setColCount(15);
  num.setRowCount(11);
  op.setColCount(15);
  op.setRowCount(3);
  QCoreApplication::processEvents();
  QCOMPARE(num.Cells(14, 0), QStringLiteral("14"));
  QCOMPARE(num.Cells(0, 10), QStringLiteral("10"));
  QCOMPARE(op.Cells(1, 0), QStringLiteral("a"));
  QCOMPARE(op.Cells(14, 0), QStringLiteral("n"));
  QCOMPARE(op.Cells(0, 2), QStringLiteral("2"));
  // Below two the count is raised: one title and one data column.
  num.setColCount(1);
  QCOMPARE(num.ColCount(), 2);
  QCOMPARE(num.model()->columnCount(), 2);
}

void TestGrids::leavingAnEditedCellChecksIt() {
  Messages m;
  TStringGridChislo num;
  QVERIFY(showAt(num, 500, 300));
  num.setFocus();
  num.setCurrentCell(2, 3);
  typeText("12a");
  QVERIFY(qobject_cast<QLineEdit*>(QApplication::focusWidget()));
  // Nothing is checked while the cell is being edited.
  QVERIFY(m.texts.isEmpty());
  pressKey(Qt::Key_Down);
  QCOMPARE(num.Row(), 4);
  QCOMPARE(m.texts, QStringList{cellMsg(2, 3, QStringLiteral("] должно быть число!"))});
  QCOMPARE(num.Cells(2, 3), QString());
  // Signed numbers stay.
  m.texts.clear();
  num.setCells(2, 4, "-7");
  num.setCells(3, 4, "+7");
  num.setCurrentCell(1, 1);
  QVERIFY(m.texts.isEmpty());
  QCOMPARE(num.Cells(3, 4), QStringLiteral("+7"));
}

void TestGrids::enterEditsAndEscapeCancels() {
  TStringGridChislo num;
  QVERIFY(showAt(num, 500, 300));
  num.setFocus();
  num.setCells(1, 1, "5");
  pressKey(Qt::Key_Return);
  auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  QVERIFY(editor);
  QCOMPARE(editor->text(), QStringLiteral("5"));
  editor->setText("77");
  pressKey(Qt::Key_Escape);
  QCOMPARE(num.Cells(1, 1), QStringLiteral("5"));
  pressKey(Qt::Key_Return);
  typeText("3");
  pressKey(Qt::Key_Return);
  QCOMPARE(num.Cells(1, 1), QStringLiteral("3"));
}

void TestGrids::shiftClickSelectsARange() {
  TStringGridChislo num;
  QVERIFY(showAt(num, 600, 300));
  num.setFocus();
  // Shift+click and Shift+arrows span a range; the current cell stays, so a
  // selection records no move in a macro.
  num.StartMacro();
  QTest::mouseClick(num.viewport(), Qt::LeftButton, {}, cellCentre(num, 1, 1));
  QTest::mouseClick(num.viewport(), Qt::LeftButton, Qt::ShiftModifier, cellCentre(num, 3, 2));
  QCoreApplication::processEvents();
  QCOMPARE(num.core().selection(), (gridkit::GridRect{1, 1, 3, 2}));
  QCOMPARE(num.Col(), 1);
  QCOMPARE(num.Row(), 1);
  pressKey(Qt::Key_Down, Qt::ShiftModifier);
  QCOMPARE(num.core().selection(), (gridkit::GridRect{1, 1, 3, 3}));
  QCOMPARE(num.Row(), 1);
  QVERIFY(num.core().macroSteps().empty());
  // A drag selects the rectangle it spans; the current cell is the pressed one.
  QTest::mousePress(num.viewport(), Qt::LeftButton, {}, cellCentre(num, 2, 3));
  const QPoint to = cellCentre(num, 4, 5);
  QMouseEvent move(QEvent::MouseMove, to, num.viewport()->mapToGlobal(to), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(num.viewport(), &move);
  QTest::mouseRelease(num.viewport(), Qt::LeftButton, {}, to);
  QCoreApplication::processEvents();
  QCOMPARE(num.core().selection(), (gridkit::GridRect{2, 3, 4, 5}));
  QCOMPARE(num.Col(), 2);
  QCOMPARE(num.Row(), 3);
  QCOMPARE(num.core().macroSteps(),
           (std::vector<gridkit::MacroStep>{{gridkit::MacroStep::kMove, 1, 2}}));
  // A click on a title cell takes no current cell.
  QTest::mouseClick(num.viewport(), Qt::LeftButton, {}, cellCentre(num, 0, 4));
  QCoreApplication::processEvents();
  QCOMPARE(num.Col(), 2);
  QCOMPARE(num.Row(), 3);
}

void TestGrids::rightClickLeavesTheCurrentCell() {
  TStringGridChislo num;
  QVERIFY(showAt(num, 600, 300));
  QSignalSpy spy(&num, &TStringGrid::OnMouseDown);
  QTest::mouseClick(num.viewport(), Qt::RightButton, {}, cellCentre(num, 4, 3));
  QCoreApplication::processEvents();
  QCOMPARE(num.Col(), 1);
  QCOMPARE(num.Row(), 1);
  QCOMPARE(spy.count(), 1);
  int c, r;
  num.MouseToCell(spy[0][2].toInt(), spy[0][3].toInt(), c, r);
  QCOMPARE(c, 4);
  QCOMPARE(r, 3);
  num.MouseToCell(590, 290, c, r);
  QCOMPARE(c, -1);
  QCOMPARE(r, -1);
}

void TestGrids::textsOutsideTheVisibleRangeStay() {
  TStringGridChislo num;
  num.setCells(20, 30, "9");
  num.setColCount(5);
  QCOMPARE(num.Cells(20, 30), QStringLiteral("9"));
  num.setColCount(25);
  num.setRowCount(35);
  QCOMPARE(num.model()->index(30, 20).data().toString(), QStringLiteral("9"));
}

void TestGrids::overlayShowsTheTemplateBelowTheCurrentCell() {
  TStringGridOper op;
  TStringGridChislo num;
  op.resize(700, 200);
  QVERIFY(showAt(num, 700, 300));
  num.setTableOperation(&op);
  op.setCells(1, 1, "a1+1");
  num.setCurrentCell(2, 2);
  const QRect under = num.CellRect(2, 3);   // template (a,1) lands here
  const QRect anchor = num.CellRect(2, 2);  // the current cell itself stays
  const QImage before = grabViewport(num);
  QCOMPARE(darkPixels(before, under.adjusted(2, 2, -2, -2)), 0);
  num.SetPreview(true);
  QImage with = grabViewport(num);
  QVERIFY(darkPixels(with, under.adjusted(2, 2, -2, -2)) > 10);
  QCOMPARE(with.copy(anchor), before.copy(anchor));
  // The overlay follows edits of the operation table and the current cell.
  op.setCells(1, 1, QString());
  with = grabViewport(num);
  QCOMPARE(darkPixels(with, under.adjusted(2, 2, -2, -2)), 0);
  op.setCells(2, 1, "7");
  num.setCurrentCell(4, 4);
  with = grabViewport(num);
  QVERIFY(darkPixels(with, num.CellRect(5, 5).adjusted(2, 2, -2, -2)) > 3);
  // Without a linked table nothing is drawn over the numbers.
  num.setTableOperation(static_cast<TStringGridOper*>(nullptr));
  with = grabViewport(num);
  QCOMPARE(darkPixels(with, num.CellRect(5, 5).adjusted(2, 2, -2, -2)), 0);
}

void TestGrids::overlayLinesLieOnTheGridLines_data() {
  QTest::addColumn<qreal>("scale");
  QTest::newRow("scale 1") << qreal(1);
  QTest::newRow("scale 1.5") << qreal(1.5);
  QTest::newRow("scale 1.75") << qreal(1.75);
}

void TestGrids::overlayLinesLieOnTheGridLines() {
  QFETCH(qreal, scale);
  TStringGridOper op;
  TStringGridChislo num;
  op.resize(700, 200);
  QVERIFY(showAt(num, 700, 300));
  num.setTableOperation(&op);
  num.setCurrentCell(1, 1);
  num.SetPreview(true);
  QCoreApplication::processEvents();
  // The viewport painted as on a screen of that scale.
  QWidget* vp = num.viewport();
  QImage img((QSizeF(vp->size()) * scale).toSize(), QImage::Format_RGB32);
  img.setDevicePixelRatio(scale);
  img.fill(Qt::white);
  vp->render(&img);
  const QRgb line = num.palette().color(QPalette::Mid).rgb();
  // The columns of line pixels across the middle of a laid-over row (row 2,
  // under template row 1) and of a row of the table's own (row 1).
  auto lineColumns = [&](int row) {
    QList<int> xs;
    const int y = qRound(num.CellRect(1, row).center().y() * scale);
    const int right = qRound((num.CellRect(6, row).right() + 1) * scale);
    for (int x = 0; x <= right; ++x)
      if (img.pixel(x, y) == line) xs << x;
    return xs;
  };
  const QList<int> own = lineColumns(1);
  QVERIFY(!own.isEmpty());
  QCOMPARE(lineColumns(2), own);
}

void TestGrids::cutTextEndsInAnEllipsisAndShowsWholeInTheTooltip() {
  TStringGridChislo num;
  QVERIFY(showAt(num, 700, 300));
  num.setCells(1, 1, QStringLiteral("-2147483648"));
  num.setCells(2, 1, QStringLiteral("-7"));
  QCoreApplication::processEvents();
  QCOMPARE(num.DefaultColWidth(), 64);  // the columns keep their width
  QVERIFY(!num.CellTextFits(1, 1));
  QVERIFY(num.CellTextFits(2, 1));
  QVERIFY(num.CellTextFits(3, 1));  // empty
  // The cell shows the start of the text and an ellipsis: its picture is
  // that of the same text drawn elided, not of the text cut at the edge.
  QImage cut(num.CellRect(1, 1).size(), QImage::Format_RGB32);
  QImage elided = cut;
  for (QImage* img : {&cut, &elided}) {
    img->fill(num.palette().color(QPalette::Base));
    QPainter p(img);
    p.setFont(num.font());
    p.setPen(num.palette().color(QPalette::Text));
    const QRect box = QRect(QPoint(0, 0), img->size()).adjusted(2, 0, -2, 0);
    p.drawText(
        box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        img == &cut
            ? QStringLiteral("-2147483648")
            : QFontMetrics(num.font()).elidedText("-2147483648", Qt::ElideRight, box.width()));
  }
  num.setCurrentCell(5, 5);  // no focus frame on the cell
  const QImage shown = grabViewport(num).copy(num.CellRect(1, 1));
  QCOMPARE(shown, elided);
  QVERIFY(shown != cut);
  // The tooltip: the whole value for a cut text, none for one that fits.
  for (const auto& [col, tip] :
       {std::pair{1, QStringLiteral("-2147483648")}, std::pair{2, QString()}}) {
    const QPoint at = cellCentre(num, col, 1);
    QHelpEvent help(QEvent::ToolTip, at, num.viewport()->mapToGlobal(at));
    QApplication::sendEvent(num.viewport(), &help);
    QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), tip);
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());
  }
}

void TestGrids::markedCellHasABlueFrame() {
  TStringGridChisloFull num;
  QVERIFY(showAt(num, 700, 300));
  const QColor blue(0, 0, 200);
  // Both start at 0: the corner title carries the frame.
  QImage img = grabViewport(num);
  QRect r = num.CellRect(0, 0);
  QCOMPARE(QColor(img.pixel(r.left() + 1, r.center().y())), blue);
  num.setInsertCellCol(3);
  num.setInsertCellRow(2);
  num.viewport()->update();
  img = grabViewport(num);
  r = num.CellRect(3, 2);
  for (const QPoint& p :
       {QPoint(r.left() + 1, r.center().y()), QPoint(r.right() - 1, r.top() + 5),
        QPoint(r.center().x(), r.top() + 1), QPoint(r.center().x(), r.bottom() - 1)})
    QCOMPARE(QColor(img.pixel(p)), blue);
  // No fill and nothing on the cell's edge.
  QVERIFY(QColor(img.pixel(r.center())) != blue);
  QVERIFY(QColor(img.pixel(r.left(), r.center().y())) != blue);
  r = num.CellRect(0, 0);
  QVERIFY(QColor(img.pixel(r.left() + 1, r.center().y())) != blue);
}

void TestGrids::runStepWritesAndCallsTheEvent() {
  Messages m;
  TStringGridOper op;
  TStringGridChisloFull num;
  num.setTableOperation(&op);
  QSignalSpy spy(&num, &TStringGridChisloFull::On_Color_RunStep);
  op.setCells(1, 1, "b1+1");
  num.setCells(3, 2, "5");
  num.setCells(4, 2, "9");
  num.setCurrentCell(3, 2);
  QVERIFY(num.RunStep());
  QCOMPARE(num.Cells(3, 2), QStringLiteral("10"));
  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy[0][0].value<TStringGridChislo*>(), &num);
  // A fault is reported through the box and stops the run.
  op.setCells(1, 1, "a1 div 0");
  QVERIFY(!num.RunStep());
  QCOMPARE(m.texts.size(), 1);
  QVERIFY(m.texts[0].endsWith(QStringLiteral("] произошло деление на 0")));
}

void TestGrids::runStepWithoutOperationTableStillCallsTheEvent() {
  Messages m;
  TStringGridChisloFull num;
  QSignalSpy spy(&num, &TStringGridChisloFull::On_Color_RunStep);
  QVERIFY(!num.RunStep());
  QCOMPARE(spy.count(), 1);
  QVERIFY(m.texts.isEmpty());
}

void TestGrids::operCheckOnLeavingACell() {
  Messages m;
  TStringGridOper op;
  QVERIFY(showAt(op, 700, 200));
  op.setFocus();
  typeText("x");
  pressKey(Qt::Key_Right);  // moves inside the editor's text
  QVERIFY(m.texts.isEmpty());
  pressKey(Qt::Key_Down);
  QCOMPARE(m.texts,
           QStringList{cellMsg(1, 1,
                               QStringLiteral("] должно быть выражение типа:\n"
                                              "<символ><индекс><операция><символ><индекс>"))});
  QCOMPARE(op.Cells(1, 1), QString());
  QString left, right;
  int code = -1, fault = -1;
  op.setCells(3, 3, "a1 + b2");
  QVERIFY(op.CheckOper(3, 3, left, right, code, fault));
  QCOMPARE(left, QStringLiteral("a1"));
  QCOMPARE(right, QStringLiteral("b2"));
  QCOMPARE(code, 2);
  QCOMPARE(fault, 0);
}

void TestGrids::errorBoxHasCriticalIconAndOneOkButton() {
  TStringGridChislo num;
  num.show();
  num.setCells(2, 2, "abc");
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int buttonCount = 0;
  bool seen = false;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box) return;
    seen = true;
    text = box->text();
    icon = box->icon();
    buttons = box->standardButtons();
    buttonCount = box->buttons().size();
    box->button(QMessageBox::Ok)->click();
  });
  QVERIFY(!num.CheckChislo(2, 2));
  QVERIFY(seen);
  QCOMPARE(text, cellMsg(2, 2, QStringLiteral("] должно быть число!")));
  QCOMPARE(icon, QMessageBox::Critical);
  QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(buttonCount, 1);
  QCOMPARE(num.Cells(2, 2), QString());
}

void TestGrids::tableOperationByName() {
  // As a form designer sets it: by the object name, before the operation
  // table exists.
  QWidget form;
  auto* num = new TStringGridChislo(&form);
  num->setTableOperation(QStringLiteral("ops"));
  QCOMPARE(num->TableOperationName(), QStringLiteral("ops"));
  QVERIFY(!num->TableOperation());
  auto* op = new TStringGridOper(&form);
  op->setObjectName(QStringLiteral("ops"));
  QCOMPARE(num->TableOperation(), op);
  op->setCells(1, 1, "42");
  QVERIFY(num->RunStep());
  QCOMPARE(num->Cells(1, 1), QStringLiteral("42"));
  QCOMPARE(num->property("TableOperation").toString(), QStringLiteral("ops"));
  delete op;
  QVERIFY(!num->RunStep());
}

void TestGrids::millionCellsMoveAndScroll() {
  TStringGridChislo num;
  QVERIFY(showAt(num, 800, 400));
  num.setColCount(1001);
  num.setRowCount(1001);
  for (int c = 1; c <= 1000; ++c)
    for (int r = 1; r <= 1000; ++r)
      num.setCells(c, r, QString::number(c + r));
  // How fast this is, is measured in bench/tabulon_grid.cpp; here the moves
  // across the whole table must work and the view must follow them.
  num.setCurrentCell(500, 500);  // checks the whole table once
  grabViewport(num);
  // Later moves check only what changed since.
  num.setCurrentCell(1000, 1000);
  grabViewport(num);
  num.setCurrentCell(999, 1000);
  grabViewport(num);
  QCOMPARE(num.Col(), 999);
  QCOMPARE(num.Cells(1000, 1000), QStringLiteral("2000"));
  QVERIFY(num.LeftCol() > 900);
  QVERIFY(num.TopRow() > 900);
}

QTEST_MAIN(TestGrids)
#include "grids_test.moc"
