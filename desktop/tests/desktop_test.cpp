// The pieces the windowed programs share, on the offscreen platform: Qt's own
// texts in Russian, the title-bar flags and the fixed sizes of main windows.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include "desktop/main_window.h"
#include "desktop/qt_texts.h"

class TestDesktop : public QObject {
  Q_OBJECT

 private slots:
  void qtTextsInRussian();
  void titleBarWithoutMaximise();
  void fixedSizeWindow();
  void windowFillingTheScreen();
};

void TestDesktop::qtTextsInRussian() {
  // Before: Qt's own English texts.
  QDialogButtonBox english(QDialogButtonBox::Cancel | QDialogButtonBox::No);
  QCOMPARE(english.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
  QVERIFY(orv::desktop::installQtTexts(*qApp));
  QDialogButtonBox russian(QDialogButtonBox::Cancel | QDialogButtonBox::No |
                           QDialogButtonBox::Open);
  QCOMPARE(russian.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
  QCOMPARE(russian.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Нет"));
  QCOMPARE(russian.button(QDialogButtonBox::Open)->text().remove(u'&'), QStringLiteral("Открыть"));
}

void TestDesktop::titleBarWithoutMaximise() {
  const Qt::WindowFlags f = orv::desktop::mainWindowFlags();
  QCOMPARE(f & Qt::WindowType_Mask, Qt::Window);
  // Only the flags asked for: without CustomizeWindowHint Qt adds maximise.
  for (Qt::WindowType hint :
       {Qt::CustomizeWindowHint, Qt::WindowTitleHint, Qt::WindowSystemMenuHint,
        Qt::WindowMinimizeButtonHint, Qt::WindowCloseButtonHint})
    QVERIFY(f.testFlag(hint));
  QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
}

void TestDesktop::fixedSizeWindow() {
  QWidget w(nullptr, orv::desktop::mainWindowFlags());
  orv::desktop::fixWindowSize(w, QSize(565, 390));
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  QCOMPARE(w.size(), QSize(565, 390));
  QCOMPARE(w.minimumSize(), w.maximumSize());
  w.resize(800, 500);
  QCOMPARE(w.size(), QSize(565, 390));
}

void TestDesktop::windowFillingTheScreen() {
  QWidget w(nullptr, orv::desktop::mainWindowFlags());
  w.resize(300, 200);
  int resizes = 0;
  struct Counter : QObject {
    int* n;
    explicit Counter(int* c) : n(c) {}
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Resize) ++*n;
      return false;
    }
  } counter(&resizes);
  w.installEventFilter(&counter);
  orv::desktop::showFillingScreen(w);
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const QRect area = w.screen()->availableGeometry();
  QCOMPARE(w.frameGeometry(), area);
  QCOMPARE(w.minimumSize(), w.maximumSize());
  QVERIFY(resizes > 0);  // the window's own layout follows
  // The user (or a stray call) cannot change it.
  w.resize(400, 300);
  QCOMPARE(w.frameGeometry(), area);
}

QTEST_MAIN(TestDesktop)
#include "desktop_test.moc"
