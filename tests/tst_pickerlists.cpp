/*
 * Exercises the file, folder and drive pickers and the volume helpers against real folders made in
 * a scratch area. Each test builds its files with TestEnvironment. Some enter a folder with
 * CurrentFolder so that a list built afterwards starts there, and some put FakeVolumes in through
 * ScopedSeam before building a list. Rows are read back in order with rowsOf. Interaction tests
 * show the widget, wait until it is exposed, then drive it with mouse and key events while
 * QSignalSpy counts the signals.
 */
#include "outside/seam.h"
#include "outside/volumes.h"
#include "support/fakevolumes.h"
#include "support/mouse.h"
#include "support/testenv.h"
#include "windows/drivelist.h"
#include "windows/filelist.h"
#include "windows/folderlist.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTest>

namespace {

// Returns every row's text in display order, so one comparison checks both which entries appear
// and how they are sorted; an empty list gives an empty QStringList.
QStringList rowsOf(const QListWidget &list)
{
    QStringList rows;
    for (int i = 0; i < list.count(); ++i)
        rows << list.item(i)->text();
    return rows;
}

// Adds the owner's execute bit to the permissions already there instead of replacing them, so the
// file stays readable; the result of setPermissions is not checked.
void makeExecutable(const QString &path)
{
    QFile::setPermissions(path,
                          QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}

// Runs a test from inside a folder of its own, restoring the current folder afterwards.
class CurrentFolder {
public:
    // The old folder is captured in the initializer list, before setCurrent moves away from it,
    // and mkpath runs first so setCurrent has a folder to enter.
    explicit CurrentFolder(const QString &folder) : m_previous(QDir::currentPath())
    {
        QDir().mkpath(folder);
        QDir::setCurrent(folder);
    }
    // Restoring in the destructor puts the process folder back even when a failed QCOMPARE returns
    // from the test early.
    ~CurrentFolder() { QDir::setCurrent(m_previous); }

private:
    QString m_previous;
};

} // namespace

class TestPickerLists : public QObject {
    Q_OBJECT
private slots:
    void filePatterns_data();
    void filePatterns();
    void fileListSortsAndFollowsItsFolder();
    void fileListSelection();
    void folderListRows();
    void folderListOpensFolders();
    void folderListFailures();
    void volumeHolding_data();
    void volumeHolding();
    void driveListStartsOnTheCurrentVolume();
    void realVolumesListTheRoot();
};

// Each row pairs a pattern with the exact rows expected, in order; the lists show a sort that
// ignores letter case, with "link-to-run" before "LOUD.WAV" before "notes.txt".
void TestPickerLists::filePatterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("shown");

    // The folder holds: run (executable), run.exe (not executable), tool.EXE (executable),
    // song.wav, LOUD.WAV, song.wave, .hidden.wav, folder.wav/ (a folder), notes.txt, and
    // link-to-run (a link to the executable).
    QTest::newRow("Programs are files that may run, whatever their names")
        << "*.exe" << QStringList{"link-to-run", "run", "tool.EXE"};
    // The upper-case pattern gives the same rows as "*.exe", so programs are still chosen by
    // execute permission, which leaves out run.exe.
    QTest::newRow("Program pattern ignores letter case")
        << "*.EXE" << QStringList{"link-to-run", "run", "tool.EXE"};
    // folder.wav is a folder and .hidden.wav starts with a dot, so neither is listed; song.wave is
    // left out because the pattern must match the whole name.
    QTest::newRow("WAV files whatever the letter case, no folders, no hidden files")
        << "*.wav" << QStringList{"LOUD.WAV", "song.wav"};
    QTest::newRow("Question mark is one character") << "song.wa?" << QStringList{"song.wav"};
    // Patterns are separated by a semicolon, and a file matching any one of them is shown.
    QTest::newRow("Several patterns") << "*.txt;*.wave" << QStringList{"notes.txt", "song.wave"};
    QTest::newRow("Star alone shows every visible file")
        << "*" << QStringList{"link-to-run", "LOUD.WAV", "notes.txt", "run",
                              "run.exe",     "song.wav", "song.wave", "tool.EXE"};
}

