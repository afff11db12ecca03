/*
 * Tests FileCopy, FileDelete and copyIntoFile on real files under a scratch folder. Each row
 * builds a Fixture: a book folder with an optional earlier Music.mus, source files, links and a
 * pipe. It then runs one operation and checks the result flag, the reason text, the bytes left in
 * Music.mus, and that the book folder lists only Music.mus or nothing. ShrinkingFile and
 * FailingDevice simulate sources that fail partway through. Read-only and full-disk cases run the
 * FILECOPY_HELPER program inside a private mount namespace made by unshare, and skip where the
 * machine refuses one.
 */
#include "outside/filecopy.h"
#include "support/testenv.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Content that differs at every position, bigger than one read of the copy.
QByteArray content(char seed, int size)
{
    // Each byte comes from its index via i * 7 plus a step every 251 bytes, so a shifted, dropped
    // or repeated block changes the content. For example, seed 'n' gives 'n', 'u', '|' for i = 0,
    // 1, 2.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7 + i / 251);
    return bytes;
}

const QByteArray OldMusic = content('o', 16 * 1024);
// NewMusic is 204803 bytes, not a multiple of a block, so a copy that loses a final partial block
// shows up as a shorter file.
const QByteArray NewMusic = content('n', 200 * 1024 + 3);

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An unopenable file yields the marker "<missing>", so absence compares as a plain value
    // against expected content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A folder "book" that may hold an earlier Music.mus, and sources in "src".
struct Fixture {
    TestEnvironment env;
    // Members initialise in declaration order, so env exists before book and music are built from
    // its scratch path.
    QString book = env.scratch() + QStringLiteral("book/");
    QString music = book + QStringLiteral("Music.mus");

    explicit Fixture(bool oldPresent)
    {
        QDir().mkpath(book);
        if (oldPresent)
            writeFile(music, OldMusic);
        env.scratchFile(QStringLiteral("src/new.wav"), NewMusic);
        env.scratchFile(QStringLiteral("src/empty.wav"), QByteArray());
        // src/link.mus points at Music.mus and booklink at the book folder, giving two linked
        // names for the target; the file link dangles when no earlier music exists.
        QFile::link(music, env.scratch() + QStringLiteral("src/link.mus"));
        QFile::link(book, env.scratch() + QStringLiteral("booklink"));
        ::mkfifo(QFile::encodeName(env.scratch() + QStringLiteral("src/pipe")).constData(), 0600);
    }
};

// A real file that is cut short after its first read, as if it were truncated or
// overwritten by another program during the copy.
class ShrinkingFile : public QFile {
public:
    using QFile::QFile;

protected:
    // On the first read with data, the file on disk is cut to exactly the bytes returned, so later
    // reads hit end of file before the size announced to copyIntoFile.
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 got = QFile::readData(data, maxSize);
        // m_cut limits the truncation to one time, so later reads simply return end of file.
        if (!m_cut && got > 0) {
            m_cut = true;
            if (::truncate(QFile::encodeName(fileName()).constData(), got) != 0)
                qWarning("truncate failed");
        }
        return got;
    }

private:
    bool m_cut = false;
};

// A source whose second read fails, as a disk or network file does when it goes away.
class FailingDevice : public QIODevice {
public:
    // Opened at construction so it can be handed to copyIntoFile straight away; being sequential,
    // it has no size of its own.
    FailingDevice() { open(QIODevice::ReadOnly); }
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        // The first call returns up to 1000 'x' bytes and every later call fails. For example, a
        // 16384-byte request yields 1000 bytes, then -1 with "Input/output error".
        if (m_reads++ > 0) {
            setErrorString(QStringLiteral("Input/output error"));
            return -1;
        }
        const qint64 size = qMin<qint64>(maxSize, 1000);
        memset(data, 'x', size_t(size));
        return size;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    int m_reads = 0;
};

struct Run {
    int exitCode;
    QString output;
};

// Runs a shell script in a mount namespace of its own; the mounts it makes vanish with it.
Run inOwnMounts(const QString &script, const QStringList &args)
{
    QProcess process;
    // Merged channels put the script's stderr into the same output that readAll returns.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // Runs unshare -m sh -c script sh args. The extra "sh" becomes $0, so the first entry of args
    // is $1 in the script.
    process.start(QStringLiteral("unshare"),
                  QStringList{QStringLiteral("-m"), QStringLiteral("sh"), QStringLiteral("-c"),
                              script, QStringLiteral("sh")} +
                      args);
    // Gives up after 60 seconds; a timeout or a crash both report exit code -1.
    if (!process.waitForFinished(60000))
        return {-1, QStringLiteral("did not finish")};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

bool mountsPermitted(const QString &folder)
{
    // Probes by bind-mounting the folder read-only onto itself in a throwaway namespace; exit 0
    // means both unshare and mount worked.
    return inOwnMounts(QStringLiteral("mount --bind -o ro \"$1\" \"$1\""), {folder}).exitCode == 0;
}

const char *const NoMounts =
    "this machine does not let the test make a mount namespace (unshare -m and mount need "
    "root or CAP_SYS_ADMIN), so a read-only or full folder cannot be set up";

} // namespace

