/*
 * Drives the chapter window's Open and Print buttons inside a TestEnvironment, with Recorders
 * standing in for outside services and logging each call as a line such as "StartReader <path>
 * [<args>]" or "MsgBox ...". Every test sets the global ReaderPath, shows a window with
 * ChapterWindow::showNew, clicks options, clears the log and then clicks one button, so each
 * comparison sees only the lines that one action produced. documentChoice checks which file a
 * selection maps to. messageRoads walks the branches of messages and program endings, one table
 * row at a time. printWaitsForTheCount holds the printer count back to see what the window does
 * while it is pending.
 */
#include "buildsettings.h"
#include "outside/messagebox.h"
#include "startup/globals.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "windows/chapterwindow.h"

#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// What "Open" and "Print" of the chapter window do: which document they address, which
// checks they make and which messages they show, with every outside service recorded.
class TestChapterActions : public QObject {
    Q_OBJECT
private slots:
    void documentChoice_data();
    void documentChoice();
    void messageRoads_data();
    void messageRoads();
    void printWaitsForTheCount();
};

namespace {

// Clicks each named radio button in turn. A name with no matching option fails with that name in
// the message, instead of dereferencing a null pointer.
void clickAll(ChapterWindow *window, const QStringList &names)
{
    for (const QString &name : names) {
        auto *option = window->findChild<QRadioButton *>(name);
        QVERIFY2(option, qPrintable(QStringLiteral("no option ") + name));
        option->click();
    }
}

// Builds the log line the recorders write for a reader start, with the arguments comma-separated
// in brackets; e.g. reader "r" and {"/p", "/h", "d"} give "StartReader r [/p, /h, d]".
QString startLine(const QString &reader, const QStringList &arguments)
{
    return QStringLiteral("StartReader %1 [%2]").arg(reader, arguments.join(QStringLiteral(", ")));
}

// Expected log line when the chosen document file is absent; shared by both table tests.
const QString ChapterMissing =
    QStringLiteral("MsgBox 16 This chapter is not existent, please reinstall the program.");

} // namespace

void TestChapterActions::documentChoice_data()
{
    QTest::addColumn<QStringList>("clicks");    // options clicked, in order
    QTest::addColumn<int>("chapterIndex");      // ChapterIndex afterwards
    QTest::addColumn<QString>("document");      // below the application folder
    QTest::addColumn<bool>("testedBeforePrint"); // does "Print" look for it first?

    QTest::newRow("Fresh window: chapter 1") << QStringList() << 0 << "Chapters/C1.pdf" << false;
    // Chapter documents are numbered from one while ChapterIndex counts from zero, so index 8 maps
    // to C9 and index 9 to C10, with no padding.
    QTest::newRow("Chapter index 8 is C9, not C8")
        << QStringList{"chapterOption_8"} << 8 << "Chapters/C9.pdf" << false;
    QTest::newRow("Chapter index 9 is C10, no leading zero")
        << QStringList{"chapterOption_9"} << 9 << "Chapters/C10.pdf" << false;
    QTest::newRow("Chapter index 12 is C13")
        << QStringList{"chapterOption_12"} << 12 << "Chapters/C13.pdf" << false;
    // Cover, Introduction and Index pick their own document but leave ChapterIndex at the last
    // chapter clicked. They are also the only rows where Print checks the file before starting the
    // reader.
    QTest::newRow("Introduction wins over the chapter index")
        << QStringList{"chapterOption_4", "introductionOption"} << 4 << "Chapters/Introduction.pdf"
        << true;
    QTest::newRow("Index wins over the chapter index")
        << QStringList{"chapterOption_6", "indexOption"} << 6 << "Chapters/Index.pdf" << true;
    QTest::newRow("Cover leaves the chapter index")
        << QStringList{"chapterOption_4", "coverOption"} << 4 << "Chapters/Cover.pdf" << true;
    QTest::newRow("A chapter after the cover takes its own index")
        << QStringList{"coverOption", "chapterOption_12"} << 12 << "Chapters/C13.pdf" << false;
    QTest::newRow("Back to a chapter after the index and introduction")
        << QStringList{"chapterOption_2", "indexOption", "introductionOption", "chapterOption_10"}
        << 10 << "Chapters/C11.pdf" << false;
}

