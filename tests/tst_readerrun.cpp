// The book's reader inside the test process: how it reads its command line, and that a
// failure reaches the user through the program's error box.
#include "reader/readerarguments.h"
#include "reader/readerrun.h"
#include "support/recorders.h"
#include "support/testenv.h"

#include <QTest>

// The enum needs a declared metatype before QTest::addColumn<Action> and QFETCH can carry it in a
// data row.
Q_DECLARE_METATYPE(ReaderRequest::Action)

class TestReaderRun : public QObject {
    Q_OBJECT
private slots:
    void readsItsCommandLine_data();
    void readsItsCommandLine();
    void failureShowsTheReasonInAnErrorBox_data();
    void failureShowsTheReasonInAnErrorBox();
    void usageErrorShowsNoBox();
};

// Each row gives an argument list and the action and document that ParseReaderArguments must
// return for it. Rows that must be rejected expect Usage with an empty document, so a parse that
// rejects the list but keeps a path still fails the row.
void TestReaderRun::readsItsCommandLine_data()
{
    using Action = ReaderRequest::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("document");

    const QString doc = QStringLiteral("/book/Chapters/C3.pdf");
    // The path holds a blank, both kinds of quote, a semicolon, a dollar sign and a non-ASCII
    // letter. Its row checks that the parser keeps one argument whole and never splits or unquotes
    // it.
    const QString odd = QStringLiteral("/my book/\"quoted\" 'x'; $HOME ü/C3.pdf");
    QTest::newRow("A document alone is opened") << QStringList{doc} << Action::Open << doc;
    QTest::newRow("/p /h before the document prints it")
        << QStringList{QStringLiteral("/p"), QStringLiteral("/h"), doc} << Action::Print << doc;
    // Print needs "/p" and then "/h", in any letter case, followed by exactly one document. The
    // rows further down show that a reversed order, a single switch, an unknown switch or an extra
    // trailing argument each fall back to Usage.
    QTest::newRow("Switches in capitals")
        << QStringList{QStringLiteral("/P"), QStringLiteral("/H"), doc} << Action::Print << doc;
    QTest::newRow("Switches in mixed case")
        << QStringList{QStringLiteral("/p"), QStringLiteral("/H"), doc} << Action::Print << doc;
    QTest::newRow("Blanks, quotes and shell characters stay in the one argument")
        << QStringList{QStringLiteral("/p"), QStringLiteral("/h"), odd} << Action::Print << odd;
    QTest::newRow("A relative document")
        << QStringList{QStringLiteral("C3.pdf")} << Action::Open << QStringLiteral("C3.pdf");

    // From here on every row is rejected: it has no document, a switch or option where the
    // document should be, or too many or wrongly ordered arguments.
    QTest::newRow("Nothing at all") << QStringList{} << Action::Usage << QString();
    QTest::newRow("An empty document") << QStringList{QString()} << Action::Usage << QString();
    QTest::newRow("Print switches without a document")
        << QStringList{QStringLiteral("/p"), QStringLiteral("/h")} << Action::Usage << QString();
    QTest::newRow("A switch alone is no document")
        << QStringList{QStringLiteral("/P")} << Action::Usage << QString();
    QTest::newRow("An option is no document")
        << QStringList{QStringLiteral("--help")} << Action::Usage << QString();
    QTest::newRow("Only one switch")
        << QStringList{QStringLiteral("/p"), doc} << Action::Usage << QString();
    QTest::newRow("Switches the other way round")
        << QStringList{QStringLiteral("/h"), QStringLiteral("/p"), doc} << Action::Usage
        << QString();
    QTest::newRow("An unknown switch")
        << QStringList{QStringLiteral("/x"), QStringLiteral("/h"), doc} << Action::Usage
        << QString();
    QTest::newRow("A switch where the document belongs")
        << QStringList{QStringLiteral("/p"), QStringLiteral("/h"), QStringLiteral("/h")}
        << Action::Usage << QString();
    QTest::newRow("Two documents") << QStringList{doc, doc} << Action::Usage << QString();
    QTest::newRow("Something after the document")
        << QStringList{QStringLiteral("/p"), QStringLiteral("/h"), doc, QStringLiteral("2")}
        << Action::Usage << QString();
}

// Both fields are compared, so a row passes only when the action and the document match together.
void TestReaderRun::readsItsCommandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(ReaderRequest::Action, action);
    QFETCH(QString, document);

    const ReaderRequest request = ParseReaderArguments(arguments);
    QCOMPARE(request.action, action);
    QCOMPARE(request.document, document);
}

// Each row chooses printing or opening and whether the path names a folder. The reason is a
// template whose %1 the test fills with that path, so the box must name the exact document that
// failed.
void TestReaderRun::failureShowsTheReasonInAnErrorBox_data()
{
    QTest::addColumn<bool>("print");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<QString>("reason");

    QTest::newRow("Printing a missing document")
        << true << false << "The document cannot be found: %1";
    QTest::newRow("Opening a missing document")
        << false << false << "The document cannot be found: %1";
    QTest::newRow("Printing a folder") << true << true << "The document cannot be read: %1";
    QTest::newRow("Opening a folder") << false << true << "The document cannot be read: %1";
}

void TestReaderRun::failureShowsTheReasonInAnErrorBox()
{
    QFETCH(bool, print);
    QFETCH(bool, folder);
    QFETCH(QString, reason);

    // The recorders object is read after the run for the boxes that were shown.
    TestEnvironment environment;
    Recorders recorders;
    // Folder rows name the Chapters folder itself. The other rows name Chapters/C3.pdf, which this
    // test never adds, so that path is missing.
    const QString document = environment.book() + (folder ? QStringLiteral("Chapters")
                                                          : QStringLiteral("Chapters/C3.pdf"));
    // Adding a file inside Chapters makes the folder exist, so the folder rows reach the "cannot
    // be read" reason and not the "cannot be found" one.
    if (folder)
        environment.addFile(QStringLiteral("Chapters/C1.pdf"));
    QStringList arguments{document};
    // Printing passes the same document after the two switches, so both modes fail on the same
    // path.
    if (print)
        arguments = QStringList{QStringLiteral("/p"), QStringLiteral("/h"), document};

    // The run must report the failure twice over: as ReaderFailed and as exactly one box in error
    // style, not several boxes and not only through the return value.
    QCOMPARE(RunReader(arguments), ReaderFailed);
    QCOMPARE(recorders.boxes.size(), 1);
    QCOMPARE(recorders.boxes[0].text, reason.arg(document));
    QCOMPARE(recorders.boxes[0].style, MsgError);
}

// A lone "/p" parses as Usage. RunReader then returns ReaderUsageError and must leave
// recorders.log empty, so a usage error shows no box and records nothing else either.
void TestReaderRun::usageErrorShowsNoBox()
{
    Recorders recorders;
    QCOMPARE(RunReader({QStringLiteral("/p")}), ReaderUsageError);
    QVERIFY(recorders.log.isEmpty());
}

QTEST_MAIN(TestReaderRun)
#include "tst_readerrun.moc"
