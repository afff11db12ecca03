/*
 * Checks FileTest, which takes a path text and answers whether it names a visible, ordinary file.
 * The checks are table-driven, and each row runs in a fresh scratch folder. The paths rows build
 * one fixed tree (a file, a hidden file, a folder, and links to a file, a folder and a missing
 * target) and vary only the text. The wildcards rows vary the folder's files against one pattern
 * each. Two further tests cover empty text, which is judged against the current folder, and
 * special files such as pipes, devices and sockets, which must all fail.
 */
#include "startup/filetest.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class TestFileTest : public QObject {
    Q_OBJECT
private slots:
    void paths_data();
    void paths();
    void wildcards_data();
    void wildcards();
    void emptyTextSearchesTheCurrentFolder();
    void specialFilesFail();
};

// Each row names a text and whether FileTest must accept it. A match counts only when it is a
// visible, ordinary file or a link that ends at one; `*` and `?` ignore letter case, and brackets
// stay literal.
void TestFileTest::paths_data()
{
    QTest::addColumn<QString>("relative"); // below the scratch folder; "" for the folder itself
    QTest::addColumn<bool>("passes");

    QTest::newRow("Ordinary file") << "reader/acroread" << true;
    QTest::newRow("File with blanks, quotes and non-ASCII") << "my \"odd\" dir/Lesen ä;$(x).exe" << true;
    QTest::newRow("Missing file") << "reader/missing" << false;
    QTest::newRow("Folder") << "reader" << false;
    QTest::newRow("Folder with trailing slash") << "reader/" << false;
    QTest::newRow("Hidden file") << "reader/.hidden" << false;
    QTest::newRow("Wildcard that matches") << "reader/acro*" << true;
    QTest::newRow("Wildcard ignores letter case") << "reader/ACRO?EAD" << true;
    QTest::newRow("Wildcard matching only a folder") << "sub*" << false;
    QTest::newRow("Wildcard matching only a hidden file") << "reader/.hid*" << false;
    QTest::newRow("Wildcard matching nothing") << "reader/*.exe" << false;
    // No file has a bracket in its name, so this row fails; a glob that read `[a]` as a set would
    // have matched the reader file.
    QTest::newRow("Brackets are no wildcards") << "reader/[a]cro*" << false;
    QTest::newRow("Symbolic link to a file") << "reader/link" << true;
    QTest::newRow("Symbolic link to a folder") << "reader/dirlink" << false;
    QTest::newRow("Dangling symbolic link") << "reader/dangling" << false;
}

void TestFileTest::paths()
{
    QFETCH(QString, relative);
    QFETCH(bool, passes);

    // TestEnvironment is built anew for each row, so every row sees the same freshly made tree.
    TestEnvironment env;
    env.scratchFile(QStringLiteral("reader/acroread"));
    env.scratchFile(QStringLiteral("reader/.hidden"));
    env.scratchFile(QStringLiteral("my \"odd\" dir/Lesen ä;$(x).exe"));
    // Gives `sub*` a match that is only a folder, and gives `dirlink` a folder to point at.
    QDir().mkpath(env.scratch() + QStringLiteral("subfolder"));
    QFile::link(env.scratch() + QStringLiteral("reader/acroread"), env.scratch() + QStringLiteral("reader/link"));
    QFile::link(env.scratch() + QStringLiteral("subfolder"), env.scratch() + QStringLiteral("reader/dirlink"));
    // Nothing named `gone` is ever created, so this link dangles.
    QFile::link(env.scratch() + QStringLiteral("gone"), env.scratch() + QStringLiteral("reader/dangling"));

    QCOMPARE(FileTest(env.scratch() + relative), passes);
}

