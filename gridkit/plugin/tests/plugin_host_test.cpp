// Loads the built gridkit plugin the way Qt Designer does and checks what the
// designer sees: the collection, both components on the page "Samples" with
// the package description, and working widgets from createWidget, which come
// from the widgets library the plugin links, not from the plugin itself.
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QtTest>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include "loaded_module.h"

using gridkit_tests::canonicalModule;
using gridkit_tests::moduleOf;

class TestPluginHost : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void packageInfo();
  void bothComponents_data();
  void bothComponents();
  void createdWidgetsRunAStep();

 private:
  QDesignerCustomWidgetInterface* find(const QString& name) const;
  // A member, so the library stays loaded across the test slots; the collection pointer is valid
  // until the unload in cleanupTestCase.
  QPluginLoader loader{QStringLiteral(GRIDKIT_PLUGIN_FILE)};
  QDesignerCustomWidgetCollectionInterface* collection = nullptr;
};

void TestPluginHost::initTestCase() {
  QVERIFY2(loader.load(), qPrintable(loader.errorString()));
  collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
  QVERIFY(collection);
}

// Unloading also deletes the plugin's root object, so this runs the package destructor and its
// interfaces go with it.
void TestPluginHost::cleanupTestCase() {
  QVERIFY(loader.unload());
}

void TestPluginHost::packageInfo() {
  const QJsonObject meta = loader.metaData();
  QCOMPARE(meta.value("IID").toString(),
           QStringLiteral("org.qt-project.Qt.QDesignerCustomWidgetCollectionInterface"));
  const QJsonObject info = meta.value("MetaData").toObject();
  QCOMPARE(info.value("description").toString(), QStringLiteral("наши классы"));
  // The metadata list and the live collection are counted apart: three names here, but two widgets
  // below. The names in the metadata lack the leading T of the class names.
  QCOMPARE(info.value("contains").toArray().size(), 3);
  QCOMPARE(info.value("contains").toArray().at(0).toString(), QStringLiteral("StringGridOper"));
  QCOMPARE(collection->customWidgets().size(), 2);
  // A class's meta-object is static data, so its address tells which binary defines the class.
  QCOMPARE(moduleOf(loader.instance()->metaObject()), canonicalModule(GRIDKIT_PLUGIN_FILE));
}

// Returns null for an unknown name; bothComponents checks for that before it uses the result.
QDesignerCustomWidgetInterface* TestPluginHost::find(const QString& name) const {
  for (QDesignerCustomWidgetInterface* w : collection->customWidgets())
    if (w->name() == name) return w;
  return nullptr;
}

void TestPluginHost::bothComponents_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("include");
  QTest::newRow("oper") << "TStringGridOper"
                        << "StringGridOper.h";
  QTest::newRow("chislo") << "TStringGridChislo"
                          << "StringGridChislo.h";
}

void TestPluginHost::bothComponents() {
  QFETCH(QString, name);
  QFETCH(QString, include);
  QDesignerCustomWidgetInterface* w = find(name);
  QVERIFY(w);
  QCOMPARE(w->group(), QStringLiteral("Samples"));
  QCOMPARE(w->includeFile(), include);
  QCOMPARE(w->toolTip(), QStringLiteral("наши классы"));
  QCOMPARE(w->whatsThis(), QStringLiteral("наши классы"));
  QVERIFY(!w->isContainer());
  QVERIFY(!w->icon().isNull());
  QVERIFY(w->domXml().contains(QStringLiteral("class=\"%1\"").arg(name)));
  // The designer normally passes its form editor; null will do here because initialize ignores the
  // argument.
  w->initialize(nullptr);
  QVERIFY(w->isInitialized());
  // The parent on the stack owns the created widget and deletes it at the end of the row.
  QWidget parent;
  QWidget* widget = w->createWidget(&parent);
  QVERIFY(widget);
  QCOMPARE(widget->parentWidget(), &parent);
  QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), name);
  // The interface comes from the plugin, but the widget it makes must take its class from the
  // widgets library.
  QCOMPARE(moduleOf(widget->metaObject()), canonicalModule(GRIDKIT_WIDGETS_FILE));
}

void TestPluginHost::createdWidgetsRunAStep() {
  QWidget form;
  QWidget* op = find("TStringGridOper")->createWidget(&form);
  QWidget* num = find("TStringGridChislo")->createWidget(&form);
  // The link is given as text, an object name, so the operation table needs its name before the
  // property is set. Both widgets sit on the same form.
  op->setObjectName("StringGridOper1");
  QVERIFY(num->setProperty("TableOperation", QStringLiteral("StringGridOper1")));
  QVERIFY(num->setProperty("FlagPreview", true));
  // The package's number table has neither the event nor the marked cell.
  QVERIFY(!num->setProperty("insertCellRow", 1));
  QVERIFY(!num->setProperty("insertCellCol", 1));
  // setProperty returns false for an undeclared name but still stores a dynamic property. The
  // meta-object does not list those, so -1 shows that the class itself does not declare it.
  QCOMPARE(num->metaObject()->indexOfProperty("insertCellRow"), -1);
  QCOMPARE(num->metaObject()->indexOfSignal("On_Color_RunStep(TStringGridChislo*)"), -1);
  // The test includes no widget header, so it calls methods by name through the meta-object. The
  // argument types must match the declared ones, or invokeMethod returns false.
  QVERIFY(QMetaObject::invokeMethod(op, "setCells", Q_ARG(int, 1), Q_ARG(int, 1),
                                    Q_ARG(QString, "a1*3")));
  QVERIFY(QMetaObject::invokeMethod(num, "setCells", Q_ARG(int, 1), Q_ARG(int, 1),
                                    Q_ARG(QString, "7")));
  // Starts as false, so the check on it passes just when RunStep itself returned true;
  // invokeMethod's own result tells only that the call was made.
  bool ran = false;
  QVERIFY(QMetaObject::invokeMethod(num, "RunStep", Q_RETURN_ARG(bool, ran)));
  QVERIFY(ran);
  QString text;
  QVERIFY(QMetaObject::invokeMethod(num, "Cells", Q_RETURN_ARG(QString, text), Q_ARG(int, 1),
                                    Q_ARG(int, 1)));
  // No current cell was set, and a1 falls on cell (1,1): 7*3 = 21 replaces the 7.
  QCOMPARE(text, QStringLiteral("21"));
}

QTEST_MAIN(TestPluginHost)
#include "plugin_host_test.moc"
