#include "outside/enginefolder.h"
#include "outside/printers.h"
#include "outside/seam.h"
#include "startup/globals.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "windows/chapterwindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <optional>

// The printer count that the chapter window's "Print" relies on, asked of real CUPS
// schedulers that the test set-up starts (one with a virtual queue, one without any), and of
// print servers that never answer or are not there.
class TestPrinters : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void countsTheSchedulersQueues_data();
    void countsTheSchedulersQueues();
    void countsWithoutHoldingUpTheCaller_data();
    void countsWithoutHoldingUpTheCaller();
    void windowAnswersWhileASilentServerKeepsTheCount();
    void cleanup();
};

namespace {

QString schedulerSocket(const QString &scheduler)
{
    QFile socketFile(scheduler + QStringLiteral("/socket"));
    if (!socketFile.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(socketFile.readAll()).trimmed();
}

// A print server that takes every connection and never says a word.
class SilentServer {
public:
    SilentServer()
    {
        QLocalServer::removeServer(path());
        m_server.listen(path());
    }
    QString path() const { return m_folder.path() + QStringLiteral("/silent.sock"); }
    bool listening() const { return m_server.isListening(); }
    // Connections so far; each one is kept open, unanswered.
    int connections()
    {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            m_taken.append(socket);
        return int(m_taken.size());
    }

private:
    QTemporaryDir m_folder;
    QLocalServer m_server;
    QList<QLocalSocket *> m_taken;
};

} // namespace

void TestPrinters::initTestCase()
{
    // The printer count of the built book, as the program runs it from its own folder.
    setEngineFolderForTesting(QStringLiteral(LEXIVO_BOOK_DIR "/engine"));
    QVERIFY2(!schedulerSocket(QStringLiteral(CUPS_WITH_QUEUE)).isEmpty(),
             "no private scheduler: run this test through ctest, which starts it");
}

void TestPrinters::cleanup()
{
    qunsetenv("CUPS_SERVER");
}

void TestPrinters::countsTheSchedulersQueues_data()
{
    QTest::addColumn<QString>("scheduler");
    QTest::addColumn<QString>("expected");

    QTest::newRow("One virtual queue is one printer") << CUPS_WITH_QUEUE << "1";
    QTest::newRow("No queue is no printer") << CUPS_WITHOUT_QUEUE << "0";
}

// In a program of its own, as the chapter window's program asks it.
void TestPrinters::countsTheSchedulersQueues()
{
    QFETCH(QString, scheduler);
    QFETCH(QString, expected);

    QProcess counter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), schedulerSocket(scheduler));
    counter.setProcessEnvironment(environment);
    counter.start(QStringLiteral(PRINTER_COUNT_PROGRAM), {});
    QVERIFY2(counter.waitForFinished(30000), "the printer count did not finish");
    QCOMPARE(counter.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(counter.readAllStandardOutput()).trimmed(), expected);
}

void TestPrinters::countsWithoutHoldingUpTheCaller_data()
{
    QTest::addColumn<QString>("server"); // a scheduler's folder, "silent" or "none"
    QTest::addColumn<int>("expected");

    QTest::newRow("One virtual queue") << CUPS_WITH_QUEUE << 1;
    QTest::newRow("No queue") << CUPS_WITHOUT_QUEUE << 0;
    QTest::newRow("A server that never answers: none, after the deadline") << "silent" << 0;
    QTest::newRow("No server at all") << "none" << 0;
}

// Each count asks afresh (a process of its own), so one test program can ask several servers.
// The caller's event loop keeps running while the print system thinks, and the answer comes
// within the deadline whatever the server does.
void TestPrinters::countsWithoutHoldingUpTheCaller()
{
    QFETCH(QString, server);
    QFETCH(int, expected);

    SilentServer silent;
    QVERIFY(silent.listening());
    QString socket;
    if (server == QLatin1String("silent"))
        socket = silent.path();
    else if (server == QLatin1String("none"))
        socket = silent.path() + QStringLiteral(".missing");
    else
        socket = schedulerSocket(server);
    qputenv("CUPS_SERVER", QFile::encodeName(socket));

    int ticks = 0;
    QTimer ticker;
    ticker.callOnTimeout([&ticks] { ++ticks; });
    ticker.start(20);
    QObject context;
    std::optional<int> answer;
    QElapsedTimer waited;
    waited.start();
    CountPrinters(&context, [&answer](int printers) { answer = printers; });
    QVERIFY2(!answer, "the answer came before the event loop ran");
    QTRY_VERIFY_WITH_TIMEOUT(answer.has_value(), PrinterCountDeadlineMs + 5000);
    QCOMPARE(*answer, expected);
    if (server == QLatin1String("silent")) {
        QCOMPARE(silent.connections(), 1);
        // The event loop ran all along (a tick every 20 ms over seconds), not only once the
        // answer was in (a blocked loop gives a missed tick once, not many).
        QVERIFY2(waited.elapsed() >= 1000 && ticks >= 10, qPrintable(QString::number(ticks)));
    }

    // No answer for a context that is gone.
    std::optional<int> late;
    {
        QObject shortLived;
        CountPrinters(&shortLived, [&late](int printers) { late = printers; });
    }
    QTest::qWait(200);
    QVERIFY(!late);
}

// "Print" against a print server that never answers: the chapter window keeps drawing and
// answering, a second "Print" meanwhile starts no second count, and after the deadline the
// window says there is no printer, once.
void TestPrinters::windowAnswersWhileASilentServerKeepsTheCount()
{
    TestEnvironment env;
    Recorders recorders;
    Seam<Printers>::replace(nullptr); // the real count; every other service recorded
    SilentServer silent;
    QVERIFY(silent.listening());
    qputenv("CUPS_SERVER", QFile::encodeName(silent.path()));
    ReaderPath = env.scratchFile(QStringLiteral("reader/acroread"));
    QPointer<ChapterWindow> window = ChapterWindow::showNew();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    recorders.log.clear();

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } painted;
    window->installEventFilter(&painted);
    QTimer repaint;
    repaint.callOnTimeout(window, [&window] { window->update(); });
    repaint.start(50);

    window->printButton->click();
    QTRY_COMPARE(silent.connections(), 1);
    window->printButton->click();
    QTest::qWait(500);
    QVERIFY(recorders.boxes.isEmpty());

    QTRY_VERIFY_WITH_TIMEOUT(!recorders.boxes.isEmpty(), PrinterCountDeadlineMs + 5000);
    // Drawn again and again while the count went on (a repaint asked for every 50 ms).
    QVERIFY2(painted.paints >= 10, qPrintable(QString::number(painted.paints)));
    QTest::qWait(200);
    QCOMPARE(recorders.log, QStringList{QStringLiteral("MsgBox 0 There is no a printer in your computer.")});
    QCOMPARE(silent.connections(), 1);
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestPrinters)
#include "tst_printers.moc"
