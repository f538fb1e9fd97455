// The real tabulon binary on the offscreen platform: it answers --help, and it
// starts, shows its window and keeps running until it is told to end.
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest>

class TestBinary : public QObject {
  Q_OBJECT

 private slots:
  void help();
  void startsAndRuns();
};

void TestBinary::help() {
  QProcess p;
  p.start(QStringLiteral(TABULON_BINARY), {QStringLiteral("--help")});
  QVERIFY(p.waitForFinished(10000));
  QCOMPARE(p.exitCode(), 0);
  QVERIFY(p.readAllStandardOutput().startsWith("Usage: tabulon"));
}

void TestBinary::startsAndRuns() {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(TABULON_BINARY), {});
  QVERIFY(p.waitForStarted(10000));
  QVERIFY(!p.waitForFinished(1500));  // still running: the window is up
  QCOMPARE(p.state(), QProcess::Running);
  p.terminate();
  QVERIFY(p.waitForFinished(10000));
}

QTEST_GUILESS_MAIN(TestBinary)
#include "binary_test.moc"
