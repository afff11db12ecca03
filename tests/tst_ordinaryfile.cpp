// Whole files read with a limit, on real files of every kind a name can stand for.
#include "outside/ordinaryfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Runs a single data-driven check: each row makes one kind of thing at the path "name" in a fresh
// temporary folder and asks ReadOrdinaryFile for it.
class TestOrdinaryFile : public QObject {
    Q_OBJECT
private slots:
    void readsOnlyOrdinaryFilesWithinTheLimit_data();
    void readsOnlyOrdinaryFilesWithinTheLimit();
};

void TestOrdinaryFile::readsOnlyOrdinaryFilesWithinTheLimit_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("size");  // of the ordinary file made
    QTest::addColumn<bool>("read"); // whether its content comes back

    // The rows put sizes on both sides of this limit: 1000 bytes come back and 1001 do not, and an
    // empty file comes back as an empty array rather than no value. The call below passes the same
    // 1000 literally, so both must change together.
    constexpr int Limit = 1000;
    QTest::newRow("Ordinary file, exactly the limit") << "file" << Limit << true;
    QTest::newRow("Ordinary file, one byte past the limit") << "file" << Limit + 1 << false;
    QTest::newRow("Empty ordinary file") << "file" << 0 << true;
    QTest::newRow("Link to an ordinary file: followed") << "link" << 10 << true;
    QTest::newRow("Folder") << "folder" << 0 << false;
    QTest::newRow("Named pipe") << "pipe" << 0 << false;
    QTest::newRow("Nothing there") << "missing" << 0 << false;
}

void TestOrdinaryFile::readsOnlyOrdinaryFilesWithinTheLimit()
{
    QFETCH(QString, kind);
    QFETCH(int, size);
    QFETCH(bool, read);

    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QString name = dir.filePath(QStringLiteral("name"));
    const QByteArray content(size, 'x');
    // For a link the bytes go to "target", and "name" then becomes a symbolic link to it, so the
    // read must follow the link; the folder, pipe and missing rows never open this file.
    QFile file(kind == QLatin1String("link") ? target : name);
    if (kind == QLatin1String("file") || kind == QLatin1String("link")) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), qint64(size));
        file.close();
    }
    // Opening a FIFO for reading blocks until a writer appears, so the pipe row finishes only if
    // the call does not wait on it.
    if (kind == QLatin1String("link"))
        QVERIFY(QFile::link(target, name));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkdir(name));
    else if (kind == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(name).constData(), 0600), 0);

    const std::optional<QByteArray> bytes = ReadOrdinaryFile(name, 1000);
    QCOMPARE(bytes.has_value(), read);
    if (read)
        QCOMPARE(*bytes, content);
}

QTEST_GUILESS_MAIN(TestOrdinaryFile)
#include "tst_ordinaryfile.moc"
