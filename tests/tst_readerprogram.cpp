// The book's reader as the launcher starts it: the real program, on an X display of the
// test's own, printing through private CUPS schedulers (one whose default queue takes jobs,
// one whose default queue refuses them, one with a printer but no default, one with no
// printer at all) and opening documents with the PDF viewer that the user's desktop
// settings name (a recording program here). What was printed is read back from CUPS.
#include "support/pdfviewer.h"
#include "support/printjobs.h"
#include "support/readerrecord.h"
#include "support/testenv.h"
#include "support/xdisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The reader program as it sits in the built book folder; every run starts this file.
const QString Reader = QStringLiteral(LEXIVO_BOOK_DIR "/lexivo-reader");
// The queue name used on every private scheduler; it also appears in the refusing scheduler's
// expected message.
const QString Queue = QStringLiteral("virtual");

// How a run of the reader ended.
struct ReaderRun {
    // Stays false when the reader could not be started, or when it had to be killed after not
    // ending.
    bool finished = false;
    // Left at -1 when the reader never started or did not end normally, so a crash cannot pass as
    // exit code 0.
    int exitCode = -1;
    QString standardError;
    QStringList boxTitles; // the windows it showed, each answered with Return
};

} // namespace

class TestReaderProgram : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void printsOnTheDefaultPrinter_data();
    void printsOnTheDefaultPrinter();
    void opensInTheDesktopsPdfViewer_data();
    void opensInTheDesktopsPdfViewer();
    void failureIsShownAndNothingIsPrinted_data();
    void failureIsShownAndNothingIsPrinted();
    void wrongCommandLineGivesUsage_data();
    void wrongCommandLineGivesUsage();

private:
    QProcessEnvironment readerEnvironment(const QString &scheduler, const QString &viewer) const;
    ReaderRun run(const QStringList &arguments, const QProcessEnvironment &environment) const;

    PrivateDisplay m_display;
    QTemporaryDir m_root;
    QString m_plainBook; // the generated book's Chapters folder
    QString m_oddBook;   // a copy of it in a folder with blanks, quotes and non-ASCII
    QString m_recording; // where the recording viewer writes what it was given
    // Kinds are "default", "refusing", "queue", "empty" and "stopped"; the value is the
    // CUPS_SERVER setting for that kind.
    QMap<QString, QString> m_schedulers; // kind -> socket
};

void TestReaderProgram::initTestCase()
{
    // Each external tool the display and desktop set-up rely on must be on the PATH, or the whole
    // test case stops with a hint.
    for (const char *tool :
         {"Xvfb", "openbox", "xdotool", "xprop", "xdg-open", "xdg-mime", "file"}) {
        QVERIFY2(
            !QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
            qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps.sh").arg(tool)));
    }
    const std::pair<QString, QString> schedulers[] = {
        {QStringLiteral("default"), QStringLiteral(CUPS_DEFAULT_QUEUE)},
        {QStringLiteral("refusing"), QStringLiteral(CUPS_REFUSING_QUEUE)},
        {QStringLiteral("queue"), QStringLiteral(CUPS_WITH_QUEUE)},
        {QStringLiteral("empty"), QStringLiteral(CUPS_WITHOUT_QUEUE)}};
    for (const auto &[kind, folder] : schedulers) {
        // The build's set-up writes each scheduler's socket into its folder; an empty answer means
        // the schedulers were not started, as when the test runs outside ctest.
        const QString socket = SchedulerSocket(folder);
        QVERIFY2(!socket.isEmpty(), qPrintable(QStringLiteral("no private %1 scheduler: run this "
                                                              "test through ctest, which starts it")
                                                   .arg(kind)));
        m_schedulers.insert(kind, socket);
    }
    // Where no scheduler runs: the print service is stopped.
    m_schedulers.insert(QStringLiteral("stopped"),
                        m_root.filePath(QStringLiteral("stopped/cups.sock")));

    QVERIFY(m_root.isValid());
    // The XDG Base Directory rules want the runtime folder to be owner-only, so it is made with
    // read, write and execute for the owner alone.
    const QString runtime = m_root.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner));
    m_plainBook = QStringLiteral(LEXIVO_BOOK_DIR "/Chapters/");
    // Double quotes, single quotes, a semicolon, a dollar sign, blanks and a non-ASCII letter all
    // sit in the path, so any quoting slip in how the reader passes the name should show.
    m_oddBook = m_root.filePath(QStringLiteral("Das \"Buch\" der 'Grammatik'; Übung $1/Chapters/"));
    QVERIFY(QDir().mkpath(m_oddBook));
    // Only the two documents the tests use are copied into the odd folder.
    for (const char *name : {"C3.pdf", "Cover.pdf"}) {
        QVERIFY(QFile::copy(m_plainBook + QLatin1String(name), m_oddBook + QLatin1String(name)));
    }
    // The users' desktop settings: one has the recording viewer for PDF, one a viewer that
    // fails at once, one none at all.
    const std::pair<QString, QString> viewers[] = {
        {QStringLiteral("recording"), QStringLiteral(RECORDING_READER)},
        {QStringLiteral("failing"), QStandardPaths::findExecutable(QStringLiteral("false"))}};
    // The "none" user gets no settings at all, so its data and config folders are never created.
    for (const auto &[name, program] : viewers) {
        QVERIFY(InstallPdfViewer(m_root.filePath(name + QStringLiteral("/data")),
                                 m_root.filePath(name + QStringLiteral("/config")), program));
    }
    m_recording = m_root.filePath(QStringLiteral("viewer-record"));

    QString error;
    QVERIFY2(m_display.start(QSize(1024, 768), &error), qPrintable(error));
}

