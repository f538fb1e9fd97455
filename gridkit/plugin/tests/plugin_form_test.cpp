// A form made in the designer with both components, compiled by uic and
// linked against the gridkit library, runs a step; the package's number table
// has only the properties FlagPreview and TableOperation.
#include <QMetaMethod>
#include <QtTest>

#include "GridMessage.h"
#include "ui_GridForm.h"

class TestPluginForm : public QObject {
  Q_OBJECT

 private slots:
  void formRunsAStep();
  void packageNumberTableHasOnlyItsTwoProperties();
  void packageNumberTableDrawsNoFrame();
};

void TestPluginForm::formRunsAStep() {
  QStringList messages;
  const auto previous =
      gridkit_widgets::setMessageHook([&](QWidget*, const QString& text) { messages << text; });
  QWidget w;
  Ui::GridForm ui;
  // Nothing in this test sets the column count, the preview flag or the link between the tables;
  // the checks below read them as they stand after setupUi.
  ui.setupUi(&w);
  w.show();
  QCOMPARE(ui.StringGridChislo1->ColCount(), 10);
  QVERIFY(ui.StringGridChislo1->FlagPreview());
  QCOMPARE(ui.StringGridChislo1->TableOperation(), ui.StringGridOper1);
  // With the anchor at (3,2), b1 is cell (4,2), so the run writes 9+1 = 10 over the 5.
  ui.StringGridOper1->setCells(1, 1, "b1+1");
  ui.StringGridChislo1->setCells(3, 2, "5");
  ui.StringGridChislo1->setCells(4, 2, "9");
  ui.StringGridChislo1->setCurrentCell(3, 2);
  QVERIFY(ui.StringGridChislo1->RunStep());
  QCOMPARE(ui.StringGridChislo1->Cells(3, 2), QStringLiteral("10"));
  // A macro: the run, replayed one row lower.
  ui.StringGridChislo1->StartMacro();
  QVERIFY(ui.StringGridChislo1->RunStep());
  ui.StringGridChislo1->FinishMacro();
  ui.StringGridChislo1->setCells(4, 3, "1");
  // The replay works from the current cell, not from the recorded one: b1 is now (4,3), and 1+1 =
  // 2 goes to (3,3).
  ui.StringGridChislo1->setCurrentCell(3, 3);
  ui.StringGridChislo1->RunMacro();
  QCOMPARE(ui.StringGridChislo1->Cells(3, 3), QStringLiteral("2"));
  QVERIFY(messages.isEmpty());
  // The lambda refers to the local message list, so the earlier hook goes back before that list is
  // destroyed.
  gridkit_widgets::setMessageHook(previous);
}

// Starting at the offsets skips inherited members. The property comparison also depends on the
// order of declaration.
void TestPluginForm::packageNumberTableHasOnlyItsTwoProperties() {
  const QMetaObject& mo = TStringGridChislo::staticMetaObject;
  QStringList own;
  for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
    own << QString::fromLatin1(mo.property(i).name());
  QCOMPARE(own, (QStringList{"FlagPreview", "TableOperation"}));
  for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
    QVERIFY2(mo.method(i).name() != "On_Color_RunStep", mo.method(i).methodSignature().constData());
}

void TestPluginForm::packageNumberTableDrawsNoFrame() {
  TStringGridChislo num;
  num.resize(500, 300);
  num.show();
  QVERIFY(QTest::qWaitForWindowExposed(&num));
  QCoreApplication::processEvents();
  const QImage img = num.viewport()->grab().toImage();
  const QColor blue(0, 0, 200);
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) {
      // Samples one pixel inside the left edge at half height, where a blue frame around the cell
      // would show. All 16 cells are tried, so the result does not hang on which one is current.
      const QRect rect = num.CellRect(c, r);
      QVERIFY(QColor(img.pixel(rect.left() + 1, rect.center().y())) != blue);
    }
}

QTEST_MAIN(TestPluginForm)
#include "plugin_form_test.moc"
