#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

// The printer count that the chapter window's "Print" relies on, asked of real CUPS
// schedulers that the test set-up starts (one with a virtual queue, one without any).
class TestPrinters : public QObject {
    Q_OBJECT
private slots:
    void countsTheSchedulersQueues_data();
    void countsTheSchedulersQueues();
};

void TestPrinters::countsTheSchedulersQueues_data()
{
    QTest::addColumn<QString>("scheduler");
    QTest::addColumn<QString>("expected");

    QTest::newRow("One virtual queue is one printer") << CUPS_WITH_QUEUE << "1";
    QTest::newRow("No queue is no printer") << CUPS_WITHOUT_QUEUE << "0";
}

void TestPrinters::countsTheSchedulersQueues()
{
    QFETCH(QString, scheduler);
    QFETCH(QString, expected);

    QFile socketFile(scheduler + QStringLiteral("/socket"));
    QVERIFY2(socketFile.open(QIODevice::ReadOnly),
             "no private scheduler: run this test through ctest, which starts it");
    const QString socket = QString::fromUtf8(socketFile.readAll()).trimmed();

    // A process of its own for each scheduler: the print system keeps the server it first
    // talked to for the rest of a process.
    QProcess counter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), socket);
    counter.setProcessEnvironment(environment);
    counter.start(QStringLiteral(PRINTER_COUNT_PROGRAM), {});
    QVERIFY2(counter.waitForFinished(30000), "the printer count did not finish");
    QCOMPARE(counter.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(counter.readAllStandardOutput()).trimmed(), expected);
}

QTEST_GUILESS_MAIN(TestPrinters)
#include "tst_printers.moc"