void TestReaderProgram::cleanupTestCase()
{
    m_display.stop();
}

// The reader's world: the display, the scheduler of `kind`, and the desktop settings of a
// user with the `viewer` ("recording", "failing" or "none") for PDF. Nothing of the
// machine's own printers or desktop settings gets in.
QProcessEnvironment TestReaderProgram::readerEnvironment(const QString &kind,
                                                         const QString &viewer) const
{
    // Starts from the private display's environment and then strips anything that could reach the
    // machine's own printers or desktop.
    QProcessEnvironment environment = m_display.environment();
    // LPDEST and PRINTER choose a CUPS destination and would override the scheduler's default; the
    // desktop variables could steer the reader towards a desktop-specific opener.
    for (const char *name : {"LPDEST", "PRINTER", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION",
                             "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "WAYLAND_DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    const QString home = m_root.filePath(QStringLiteral("home"));
    const QString nowhere = m_root.filePath(QStringLiteral("nowhere"));
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"),
                       m_root.filePath(QStringLiteral("runtime")));
    // An unknown kind would give an empty CUPS_SERVER, but every kind used here is filled in by
    // initTestCase.
    environment.insert(QStringLiteral("CUPS_SERVER"), m_schedulers.value(kind));
    environment.insert(QStringLiteral("XDG_DATA_HOME"),
                       m_root.filePath(viewer + QStringLiteral("/data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       m_root.filePath(viewer + QStringLiteral("/config")));
    // System-wide data and config folders point at a folder that is never made, so only the user's
    // viewer settings count.
    environment.insert(QStringLiteral("XDG_DATA_DIRS"), nowhere);
    environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), nowhere);
    environment.insert(QStringLiteral("LEXIVO_RECORDING_FILE"), m_recording);
    return environment;
}

// Runs the reader; every window it shows is answered with Return, as a user closes a box.
ReaderRun TestReaderProgram::run(const QStringList &arguments,
                                 const QProcessEnvironment &environment) const
{
    // If the start fails, the default outcome is returned: not finished and exit code -1.
    ReaderRun outcome;
    QProcess reader;
    reader.setProcessEnvironment(environment);
    reader.setWorkingDirectory(m_root.path());
    reader.start(Reader, arguments);
    if (!reader.waitForStarted())
        return outcome;
    QStringList windows;
    // Settled once the reader has ended or shows at least one window; as a side effect it fills
    // windows with that reader's windows.
    const auto settled = [&] {
        if (reader.state() == QProcess::NotRunning)
            return true;
        windows = m_display.windowsOf(reader.processId(), QStringLiteral(".*"));
        return !windows.isEmpty();
    };
    // Waits up to 30 seconds for a window or an exit. Each window found has its title recorded and
    // gets Return, then the reader has 10 seconds to end. If it is still running after that, the
    // loop stops.
    while (QTest::qWaitFor(settled, 30000) && reader.state() != QProcess::NotRunning) {
        for (const QString &window : windows) {
            outcome.boxTitles << m_display
                                     .run(QStringLiteral("xdotool"),
                                          {QStringLiteral("getwindowname"), window})
                                     .trimmed();
            m_display.key(window, QStringLiteral("Return"));
        }
        if (!QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 10000))
            break;
    }
    // One more second to end. A reader that is still running is killed, so no process outlives the
    // test.
    outcome.finished = reader.waitForFinished(1000) || reader.state() == QProcess::NotRunning;
    if (!outcome.finished) {
        reader.kill();
        reader.waitForFinished();
    }
    outcome.exitCode = reader.exitStatus() == QProcess::NormalExit ? reader.exitCode() : -1;
    // Standard error is read only after the reader has ended, so it holds all of the output.
    outcome.standardError = QString::fromLocal8Bit(reader.readAllStandardError());
    return outcome;
}

void TestReaderProgram::printsOnTheDefaultPrinter_data()
{
    QTest::addColumn<bool>("oddFolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("switches");

    // The lower-case print switches; the third row checks that capitals are taken the same way.
    const QStringList lower{QStringLiteral("/p"), QStringLiteral("/h")};
    QTest::newRow("A chapter of the book") << false << "C3.pdf" << lower;
    QTest::newRow("A book folder with blanks, quotes and non-ASCII") << true << "C3.pdf" << lower;
    QTest::newRow("Switches in capitals")
        << true << "Cover.pdf" << QStringList{QStringLiteral("/P"), QStringLiteral("/H")};
}

void TestReaderProgram::printsOnTheDefaultPrinter()
{
    QFETCH(bool, oddFolder);
    QFETCH(QString, name);
    QFETCH(QStringList, switches);

    const QString socket = m_schedulers.value(QStringLiteral("default"));
    const QString document = (oddFolder ? m_oddBook : m_plainBook) + name;
    bool answered = false;
    // The last job already in the queue, so jobs from earlier tests are not counted; answered
    // reports whether the scheduler could be reached at all.
    const int before = LastJob(PrintedJobs(socket, Queue, &answered));
    QVERIFY2(answered, "the scheduler does not answer");

    const ReaderRun outcome =
        run(switches + QStringList{document},
            readerEnvironment(QStringLiteral("default"), QStringLiteral("recording")));
    QVERIFY2(outcome.finished, "the reader did not end");
    QCOMPARE(outcome.boxTitles, QStringList());
    QCOMPARE(outcome.standardError, QString());
    QCOMPARE(outcome.exitCode, 0);

    // Exactly one job, titled with the document's name, holding the document itself.
    const QList<PrintedJob> jobs = JobsAfter(PrintedJobs(socket, Queue), before);
    QCOMPARE(jobs.size(), 1);
    QCOMPARE(jobs[0].title, name);
    QVERIFY2(jobs[0].document == readFile(document), "the job holds another document");
    // Rules out a match between two empty documents.
    QVERIFY(!jobs[0].document.isEmpty());
    QVERIFY2(RecordedArguments(m_recording).isEmpty(), "printing started the viewer");
}

void TestReaderProgram::opensInTheDesktopsPdfViewer_data()
{
    QTest::addColumn<bool>("oddFolder");

    QTest::newRow("A chapter of the book") << false;
    QTest::newRow("A book folder with blanks, quotes and non-ASCII") << true;
}

void TestReaderProgram::opensInTheDesktopsPdfViewer()
{
    QFETCH(bool, oddFolder);

    // Removed first so a record left by an earlier test cannot satisfy the check below.
    QFile::remove(m_recording);
    const QString socket = m_schedulers.value(QStringLiteral("default"));
    const int before = LastJob(PrintedJobs(socket, Queue));
    const QString document = (oddFolder ? m_oddBook : m_plainBook) + QStringLiteral("C3.pdf");

    const ReaderRun outcome =
        run({document}, readerEnvironment(QStringLiteral("default"), QStringLiteral("recording")));
    QVERIFY2(outcome.finished, "the reader did not end");
    QCOMPARE(outcome.boxTitles, QStringList());
    QCOMPARE(outcome.exitCode, 0);
    // The viewer may write its record after the reader has already ended, so the comparison is
    // retried for up to ten seconds.
    QTRY_COMPARE_WITH_TIMEOUT(RecordedArguments(m_recording), QStringList{document}, 10000);
    QCOMPARE(JobsAfter(PrintedJobs(socket, Queue), before).size(), 0);
    QFile::remove(m_recording);
}

void TestReaderProgram::failureIsShownAndNothingIsPrinted_data()
{
    QTest::addColumn<QString>("scheduler");
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("document");
    QTest::addColumn<QString>("reason");

    const QString chapter = QStringLiteral(LEXIVO_BOOK_DIR "/Chapters/C3.pdf");
    const QString missing = QStringLiteral(LEXIVO_BOOK_DIR "/Chapters/C99.pdf");
    const QString folder = QStringLiteral(LEXIVO_BOOK_DIR "/Chapters");

    // Both the scheduler with a printer but no default and the one with no printer at all give the
    // same message.
    QTest::newRow("A printer but no default printer")
        << "queue"
        << "recording" << true << chapter
        << "There is no default printer: choose one in the printer settings.";
    QTest::newRow("No printer at all")
        << "empty"
        << "recording" << true << chapter
        << "There is no default printer: choose one in the printer settings.";
    QTest::newRow("The print service is not running")
        << "stopped"
        << "recording" << true << chapter << "The print service (CUPS) cannot be reached.";
    // The message carries the scheduler's own reason after the printer's name.
    QTest::newRow("The default printer refuses jobs")
        << "refusing"
        << "recording" << true << chapter
        << "The printer virtual did not accept the document: Destination \"virtual\" is not "
           "accepting jobs.";
    QTest::newRow("Printing a missing document")
        << "default"
        << "recording" << true << missing
        << QStringLiteral("The document cannot be found: %1").arg(missing);
    // A folder exists but is not a readable document, which gives "cannot be read" rather than
    // "cannot be found".
    QTest::newRow("Printing a folder")
        << "default"
        << "recording" << true << folder
        << QStringLiteral("The document cannot be read: %1").arg(folder);
    QTest::newRow("Opening a missing document")
        << "default"
        << "recording" << false << missing
        << QStringLiteral("The document cannot be found: %1").arg(missing);
    QTest::newRow("No viewer for PDF")
        << "default"
        << "none" << false << chapter
        << "There is no program for PDF documents: install a PDF viewer.";
    // The message names the viewer's desktop entry and the document.
    QTest::newRow("The viewer fails at once")
        << "default"
        << "failing" << false << chapter
        << QStringLiteral("The PDF viewer (%1) could not open the document: %2")
               .arg(PdfViewerEntry, chapter);
}

void TestReaderProgram::failureIsShownAndNothingIsPrinted()
{
    QFETCH(QString, scheduler);
    QFETCH(QString, viewer);
    QFETCH(bool, print);
    QFETCH(QString, document);
    QFETCH(QString, reason);

    const QString socket = m_schedulers.value(scheduler);
    bool answers = false;
    // The stopped kind has no scheduler, so answers stays false and the job count below is
    // skipped.
    const int before = LastJob(PrintedJobs(socket, Queue, &answers));
    QFile::remove(m_recording);
    QStringList arguments{document};
    // Printing puts the two switches before the document; otherwise the reader is only asked to
    // open it.
    if (print)
        arguments = QStringList{QStringLiteral("/p"), QStringLiteral("/h"), document};

    const ReaderRun outcome = run(arguments, readerEnvironment(scheduler, viewer));
    QVERIFY2(outcome.finished, "the reader did not end once its box was answered");
    // One box, titled as the program's boxes are, and the same reason on standard error.
    QCOMPARE(outcome.boxTitles, QStringList{QStringLiteral("Lexivo")});
    // Standard error holds exactly the reason and one newline, with nothing else.
    QCOMPARE(outcome.standardError, reason + QLatin1Char('\n'));
    QCOMPARE(outcome.exitCode, 1);
    if (answers)
        QCOMPARE(JobsAfter(PrintedJobs(socket, Queue), before).size(), 0);
    QVERIFY2(RecordedArguments(m_recording).isEmpty(), "the viewer was started");
}

void TestReaderProgram::wrongCommandLineGivesUsage_data()
{
    QTest::addColumn<QStringList>("arguments");

    const QString chapter = QStringLiteral(LEXIVO_BOOK_DIR "/Chapters/C3.pdf");
    QTest::newRow("Nothing at all") << QStringList{};
    QTest::newRow("Print switches without a document")
        << QStringList{QStringLiteral("/p"), QStringLiteral("/h")};
    QTest::newRow("An unknown switch")
        << QStringList{QStringLiteral("/x"), QStringLiteral("/h"), chapter};
    QTest::newRow("Two documents") << QStringList{chapter, chapter};
}

// A wrong command line is expected to give one usage line on standard error, exit code 2, no
// window and no printed job.
void TestReaderProgram::wrongCommandLineGivesUsage()
{
    QFETCH(QStringList, arguments);

    const QString socket = m_schedulers.value(QStringLiteral("default"));
    const int before = LastJob(PrintedJobs(socket, Queue));
    const ReaderRun outcome =
        run(arguments, readerEnvironment(QStringLiteral("default"), QStringLiteral("recording")));
    QVERIFY2(outcome.finished, "the reader did not end");
    QCOMPARE(outcome.boxTitles, QStringList());
    QVERIFY2(outcome.standardError.startsWith(QLatin1String("usage: lexivo-reader ")),
             qPrintable(outcome.standardError));
    QCOMPARE(outcome.standardError.count(QLatin1Char('\n')), 1);
    QCOMPARE(outcome.exitCode, 2);
    QCOMPARE(JobsAfter(PrintedJobs(socket, Queue), before).size(), 0);
}

// The test needs no GUI of its own: the only windows are the reader's, on the private display.
QTEST_GUILESS_MAIN(TestReaderProgram)
#include "tst_readerprogram.moc"