void TestPickerLists::filePatterns()
{
    QFETCH(QString, pattern);
    QFETCH(QStringList, shown);

    TestEnvironment env;
    const QString folder = env.scratch() + QStringLiteral("files");
    // scratchFile gives back the path of the file it made, which makeExecutable then marks
    // runnable.
    makeExecutable(env.scratchFile(QStringLiteral("files/run")));
    env.scratchFile(QStringLiteral("files/run.exe"));
    makeExecutable(env.scratchFile(QStringLiteral("files/tool.EXE")));
    for (const char *name : {"song.wav", "LOUD.WAV", "song.wave", ".hidden.wav", "notes.txt"})
        env.scratchFile(QStringLiteral("files/") + QLatin1String(name));
    // A folder whose name matches "*.wav", so the WAV row can check that folders are left out.
    QDir().mkpath(folder + QStringLiteral("/folder.wav"));
    // A symbolic link to the executable; every program row expects it to be listed alongside run.
    QFile::link(folder + QStringLiteral("/run"), folder + QStringLiteral("/link-to-run"));

    FileList list;
    // Rows are read only after both the pattern and the path have been set.
    list.setPattern(pattern);
    list.setPath(folder);
    QCOMPARE(rowsOf(list), shown);
}

void TestPickerLists::fileListSortsAndFollowsItsFolder()
{
    TestEnvironment env;
    env.scratchFile(QStringLiteral("one/b.wav"));
    env.scratchFile(QStringLiteral("one/A.wav"));
    env.scratchFile(QStringLiteral("one/c.wav"));
    env.scratchFile(QStringLiteral("two/z.wav"));
    CurrentFolder inside(env.scratch() + QStringLiteral("one"));

    // Built after CurrentFolder has been entered, so the list starts on folder "one"; the scratch
    // path ends in a slash, which is why "one" is appended directly.
    FileList list;
    QCOMPARE(list.path(), env.scratch() + QStringLiteral("one"));
    list.setPattern(QStringLiteral("*.wav"));
    // "A.wav" coming before "b.wav" shows the sort ignores letter case.
    QCOMPARE(rowsOf(list), (QStringList{"A.wav", "b.wav", "c.wav"}));
    list.setPath(env.scratch() + QStringLiteral("two"));
    QCOMPARE(rowsOf(list), QStringList{"z.wav"});
    list.setPath(env.scratch() + QStringLiteral("missing"));
    // A folder that does not exist leaves the list empty rather than keeping the rows of "two".
    QCOMPARE(list.count(), 0);
}

void TestPickerLists::fileListSelection()
{
    TestEnvironment env;
    env.scratchFile(QStringLiteral("f/a.wav"));
    env.scratchFile(QStringLiteral("f/b.wav"));
    FileList list;
    list.setPattern(QStringLiteral("*.wav"));
    list.setPath(env.scratch() + QStringLiteral("f"));
    list.resize(300, 200);
    // The list must be shown and exposed before visualItemRect and the mouse events can reach real
    // rows.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicks(&list, &FileList::fileClicked);
    QSignalSpy doubleClicks(&list, &FileList::fileDoubleClicked);
    QSignalSpy enters(&list, &FileList::returnPressed);

    // Taking the focus marks a row as current without choosing it.
    list.setFocus();
    QCOMPARE(list.fileName(), QString());

    const QPoint second = list.visualItemRect(list.item(1)).center();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(list.fileName(), QStringLiteral("b.wav"));

    // Moving the current row with the Up key also emits fileClicked, which brings the count to
    // two.
    QTest::keyClick(&list, Qt::Key_Up);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(list.fileName(), QStringLiteral("a.wav"));

    QTest::keyClick(&list, Qt::Key_Return);
    // The keypad Enter needs KeypadModifier; together with Return it should emit returnPressed
    // twice.
    QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(enters.count(), 2);

    // doubleClick comes from support/mouse.h; after it, b.wav is chosen again and
    // fileDoubleClicked fires once.
    doubleClick(list.viewport(), second);
    QCOMPARE(doubleClicks.count(), 1);
    QCOMPARE(list.fileName(), QStringLiteral("b.wav"));
}