// Open with the document there starts the reader on it; open without it reports it missing;
// print without it reports it missing only for the cover, introduction and index.
void TestChapterActions::documentChoice()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, chapterIndex);
    QFETCH(QString, document);
    QFETCH(bool, testedBeforePrint);

    TestEnvironment env;
    Recorders recorders;
    // ReaderPath is a global the window reads. scratchFile puts the reader under the scratch area,
    // and the Open rows rely on it being present there.
    ReaderPath = env.scratchFile(QStringLiteral("reader/acroread"));
    ChapterWindow *window = ChapterWindow::showNew();
    clickAll(window, clicks);
    // Checked before any action, so the later check can show that neither button changed the
    // selection.
    QCOMPARE(window->ChapterIndex, qint16(chapterIndex));
    const QString full = env.book() + document;

    // First pass: the document exists, so Open must start the reader with the full path as its
    // only argument.
    env.addFile(document);
    recorders.log.clear();
    window->openButton->click();
    QCOMPARE(recorders.log, QStringList{startLine(ReaderPath, {full})});

    // Second pass: the file is removed so both actions run against a missing document. QVERIFY
    // makes sure the removal happened, otherwise the missing-document expectations would not
    // apply.
    QVERIFY(QFile::remove(full));
    recorders.log.clear();
    window->openButton->click();
    QCOMPARE(recorders.log, QStringList{ChapterMissing});

    recorders.log.clear();
    // Print counts printers and asks first. Only afterwards does it either report the missing file
    // (cover, introduction, index) or start the reader on the missing chapter with the /p and /h
    // switches.
    window->printButton->click();
    QStringList printed = {QStringLiteral("PrinterCount"),
                           QStringLiteral("MsgBox 36 Are you sure you want to print this chapter?")};
    printed << (testedBeforePrint ? ChapterMissing
                                  : startLine(ReaderPath, {QStringLiteral("/p"), QStringLiteral("/h"), full}));
    QCOMPARE(recorders.log, printed);

    // Neither action changes the selection.
    QCOMPARE(window->ChapterIndex, qint16(chapterIndex));
    QVERIFY(window->isVisible());
}

void TestChapterActions::messageRoads_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("option");     // option clicked first ("" for none: chapter 1)
    QTest::addColumn<bool>("readerThere");
    QTest::addColumn<bool>("documentThere");
    QTest::addColumn<int>("printers");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("readerStarts");
    QTest::addColumn<QStringList>("expected"); // {reader} and {doc} stand for the paths
    QTest::addColumn<bool>("ends");

    // Assembled from pieces, with the vendor site from BuildSettings between the message text and
    // the page path, so the expectation follows whatever that build setting holds.
    const QString readerMissing =
        QStringLiteral("MsgBox 16 Acrobat Reader\u00AE is not installed in this computer, you can "
                       "install it from:\r\n") +
        QString::fromUtf8(BuildSettings::ReaderVendorSite) +
        QStringLiteral("products/acrobat/readstep2.html");
    const QString noPrinter = QStringLiteral("MsgBox 0 There is no a printer in your computer.");
    const QString question = QStringLiteral("MsgBox 36 Are you sure you want to print this chapter?");
    const QString notStarted = QStringLiteral("MsgBox 16 The reader could not be started.");
    const QString open = QStringLiteral("StartReader {reader} [{doc}]");
    const QString printing = QStringLiteral("StartReader {reader} [/p, /h, {doc}]");
    const QList<int> none;

    // Open looks for the reader before anything else. Without it, the program ends after the
    // message and the document's state plays no part.
    QTest::newRow("Open without a reader ends the program, document never looked at")
        << false << "" << false << false << 1 << none << true << QStringList{readerMissing, "EndProgram"} << true;
    QTest::newRow("Open without a reader ends the program even with the document there")
        << false << "coverOption" << false << true << 1 << none << true
        << QStringList{readerMissing, "EndProgram"} << true;
    QTest::newRow("Open of a missing document starts nothing and keeps the window")
        << false << "chapterOption_5" << true << false << 1 << none << true
        << QStringList{ChapterMissing} << false;
    QTest::newRow("Open starts the reader") << false << "" << true << true << 1 << none << true
                                            << QStringList{open} << false;
    // A reader that fails to start is silent on Open but reported on Print; compare the last row.
    QTest::newRow("Open with a reader that will not start stays quiet")
        << false << "" << true << true << 1 << none << false << QStringList{open} << false;
    // A printer count of zero stops Print before the question is asked.
    QTest::newRow("Print with no printer asks nothing and starts nothing")
        << true << "" << true << true << 0 << none << true << QStringList{"PrinterCount", noPrinter} << false;
    QTest::newRow("Print answered No starts nothing")
        << true << "" << true << true << 1 << QList<int>{AnswerNo} << true
        << QStringList{"PrinterCount", question} << false;
    QTest::newRow("Print answered Yes starts the reader")
        << true << "" << true << true << 1 << QList<int>{AnswerYes} << true
        << QStringList{"PrinterCount", question, printing} << false;
    QTest::newRow("Print of a missing cover says so after the question")
        << true << "coverOption" << true << false << 1 << none << true
        << QStringList{"PrinterCount", question, ChapterMissing} << false;
    // For chapters, Print does not check the file, so the missing document still reaches the
    // reader start.
    QTest::newRow("Print of a missing chapter leaves it to the reader")
        << true << "chapterOption_3" << true << false << 1 << none << true
        << QStringList{"PrinterCount", question, printing} << false;
    // Print never checks the reader file. With readerThere false it still starts the reader, here
    // with two printers counted.
    QTest::newRow("Print does not look for the reader")
        << true << "" << false << true << 2 << none << true
        << QStringList{"PrinterCount", question, printing} << false;
    QTest::newRow("Print with a reader that will not start says so and goes on")
        << true << "" << false << true << 1 << none << false
        << QStringList{"PrinterCount", question, printing, notStarted} << false;
}