class TestFileCopy : public QObject {
    Q_OBJECT
private slots:
    void copy_data();
    void copy();
    void interruptedSource_data();
    void interruptedSource();
    void deleteFile();
    void musicLinkedOutsideTheBook_data();
    void musicLinkedOutsideTheBook();
    void permissions();
    void readOnlyFolder_data();
    void readOnlyFolder();
    void fullFolder();
};

void TestFileCopy::copy_data()
{
    QTest::addColumn<QString>("source"); // below the scratch folder
    QTest::addColumn<bool>("oldPresent");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QByteArray>("after"); // Music.mus afterwards; "<missing>" when none
    QTest::addColumn<QString>("reason");   // part of the reason of a failure

    const QByteArray none("<missing>");
    QTest::newRow("New file where none was") << "src/new.wav" << false << true << NewMusic << "";
    QTest::newRow("Replaces the earlier file") << "src/new.wav" << true << true << NewMusic << "";
    QTest::newRow("Empty source gives an empty file") << "src/empty.wav" << true << true << QByteArray() << "";
    // The onto-itself rows name Music.mus through ./, //, ../, a file link and a folder link, and
    // each expects success with the earlier bytes untouched.
    QTest::newRow("Onto itself") << "book/Music.mus" << true << true << OldMusic << "";
    QTest::newRow("Onto itself through ./") << "book/./Music.mus" << true << true << OldMusic << "";
    QTest::newRow("Onto itself through //") << "book//Music.mus" << true << true << OldMusic << "";
    QTest::newRow("Onto itself through ../") << "src/../book/Music.mus" << true << true << OldMusic << "";
    QTest::newRow("Onto itself through a file link") << "src/link.mus" << true << true << OldMusic << "";
    QTest::newRow("Onto itself through a folder link") << "booklink/Music.mus" << true << true << OldMusic << "";
    // Failure rows expect done false, a reason containing the given fragment, and any earlier file
    // left as it was.
    QTest::newRow("Missing source keeps the earlier file")
        << "src/gone.wav" << true << false << OldMusic << "cannot read";
    QTest::newRow("Wildcard pattern names no single file")
        << "src/*.wav" << true << false << OldMusic << "pattern";
    QTest::newRow("Folder as source") << "src" << true << false << OldMusic << "not an ordinary file";
    // The pipe has no writer, so opening it for reading would block; the row expects a prompt "not
    // an ordinary file" failure instead.
    QTest::newRow("Pipe as source does not hang") << "src/pipe" << true << false << OldMusic << "not an ordinary file";
    QTest::newRow("Failed copy where none was leaves none")
        << "src/gone.wav" << false << false << none << "cannot read";
}

void TestFileCopy::copy()
{
    QFETCH(QString, source);
    QFETCH(bool, oldPresent);
    QFETCH(bool, done);
    QFETCH(QByteArray, after);
    QFETCH(QString, reason);

    Fixture f(oldPresent);
    const FileResult result = FileCopy(f.env.scratch() + source, f.music);

    QCOMPARE(bool(result), done);
    // Checked by containment, so the empty fragment of the success rows matches any reason.
    QVERIFY2(result.reason.contains(reason), qPrintable(result.reason));
    QVERIFY(readAll(f.music) == after);
    const QStringList left = after == "<missing>" ? QStringList() : QStringList{QStringLiteral("Music.mus")};
    // The book must list just Music.mus or nothing, so no temporary file may remain after either
    // success or failure.
    QCOMPARE(entriesOf(f.book), left);
}

void TestFileCopy::interruptedSource_data()
{
    QTest::addColumn<bool>("oldPresent");
    QTest::newRow("Earlier music kept") << true;
    QTest::newRow("No music left behind") << false;
}

