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
  void windowFittedAgainWhenAScreenAppears();
  void windowPlacedInsideTheScreen();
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

void TestDesktop::windowFittedAgainWhenAScreenAppears() {
  // A window shown while the display had no output was fitted to a screen of
  // next to no size; when a screen comes (to Qt: the window's screen changes,
  // or the primary one does) it fills the new area.
  QWidget w(nullptr, orv::desktop::mainWindowFlags());
  orv::desktop::showFillingScreen(w);
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  const QRect area = w.screen()->availableGeometry();
  for (int signal = 0; signal < 2; ++signal) {
    orv::desktop::fixWindowSize(w, QSize(1, 1));
    if (signal == 0)
      emit w.windowHandle()->screenChanged(w.screen());
    else
      emit qApp->primaryScreenChanged(w.screen());
    QCOMPARE(w.frameGeometry(), area);
  }
}

void TestDesktop::windowPlacedInsideTheScreen() {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  struct Case {
    QPoint at;
    bool moves;
  } cases[] = {{{-300, -200}, true},
               {{area.right() - 100, 10}, true},
               {{area.left() + 20, area.top() + 30}, false}};
  for (const Case& c : cases) {
    QWidget w(nullptr, orv::desktop::mainWindowFlags());
    orv::desktop::fixWindowSize(w, QSize(565, 390));
    w.move(c.at);
    orv::desktop::showInsideScreen(w);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY2(area.contains(w.frameGeometry()), qPrintable(QString::number(c.at.x())));
    QCOMPARE(w.frameGeometry().topLeft() != c.at, c.moves);
    QCOMPARE(w.size(), QSize(565, 390));
  }
}

QTEST_MAIN(TestDesktop)
#include "desktop_test.moc"
