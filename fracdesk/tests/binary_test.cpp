// The real fracdesk binary: it answers --help, and on the offscreen platform
// it starts, shows its window and keeps running until it is told to end.
#include <QProcess>
#include <QProcessEnvironment>
#include <QtTest/QtTest>

class FracdeskBinaryTest : public QObject {
  Q_OBJECT

 private slots:
  void help() {
    QProcess p;
    p.start(QStringLiteral(FRACDESK_BINARY), {QStringLiteral("--help")});
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(p.readAllStandardOutput().startsWith("Usage: fracdesk"));
  }

  void startsAndRuns() {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(FRACDESK_BINARY), {});
    QVERIFY(p.waitForStarted(10000));
    QVERIFY(!p.waitForFinished(1500));  // still running: the window is up
    QCOMPARE(p.state(), QProcess::Running);
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
  }
};

QTEST_GUILESS_MAIN(FracdeskBinaryTest)
#include "binary_test.moc"
