// One program that links the grid widgets as tabulon does and the designer
// plugin as a program with designer forms does, and loads the plugin as the
// designer does; it is built twice, with the two libraries in either order.
// Every widget class and the core are in it once, in the widgets library: the
// designer's number table is the program's TStringGridChislo, with only
// FlagPreview and TableOperation, and the full number table keeps the event
// and the marked cell.
#include <QPluginLoader>
#include <QSignalSpy>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <algorithm>

#include "GridMessage.h"
#include "GridkitPlugin.h"
#include "StringGridChislo.h"
#include "StringGridChisloFull.h"
#include "StringGridOper.h"
#include "gridkit/core/cell_language.h"
#include "loaded_module.h"

using gridkit_tests::canonicalModule;
using gridkit_tests::moduleOf;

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
  void librariesLoadInTheOrderLinked();
  void definedInItsLibrary_data();
  void definedInItsLibrary();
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

void TestBothLibraries::librariesLoadInTheOrderLinked() {
  const QStringList loaded = gridkit_tests::loadedModules();
  const qsizetype plugin = loaded.indexOf(canonicalModule(GRIDKIT_PLUGIN_FILE));
  const qsizetype widgets = loaded.indexOf(canonicalModule(GRIDKIT_WIDGETS_FILE));
  QVERIFY(plugin > 0);
  QVERIFY(widgets > 0);
  QCOMPARE(loaded.at(std::min(plugin, widgets)), canonicalModule(GRIDKIT_FIRST_LIBRARY));
}

// Whatever the order, the program takes each of these from the one library
// that holds it and has no copy of its own: the widgets and the core from the
// widgets library, the designer interfaces from the plugin.
void TestBothLibraries::definedInItsLibrary_data() {
  QTest::addColumn<quintptr>("address");
  QTest::addColumn<QString>("library");
  const auto row = [](const char* name, const void* address, const char* library) {
    QTest::newRow(name) << reinterpret_cast<quintptr>(address) << canonicalModule(library);
  };
  const char* widgets = GRIDKIT_WIDGETS_FILE;
  const char* plugin = GRIDKIT_PLUGIN_FILE;
  row("TStringGrid", &TStringGrid::staticMetaObject, widgets);
  row("TStringGridOper", &TStringGridOper::staticMetaObject, widgets);
  row("TStringGridChislo", &TStringGridChislo::staticMetaObject, widgets);
  row("TStringGridChisloFull", &TStringGridChisloFull::staticMetaObject, widgets);
  row("ShowErrorMessage", reinterpret_cast<const void*>(&gridkit_widgets::ShowErrorMessage),
      widgets);
  row("setMessageHook", reinterpret_cast<const void*>(&gridkit_widgets::setMessageHook), widgets);
  row("core formatInt32", reinterpret_cast<const void*>(&gridkit::formatInt32), widgets);
  row("TGridkitPackage", &TGridkitPackage::staticMetaObject, plugin);
  row("RegisterStringGridChislo", reinterpret_cast<const void*>(&RegisterStringGridChislo), plugin);
}

void TestBothLibraries::definedInItsLibrary() {
  QFETCH(quintptr, address);
  QFETCH(QString, library);
  QCOMPARE(moduleOf(reinterpret_cast<const void*>(address)), library);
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