void TestPickerLists::folderListRows()
{
    TestEnvironment env;
    // cleanPath drops the scratch path's trailing slash, so base + "/a/b" compares equal to the
    // list's path.
    const QString base = QDir::cleanPath(env.scratch());
    for (const char *sub : {"a/b/zeta", "a/b/Alpha", "a/b/beta", "a/b/.hidden"})
        QDir().mkpath(base + u'/' + QLatin1String(sub));
    env.scratchFile(QStringLiteral("a/b/file-not-a-folder"));
    CurrentFolder inside(base + QStringLiteral("/a/b"));

    FolderList list;
    QCOMPARE(list.path(), base + QStringLiteral("/a/b"));
    QStringList expected{QStringLiteral("/")};
    // The rows start with "/" and then each part of the scratch path. For a base of "/tmp/x",
    // SkipEmptyParts drops the empty piece before the leading slash, giving "/", "tmp", "x", "a",
    // "b", followed by the visible subfolders with case ignored.
    expected << base.split(u'/', Qt::SkipEmptyParts);
    expected << "a"
             << "b"
             << "Alpha"
             << "beta"
             << "zeta";
    QCOMPARE(rowsOf(list), expected);
    // The current folder is the row marked; subfolders follow it.
    QCOMPARE(list.currentRow(), int(expected.indexOf(QStringLiteral("b"))));
}

void TestPickerLists::folderListOpensFolders()
{
    TestEnvironment env;
    const QString base = QDir::cleanPath(env.scratch());
    QDir().mkpath(base + QStringLiteral("/a/b/c"));
    CurrentFolder inside(base + QStringLiteral("/a/b"));

    FolderList list;
    list.resize(300, 400);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QSignalSpy changes(&list, &FolderList::pathChanged);

    // Double-click a subfolder.
    const auto sub = list.findItems(QStringLiteral("c"), Qt::MatchExactly);
    // Exactly one row is named "c", so first() below refers to the subfolder.
    QCOMPARE(sub.size(), 1);
    doubleClick(list.viewport(), list.visualItemRect(sub.first()).center());
    QCOMPARE(list.path(), base + QStringLiteral("/a/b/c"));
    QCOMPARE(changes.count(), 1);

    // Enter on a parent.
    list.setFocus();
    // Once inside c, the rows list its ancestors, so "a" is one of them.
    list.setCurrentItem(list.findItems(QStringLiteral("a"), Qt::MatchExactly).first());
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(list.path(), base + QStringLiteral("/a"));
    QCOMPARE(changes.count(), 2);

    // The root row.
    list.setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_Return);
    QCOMPARE(list.path(), QStringLiteral("/"));
    QCOMPARE(list.item(0)->text(), QStringLiteral("/"));

    // Opening the folder the list is on is no change.
    QCOMPARE(list.setPath(QStringLiteral("/")), FolderList::Change::Done);
    QCOMPARE(changes.count(), 3);
}

