// One program that links the grid widgets as tabulon does and the designer
// plugin as a program with designer forms does, and loads the plugin as the
// designer does. Each number table is one class in it: the designer's number
// table is the program's TStringGridChislo, with only FlagPreview and
// TableOperation, and the full number table keeps the event and the marked
// cell.
#include <QPluginLoader>
#include <QSignalSpy>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include "StringGridChislo.h"
#include "StringGridChisloFull.h"
#include "StringGridOper.h"

namespace {

QStringList ownProperties(const QMetaObject& mo) {
  QStringList names;
  for (int i = mo.propertyOffset(); i < mo.propertyCount(); ++i)
    names << QString::fromLatin1(mo.property(i).name());
  return names;
}

}  // namespace

class TestBothLibraries : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void designerNumberTableIsTheProgramsClass();
  void bothNumberTablesRunOnOneOperationTable();

 private:
  QPluginLoader loader{QStringLiteral(GRIDKIT_PLUGIN_FILE)};
  QDesignerCustomWidgetInterface* chislo = nullptr;
};

void TestBothLibraries::initTestCase() {
  QVERIFY2(loader.load(), qPrintable(loader.errorString()));
  auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
  QVERIFY(collection);
  for (QDesignerCustomWidgetInterface* w : collection->customWidgets())
    if (w->name() == QLatin1String("TStringGridChislo")) chislo = w;
  QVERIFY(chislo);
}

void TestBothLibraries::cleanupTestCase() {
  QVERIFY(loader.unload());
}

void TestBothLibraries::designerNumberTableIsTheProgramsClass() {
  QWidget form;
  QWidget* w = chislo->createWidget(&form);
  QVERIFY(w);
  QCOMPARE(w->metaObject(), &TStringGridChislo::staticMetaObject);
  QVERIFY(qobject_cast<TStringGridChislo*>(w));
  QVERIFY(!qobject_cast<TStringGridChisloFull*>(w));
  QCOMPARE(ownProperties(*w->metaObject()), (QStringList{"FlagPreview", "TableOperation"}));
  QCOMPARE(w->metaObject()->indexOfProperty("insertCellRow"), -1);
  QCOMPARE(w->metaObject()->indexOfSignal("On_Color_RunStep(TStringGridChislo*)"), -1);
  // The full number table derives from it and adds the marked cell.
  const QMetaObject& full = TStringGridChisloFull::staticMetaObject;
  QCOMPARE(full.superClass(), &TStringGridChislo::staticMetaObject);
  QCOMPARE(ownProperties(full), (QStringList{"insertCellRow", "insertCellCol"}));
  QVERIFY(full.indexOfSignal("On_Color_RunStep(TStringGridChislo*)") >= 0);
}

void TestBothLibraries::bothNumberTablesRunOnOneOperationTable() {
  QWidget form;
  auto* op = new TStringGridOper(&form);
  op->setObjectName(QStringLiteral("StringGridOper1"));
  op->setCells(1, 1, "a1*2");
  auto* designed = qobject_cast<TStringGridChislo*>(chislo->createWidget(&form));
  QVERIFY(designed);
  QVERIFY(designed->setProperty("TableOperation", QStringLiteral("StringGridOper1")));
  auto* full = new TStringGridChisloFull(&form);
  full->setTableOperation(op);
  QSignalSpy spy(full, &TStringGridChisloFull::On_Color_RunStep);
  designed->setCells(1, 1, "3");
  full->setCells(1, 1, "4");
  QVERIFY(designed->RunStep());
  QVERIFY(full->RunStep());
  QCOMPARE(designed->Cells(1, 1), QStringLiteral("6"));
  QCOMPARE(full->Cells(1, 1), QStringLiteral("8"));
  QCOMPARE(spy.count(), 1);
  QVERIFY(full->setProperty("insertCellRow", 2));
  QCOMPARE(full->insertCellRow(), 2);
  QVERIFY(!designed->setProperty("insertCellRow", 2));
}

QTEST_MAIN(TestBothLibraries)
#include "both_libraries_test.moc"