// Builds one row's outside world, clicks one button and compares the whole log.
// recorders.printerCount, answers and readerStarts choose what the recorded services reply.
void TestChapterActions::messageRoads()
{
    QFETCH(bool, print);
    QFETCH(QString, option);
    QFETCH(bool, readerThere);
    QFETCH(bool, documentThere);
    QFETCH(int, printers);
    QFETCH(QList<int>, answers);
    QFETCH(bool, readerStarts);
    QFETCH(QStringList, expected);
    QFETCH(bool, ends);

    TestEnvironment env;
    Recorders recorders;
    recorders.printerCount = printers;
    recorders.answers = answers;
    recorders.readerStarts = readerStarts;
    // Unlike scratchFile, this only forms the path. The reader file is written only when the row
    // says it is there, which is how the reader-missing rows are made.
    ReaderPath = env.scratch() + QStringLiteral("reader/acroread");
    if (readerThere)
        writeFile(ReaderPath, "reader");
    ChapterWindow *window = ChapterWindow::showNew();
    if (!option.isEmpty())
        clickAll(window, {option});
    // Mirrors the window's naming. Cover maps to Cover.pdf, no click leaves chapter 1, and
    // chapterOption_N maps to C(N+1); e.g. chapterOption_5 gives C6.pdf. Only these three kinds of
    // option appear in the rows.
    const QString document =
        option == QStringLiteral("coverOption") ? QStringLiteral("Chapters/Cover.pdf")
        : option.isEmpty()                      ? QStringLiteral("Chapters/C1.pdf")
                           : QStringLiteral("Chapters/C%1.pdf").arg(option.section(u'_', 1).toInt() + 1);
    if (documentThere)
        env.addFile(document);
    // Saved so that a row which keeps the window can prove the action left the selection alone.
    const qint16 indexBefore = window->ChapterIndex;
    recorders.log.clear();

    (print ? window->printButton : window->openButton)->click();

    // Placeholders are filled in only now, with the actual reader path and the document under
    // env.book(), so the table can be written without knowing the scratch folders.
    for (QString &line : expected)
        line.replace(QStringLiteral("{reader}"), ReaderPath).replace(QStringLiteral("{doc}"), env.book() + document);
    QCOMPARE(recorders.log, expected);
    // recorders.ends counts program endings: exactly one is expected on the reader-missing rows
    // and none elsewhere.
    QCOMPARE(recorders.ends, ends ? 1 : 0);
    // After an ending the window is not checked further. Otherwise it must still be shown, with
    // the same index and the clicked option still checked.
    if (!ends) {
        QVERIFY(window->isVisible());
        QCOMPARE(window->ChapterIndex, indexBefore);
        if (!option.isEmpty())
            QVERIFY(window->findChild<QRadioButton *>(option)->isChecked());
    }
}

// The print system may take its time to count the printers. Until it answers, the window
// goes on answering, a second "Print" is the same print (one count, one question), and a
// window closed meanwhile asks nothing.
void TestChapterActions::printWaitsForTheCount()
{
    TestEnvironment env;
    Recorders recorders;
    // With holdPrinterCount, the recorded count gives no answer until answerPrinterCount is
    // called, which keeps the print pending.
    recorders.holdPrinterCount = true;
    ReaderPath = env.scratchFile(QStringLiteral("reader/acroread"));
    const QString document = env.addFile(QStringLiteral("Chapters/C1.pdf"));
    const QString question = QStringLiteral("MsgBox 36 Are you sure you want to print this chapter?");
    const QString printing =
        startLine(ReaderPath, {QStringLiteral("/p"), QStringLiteral("/h"), document});
    // QPointer gives a guarded handle, so the window can be deleted later through data().
    QPointer<ChapterWindow> window = ChapterWindow::showNew();
    recorders.log.clear();

    // Two Print clicks while the count is pending log one PrinterCount. Open still runs at once
    // and starts the reader, so the pending print neither blocks the window nor repeats.
    window->printButton->click();
    window->printButton->click();
    window->openButton->click();
    QCOMPARE(recorders.log, (QStringList{QStringLiteral("PrinterCount"), startLine(ReaderPath, {document})}));

    recorders.log.clear();
    // Releasing the count finishes the first print: the question, then the reader start with the
    // print switches, and nothing for the second click.
    recorders.answerPrinterCount();
    QCOMPARE(recorders.log, (QStringList{question, printing}));

    // Once answered, "Print" counts afresh; the window goes before the answer comes.
    recorders.log.clear();
    window->printButton->click();
    QCOMPARE(recorders.log, QStringList{QStringLiteral("PrinterCount")});
    // The window is destroyed while the new count is pending. The answer must then log nothing
    // further and ask no question, leaving only the first print's box in recorders.boxes.
    delete window.data();
    recorders.answerPrinterCount();
    QCOMPARE(recorders.log, QStringList{QStringLiteral("PrinterCount")});
    QVERIFY(recorders.boxes.size() == 1);
}

// QtTest entry point: creates the application object and runs every private slot of the class.
QTEST_MAIN(TestChapterActions)
#include "tst_chapteractions.moc"