void TestFileCopy::interruptedSource()
{
    QFETCH(bool, oldPresent);
    Fixture f(oldPresent);
    const QByteArray expected = oldPresent ? OldMusic : QByteArray("<missing>");

    ShrinkingFile shrinking(f.env.scratch() + QStringLiteral("src/new.wav"));
    QVERIFY(shrinking.open(QIODevice::ReadOnly));
    // size() is taken before any read, so it is the full 204803 bytes; the truncation after the
    // first read then makes the copy come up short.
    const FileResult cut = copyIntoFile(shrinking, shrinking.size(), f.music);
    QVERIFY(!cut);
    QVERIFY2(cut.reason.contains(QStringLiteral("cut short")), qPrintable(cut.reason));
    QVERIFY(readAll(f.music) == expected);

    FailingDevice failing;
    // Size -1 passes no expected length; the error string from the second read must reach the
    // reason.
    const FileResult failed = copyIntoFile(failing, -1, f.music);
    QVERIFY(!failed);
    QVERIFY2(failed.reason.contains(QStringLiteral("Input/output error")), qPrintable(failed.reason));
    QVERIFY(readAll(f.music) == expected);

    // Neither failure may leave a temporary file beside the music.
    QCOMPARE(entriesOf(f.book), oldPresent ? QStringList{QStringLiteral("Music.mus")} : QStringList());
}

void TestFileCopy::deleteFile()
{
    Fixture f(true);
    // The first call removes the existing file.
    QVERIFY(FileDelete(f.music));
    QVERIFY(!QFile::exists(f.music));
    // Gone already (deleted since it was last seen): nothing is left to delete.
    QVERIFY(FileDelete(f.music));
    // Both calls together leave the book folder empty.
    QVERIFY(entriesOf(f.book).isEmpty());
}

void TestFileCopy::musicLinkedOutsideTheBook_data()
{
    QTest::addColumn<QString>("operation"); // "copy <source below scratch>" or "delete"
    QTest::addColumn<QByteArray>("after");  // Music.mus afterwards; "<missing>" when none

    QTest::newRow("Replace with a new file") << "copy src/new.wav" << NewMusic;
    // mine/song.wav is the very file Music.mus links to, so this replaces the link with a regular
    // copy of its own target.
    QTest::newRow("Replace with the file linked to") << "copy mine/song.wav" << OldMusic;
    QTest::newRow("Copy onto itself through the link") << "copy book/Music.mus" << OldMusic;
    QTest::newRow("Remove") << "delete" << QByteArray("<missing>");
}

// "Music.mus" is a link to the user's own WAV elsewhere: the book's entry is replaced or
// removed, the user's file stays as it was.
void TestFileCopy::musicLinkedOutsideTheBook()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, after);

    Fixture f(false);
    const QString mine = f.env.scratchFile(QStringLiteral("mine/song.wav"), OldMusic);
    QVERIFY(QFile::link(mine, f.music));
    struct stat before {};
    // stat follows the link, recording the inode of the user's file for comparison after the
    // operation.
    QCOMPARE(::stat(QFile::encodeName(mine).constData(), &before), 0);

    const FileResult result = operation == QLatin1String("delete")
                                  ? FileDelete(f.music)
                                  : FileCopy(f.env.scratch() + operation.mid(5), f.music);
    QVERIFY2(result, qPrintable(result.reason));

    QVERIFY(readAll(mine) == OldMusic);
    struct stat now {};
    QCOMPARE(::stat(QFile::encodeName(mine).constData(), &now), 0);
    QCOMPARE(now.st_ino, before.st_ino); // the same file, not a copy put in its place
    // Only song.wav is in mine, so nothing was written beside the user's file.
    QCOMPARE(entriesOf(f.env.scratch() + QStringLiteral("mine")), QStringList{QStringLiteral("song.wav")});
    QVERIFY(readAll(f.music) == after);
    // After a copy Music.mus must be a regular file; after delete the path is missing, which is
    // not a symlink either.
    QVERIFY(!QFileInfo(f.music).isSymLink());
    QCOMPARE(entriesOf(f.book), after == "<missing>" ? QStringList() : QStringList{QStringLiteral("Music.mus")});
}

// A replaced file keeps its permissions; a new one gets those of any new file.
void TestFileCopy::permissions()
{
    // umask 022 makes the mode of a newly created file independent of the runner's umask; it is
    // restored right after the two copies.
    const mode_t umaskBefore = ::umask(022);
    Fixture f(true);
    const QString other = f.book + QStringLiteral("Other.mus");
    QCOMPARE(::chmod(QFile::encodeName(f.music).constData(), 0640), 0);

    const bool replaced = bool(FileCopy(f.env.scratch() + QStringLiteral("src/new.wav"), f.music));
    const bool created = bool(FileCopy(f.env.scratch() + QStringLiteral("src/new.wav"), other));
    ::umask(umaskBefore);
    QVERIFY(replaced && created);

    struct stat music {}, made {};
    QCOMPARE(::stat(QFile::encodeName(f.music).constData(), &music), 0);
    QCOMPARE(::stat(QFile::encodeName(other).constData(), &made), 0);
    // Masking with 07777 keeps the permission bits. The replaced file must keep the 0640 set
    // above, and the new one is expected at 0644, as umask 022 leaves it.
    QCOMPARE(music.st_mode & 07777, mode_t(0640));
    QCOMPARE(made.st_mode & 07777, mode_t(0644));
}