void TestFileTest::wildcards_data()
{
    QTest::addColumn<QStringList>("names"); // the ordinary files of the folder searched
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("passes");

    const QStringList noDot{"reader"};
    QTest::newRow("*.* finds a name without a dot") << noDot << "*.*" << true;
    QTest::newRow("*.* finds a name with dots") << QStringList{"archive.tar.gz"} << "*.*" << true;
    QTest::newRow("*.* skips hidden files") << QStringList{".profile"} << "*.*" << false;
    QTest::newRow("Name.* finds the name without an ending") << noDot << "READER.*" << true;
    QTest::newRow("Name.* finds the name with an ending") << QStringList{"reader.bin"} << "reader.*" << true;
    QTest::newRow("Name.* needs the whole name") << noDot << "read.*" << false;
    QTest::newRow("*.ending still needs the ending") << noDot << "*.exe" << false;
    QTest::newRow("*. is no other pattern") << noDot << "*." << false;
    QTest::newRow("Trailing ? matches no character") << noDot << "reader?" << true;
    QTest::newRow("Trailing ? matches one character") << QStringList{"reader9"} << "Reader?" << true;
    QTest::newRow("Trailing ? matches no more than one") << QStringList{"reader99"} << "reader?" << false;
    QTest::newRow("Trailing ?? matches fewer") << noDot << "read??" << true;
    QTest::newRow("Trailing ?? matches no more than two") << noDot << "rea??" << false;
    QTest::newRow("Leading ? is one character") << noDot << "?reader" << false;
    QTest::newRow("Inner ? is one character") << noDot << "rea?der" << false;
    QTest::newRow("? before .* may match nothing") << noDot << "reader?.*" << true;
}

void TestFileTest::wildcards()
{
    QFETCH(QStringList, names);
    QFETCH(QString, pattern);
    QFETCH(bool, passes);

    TestEnvironment env;
    for (const QString &name : names)
        env.scratchFile(QStringLiteral("folder/") + name);
    // A dotted subfolder is always present, so a passing `*.*` must come from a file; with only
    // `.profile` it must still fail.
    QDir().mkpath(env.scratch() + QStringLiteral("folder/subfolder.d"));

    QCOMPARE(FileTest(env.scratch() + QStringLiteral("folder/") + pattern), passes);
}

// The current folder is set back before any QVERIFY runs, because a failing QVERIFY returns early
// and would otherwise leave later tests in the scratch folder.
void TestFileTest::emptyTextSearchesTheCurrentFolder()
{
    TestEnvironment env;
    const QString previous = QDir::currentPath();
    QDir().mkpath(env.scratch() + QStringLiteral("empty"));
    QDir::setCurrent(env.scratch() + QStringLiteral("empty"));
    const bool inEmptyFolder = FileTest(QString());
    env.scratchFile(QStringLiteral("empty/.only-hidden"));
    const bool withHiddenFile = FileTest(QString());
    env.scratchFile(QStringLiteral("empty/file.txt"));
    const bool withFile = FileTest(QString());
    QDir::setCurrent(previous);

    QVERIFY(!inEmptyFolder);
    QVERIFY(!withHiddenFile);
    QVERIFY(withFile);
}

// A named pipe, a device and a bound Unix socket all exist in the file system, yet none is an
// ordinary file.
void TestFileTest::specialFilesFail()
{
    TestEnvironment env;
    QDir().mkpath(env.scratch());
    const QByteArray fifo = QFile::encodeName(env.scratch() + QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QVERIFY(!FileTest(QString::fromLocal8Bit(fifo)));
    QVERIFY(!FileTest(QStringLiteral("/dev/null")));

    const QByteArray socketPath = QFile::encodeName(env.scratch() + QStringLiteral("sock"));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zero-initialised, so the path copied by qstrncpy stays terminated inside sun_path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, socketPath.constData(), sizeof(address.sun_path));
    // Binding is what creates the socket's file; without it the check would only test a missing
    // path.
    QCOMPARE(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    QVERIFY(!FileTest(QString::fromLocal8Bit(socketPath)));
    ::close(fd);
}

QTEST_MAIN(TestFileTest)
#include "tst_filetest.moc"
