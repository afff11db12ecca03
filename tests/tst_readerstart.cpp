#include "outside/readerstart.h"
#include "outside/seam.h"
#include "startup/appfolder.h"
#include "startup/globals.h"
#include "support/readerrecord.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "windows/chapterwindow.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

#include <unistd.h>

// Opening and printing start a real reader process. A recording program stands in for
// the reader and writes down the arguments it receives, so the test sees exactly what a
// reader would get, without a shell or a joined command line in between.
class TestReaderStart : public QObject {
    Q_OBJECT
private slots:
    void readerGetsTheDocument_data();
    void readerGetsTheDocument();
    void readerThatCannotStart();
};

namespace {

const QStringList StandardStreams{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};

// Copies the recording program to `path` as the user's reader.
QString installReader(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile::remove(path);
    if (!QFile::copy(QStringLiteral(RECORDING_READER), path))
        return {};
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

} // namespace

void TestReaderStart::readerGetsTheDocument_data()
{
    QTest::addColumn<QString>("folderName"); // the application folder, below the scratch folder
    QTest::addColumn<QString>("readerName"); // the reader program, below the scratch folder
    QTest::addColumn<bool>("print");

    const QString plainBook = QStringLiteral("book");
    const QString plainReader = QStringLiteral("reader/acroread");
    const QString oddBook =
        QStringLiteral("my \"odd\" 'book'; $(touch lexivo-injected) Grammatik \u00e4\u00f6\u00fc \u00e9");
    const QString oddReader = QStringLiteral("Reader \"X\"; $(touch lexivo-injected)/Lesen \u00df");

    QTest::newRow("Open, plain paths") << plainBook << plainReader << false;
    QTest::newRow("Print, plain paths") << plainBook << plainReader << true;
    QTest::newRow("Open, blanks quotes ; $() non-ASCII stay one argument")
        << oddBook << oddReader << false;
    QTest::newRow("Print, blanks quotes ; $() non-ASCII stay one argument")
        << oddBook << oddReader << true;
}

void TestReaderStart::readerGetsTheDocument()
{
    QFETCH(QString, folderName);
    QFETCH(QString, readerName);
    QFETCH(bool, print);

    TestEnvironment env;
    Recorders recorders;
    ScopedSeam<ReaderStarter> realReader(&ReaderStarter::real());

    const QString book = env.scratch() + folderName + u'/';
    writeFile(book + QStringLiteral("Chapters/C3.pdf"), "%PDF-1.4");
    setAppFolderForTesting(book);
    ReaderPath = installReader(env.scratch() + readerName);
    QVERIFY2(!ReaderPath.isEmpty(), "could not install the recording reader");
    const QString record = env.scratch() + QStringLiteral("record");
    qputenv("LEXIVO_RECORDING_FILE", QFile::encodeName(record));

    // Descriptors the launcher has open without closing them on exec, as the web engine's
    // are: none of them may reach the reader.
    int pipe[2];
    QCOMPARE(::pipe(pipe), 0);
    const auto closePipe = qScopeGuard([&] {
        ::close(pipe[0]);
        ::close(pipe[1]);
    });

    ChapterWindow *window = ChapterWindow::showNew();
    window->chapterOptions[2]->click();
    (print ? window->printButton : window->openButton)->click();

    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(record), 10000);
    const QString document = book + QStringLiteral("Chapters/C3.pdf");
    const QStringList expected =
        print ? QStringList{QStringLiteral("/p"), QStringLiteral("/h"), document}
              : QStringList{document};
    QCOMPARE(RecordedArguments(record), expected);
    QVERIFY2(RecordedDescriptorNumbers(record) == StandardStreams,
             qPrintable(QStringLiteral("the reader was given more than its standard streams:\n") +
                        RecordedDescriptors(record).join(u'\n')));
    QVERIFY(recorders.entries(QStringLiteral("MsgBox 16")).isEmpty());
    QVERIFY2(!QFile::exists(QStringLiteral("lexivo-injected")) &&
                 !QFile::exists(env.scratch() + QStringLiteral("lexivo-injected")),
             "a shell ran part of a path");
    qunsetenv("LEXIVO_RECORDING_FILE");
}

// A reader path that names a file which is no program: printing says so and the program
// goes on; opening passes over it quietly.
void TestReaderStart::readerThatCannotStart()
{
    TestEnvironment env;
    Recorders recorders;
    ScopedSeam<ReaderStarter> realReader(&ReaderStarter::real());
    env.addFile(QStringLiteral("Chapters/C1.pdf"));
    ReaderPath = env.scratchFile(QStringLiteral("reader/notes.txt"), "no program");

    ChapterWindow *window = ChapterWindow::showNew();
    window->openButton->click();
    QCOMPARE(recorders.boxes.size(), 0);

    window->printButton->click();
    QCOMPARE(recorders.entries(QStringLiteral("MsgBox")),
             QStringList({QStringLiteral("MsgBox 36 Are you sure you want to print this chapter?"),
                          QStringLiteral("MsgBox 16 The reader could not be started.")}));
    QCOMPARE(recorders.ends, 0);
    QVERIFY(window->isVisible());
}

QTEST_MAIN(TestReaderStart)
#include "tst_readerstart.moc"