void TestFileCopy::readOnlyFolder_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("oldPresent");
    QTest::addColumn<QString>("reason");

    // Every row expects the helper to report the system's read-only error text.
    QTest::newRow("Copy over the earlier music") << "copy" << true << "Read-only file system";
    QTest::newRow("Copy where no music was") << "copy" << false << "Read-only file system";
    // The source names Music.mus through ./, so the helper meets the same file under a different
    // path.
    QTest::newRow("Copy onto itself") << "self" << true << "Read-only file system";
    QTest::newRow("Delete") << "delete" << true << "Read-only file system";
}

// The book on read-only media: nothing can be written, and the music file stays whole.
void TestFileCopy::readOnlyFolder()
{
    QFETCH(QString, operation);
    QFETCH(bool, oldPresent);
    QFETCH(QString, reason);

    Fixture f(oldPresent);
    // The probe runs before any helper call, so a machine without mount namespaces skips rather
    // than fails.
    if (!mountsPermitted(f.book))
        QSKIP(NoMounts);

    QStringList helperArgs;
    if (operation == QLatin1String("copy"))
        helperArgs = {QStringLiteral("copy"), f.env.scratch() + QStringLiteral("src/new.wav"), f.music};
    else if (operation == QLatin1String("self"))
        helperArgs = {QStringLiteral("copy"), f.book + QStringLiteral("./Music.mus"), f.music};
    else
        helperArgs = {QStringLiteral("delete"), f.music};

    // The script bind-mounts the book read-only onto itself and exits 99 if that fails. It then
    // drops $1 and execs the helper with the remaining arguments, so only the helper sees the
    // mount.
    const Run run = inOwnMounts(
        QStringLiteral("mount --bind -o ro \"$1\" \"$1\" || exit 99; shift; exec \"$@\""),
        QStringList{f.book, QStringLiteral(FILECOPY_HELPER)} + helperArgs);

    // Exit 1 with output starting "failed: " is the helper's failure report; 99 would mean the
    // mount itself failed.
    QVERIFY2(run.exitCode == 1, qPrintable(run.output));
    QVERIFY2(run.output.startsWith(QStringLiteral("failed: ")) && run.output.contains(reason),
             qPrintable(run.output));
    // The check runs outside the namespace, on the real book folder, which the read-only mount
    // never changed.
    QVERIFY(readAll(f.music) == (oldPresent ? OldMusic : QByteArray("<missing>")));
    QCOMPARE(entriesOf(f.book), oldPresent ? QStringList{QStringLiteral("Music.mus")} : QStringList());
}

// A folder that fills up during the copy: the earlier music survives, no temporary file stays.
void TestFileCopy::fullFolder()
{
    Fixture f(true);
    if (!mountsPermitted(f.book))
        QSKIP(NoMounts);
    // A 1 MiB source goes into a 128 KiB tmpfs, while the 16 KiB earlier file fits, so the copy
    // runs out of space partway.
    const QString big = f.env.scratchFile(QStringLiteral("src/big.wav"), content('b', 1024 * 1024));
    const QString old = f.env.scratchFile(QStringLiteral("src/old.wav"), OldMusic);

    // The small file system exists only inside the namespace, so the script reports on it.
    const Run run = inOwnMounts(QStringLiteral(R"(
        mount -t tmpfs -o size=128k tmpfs "$1" || exit 99
        cp "$2" "$1/Music.mus" || exit 98
        "$3" copy "$4" "$1/Music.mus"
        echo "exit $?"
        cmp -s "$2" "$1/Music.mus" && echo "earlier music whole"
        ls -A "$1"
    )"),
                                {f.book, old, QStringLiteral(FILECOPY_HELPER), big});

    // Exit 0 comes from the script's last command, ls; the helper's own status is printed in the
    // "exit" line.
    QVERIFY2(run.exitCode == 0, qPrintable(run.output));
    // SkipEmptyParts drops the empty piece after the final newline.
    const QStringList lines = run.output.split(u'\n', Qt::SkipEmptyParts);
    // Four lines are expected: the helper's failure, "exit 1", the cmp confirmation and the
    // listing. A missing cmp line means the earlier music was damaged; an extra listing line means
    // a leftover file.
    QVERIFY2(lines.size() == 4, qPrintable(run.output));
    QVERIFY2(lines[0].startsWith(QStringLiteral("failed: cannot write")) &&
                 lines[0].contains(QStringLiteral("No space left on device")),
             qPrintable(run.output));
    QCOMPARE(lines[1], QStringLiteral("exit 1"));
    QCOMPARE(lines[2], QStringLiteral("earlier music whole"));
    QCOMPARE(lines[3], QStringLiteral("Music.mus"));
}

QTEST_GUILESS_MAIN(TestFileCopy)
#include "tst_filecopy.moc"