void TestPickerLists::folderListFailures()
{
    TestEnvironment env;
    const QString base = QDir::cleanPath(env.scratch());
    QDir().mkpath(base + QStringLiteral("/here"));
    env.scratchFile(QStringLiteral("plain-file"));
    CurrentFolder inside(base + QStringLiteral("/here"));
    FakeVolumes volumes;
    // The root volume is ready and base/gone is not; the gone folder itself is never created.
    volumes.list = {{QStringLiteral("/"), true}, {base + QStringLiteral("/gone"), false}};
    ScopedSeam<Volumes> seam(&volumes);

    FolderList list;
    QSignalSpy changes(&list, &FolderList::pathChanged);
    QCOMPARE(list.setPath(base + QStringLiteral("/missing")), FolderList::Change::Failed);
    QCOMPARE(list.setPath(base + QStringLiteral("/plain-file")), FolderList::Change::Failed);
    // The unready volume is reported for the folder and anything below it, even though neither
    // exists on disk.
    QCOMPARE(list.setPath(base + QStringLiteral("/gone")), FolderList::Change::DeviceUnavailable);
    QCOMPARE(list.setPath(base + QStringLiteral("/gone/deeper")),
             FolderList::Change::DeviceUnavailable);
    QCOMPARE(list.path(), base + QStringLiteral("/here"));
    // No failure moves the list off its starting folder or emits pathChanged.
    QCOMPARE(changes.count(), 0);
}

void TestPickerLists::volumeHolding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("volume");

    // Volumes: "/", "/home", "/home/user/usb", "/media".
    QTest::newRow("Root itself") << "/" << 0;
    QTest::newRow("Folder on the root volume") << "/etc/ssh" << 0;
    QTest::newRow("Mount point itself") << "/home" << 1;
    QTest::newRow("Deepest mount wins") << "/home/user/usb/music" << 2;
    // "/homework" shares its first characters with "/home" but is not inside it, so it falls back
    // to the root volume at index 0.
    QTest::newRow("Name sharing a prefix is another folder") << "/homework" << 0;
    // "/media" comes after the deeper "/home/user/usb" in the list, so the choice cannot depend on
    // list order.
    QTest::newRow("Mount listed after a shallower one") << "/media/cd" << 3;
}

void TestPickerLists::volumeHolding()
{
    QFETCH(QString, path);
    QFETCH(int, volume);
    const QList<Volume> volumes{{"/"}, {"/home"}, {"/home/user/usb"}, {"/media"}};
    QCOMPARE(VolumeHolding(volumes, path), volume);
}

void TestPickerLists::driveListStartsOnTheCurrentVolume()
{
    TestEnvironment env;
    CurrentFolder inside(env.scratch());
    FakeVolumes volumes;
    const QString mount = QDir::cleanPath(env.scratch());
    // The scratch folder is declared as a mount of its own, so the drive list should start on it
    // rather than on "/".
    volumes.list = {
        {QStringLiteral("/"), true}, {QStringLiteral("/media/cdrom"), false}, {mount, true}};
    ScopedSeam<Volumes> seam(&volumes);

    DriveList drives;
    QCOMPARE(drives.count(), 3);
    QCOMPARE(drives.drive(), mount);

    QSignalSpy changes(&drives, &DriveList::driveChanged);
    drives.setDrive(QStringLiteral("/"));
    QCOMPARE(drives.drive(), QStringLiteral("/"));
    // Setting the drive it is already on, or a root that is not listed, neither changes the drive
    // nor emits, so only the first setDrive counts.
    drives.setDrive(QStringLiteral("/"));
    drives.setDrive(QStringLiteral("/not/listed"));
    QCOMPARE(drives.drive(), QStringLiteral("/"));
    QCOMPARE(changes.count(), 1);
}

void TestPickerLists::realVolumesListTheRoot()
{
    // Asks the machine's real mounts; the root is expected first and ready, and the drive list
    // should start on the root that QStorageInfo reports for the current folder.
    const QList<Volume> volumes = MountedVolumes();
    QVERIFY(!volumes.isEmpty());
    QCOMPARE(volumes.first().root, QStringLiteral("/"));
    QVERIFY(volumes.first().ready);

    DriveList drives;
    QCOMPARE(drives.drive(), QStorageInfo(QDir::currentPath()).rootPath());
}

QTEST_MAIN(TestPickerLists)
#include "tst_pickerlists.moc"
