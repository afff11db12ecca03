/*
 * Drives the startup routine Main() against settings stored through RegistryAccess and checks what
 * it leaves behind: which top-level window is visible, what the ReaderPath and BrowseTarget
 * globals hold, and whether the settings file was rewritten for the version. Each case first
 * builds a TestEnvironment and Recorders, then stores its settings, then calls Main(). The last
 * case sets and clears AppFolder's override directly.
 */
#include "outside/registryaccess.h"
#include "startup/appfolder.h"
#include "startup/globals.h"
#include "startup/mainroutine.h"
#include "support/recorders.h"
#include "support/testenv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QWidget>

namespace {

// Writes a string value under the local-machine root. The key is a parameter because the version
// case writes under SettingsKeyUpper rather than SettingsKey.
void store(const QString &key, const QString &name, const QString &value)
{
    qint32 type = RegistryAccess::StringValue;
    RegistryAccess().WriteValue(RegistryAccess::LocalMachine, key, name, value, type);
}

// Reads only from SettingsKey, whichever key the value was written under.
QString stored(const QString &name)
{
    qint32 type = RegistryAccess::StringValue;
    return RegistryAccess().ReadValue(RegistryAccess::LocalMachine, SettingsKey, name, type);
}

// Object names of the shown top-level windows, so a case can require exactly one window with the
// expected name.
QStringList visibleWindows()
{
    QStringList names;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            names << window->objectName();
    }
    return names;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void windowChoice_data();
    void windowChoice();
    void versionRecord_data();
    void versionRecord();
    void appFolderEndsInOneSlash();
};

void TestStartup::windowChoice_data()
{
    QTest::addColumn<QString>("readerPath"); // "<scratch>/" stands for the test's folder
    QTest::addColumn<bool>("filesInCurrentFolder");
    QTest::addColumn<QString>("window");

    // Only rows whose stored path names an existing, visible file, directly or through a matching
    // wildcard, expect StartWindow; every other row expects PathPicker.
    QTest::newRow("No reader stored") << QString() << false << "PathPicker";
    QTest::newRow("Empty reader, current folder holds files") << QString() << true << "PathPicker";
    QTest::newRow("Reader file missing") << "<scratch>/gone/acroread" << false << "PathPicker";
    QTest::newRow("Reader path is a folder") << "<scratch>/reader" << false << "PathPicker";
    QTest::newRow("Reader is a hidden file")
        << "<scratch>/reader/.acroread" << false << "PathPicker";
    QTest::newRow("Wildcard pattern that matches")
        << "<scratch>/reader/acro*" << false << "StartWindow";
    QTest::newRow("Good reader file") << "<scratch>/reader/acroread" << false << "StartWindow";
    QTest::newRow("Reader path with blanks and quotes")
        << "<scratch>/my \"reader\"/a b" << false << "StartWindow";
}

void TestStartup::windowChoice()
{
    QFETCH(QString, readerPath);
    QFETCH(bool, filesInCurrentFolder);
    QFETCH(QString, window);

    TestEnvironment env;
    Recorders recorders;
    // Every row creates the same three files and differs only in the path it stores and the
    // current folder's content.
    env.scratchFile(QStringLiteral("reader/acroread"));
    env.scratchFile(QStringLiteral("reader/.acroread"));
    env.scratchFile(QStringLiteral("my \"reader\"/a b"));
    QDir().mkpath(env.scratch() + QStringLiteral("cwd"));
    if (filesInCurrentFolder)
        env.scratchFile(QStringLiteral("cwd/notes.txt"));
    readerPath.replace(QStringLiteral("<scratch>/"), env.scratch());
    // The first two rows carry a null path, so they store no reader value at all.
    if (!readerPath.isNull())
        store(SettingsKey, ReaderPathValue, readerPath);

    const QString previous = QDir::currentPath();
    // Main() runs with the scratch cwd folder current, which the "current folder holds files" row
    // fills, and the earlier folder is set back afterwards.
    QDir::setCurrent(env.scratch() + QStringLiteral("cwd"));
    QVERIFY(Main());
    QDir::setCurrent(previous);

    // A stored path must come back unchanged in ReaderPath, blanks and quotes included; with
    // nothing stored it must be empty.
    QCOMPARE(ReaderPath, readerPath.isNull() ? QString() : readerPath);
    QCOMPARE(visibleWindows(), QStringList{window});
    QCOMPARE(BrowseTarget, QString());
}

void TestStartup::versionRecord_data()
{
    QTest::addColumn<QString>("before"); // null: no value stored
    QTest::addColumn<bool>("written");
    // Every earlier text other than exactly 2.3.0 must be rewritten, including 2.03, 2.3 and 2.3.0
    // with a trailing blank.
    QTest::newRow("Missing") << QString() << true;
    QTest::newRow("Empty") << QStringLiteral("") << true;
    QTest::newRow("Version text of the file record") << "2.03" << true;
    QTest::newRow("Revision missing") << "2.3" << true;
    QTest::newRow("Trailing blank") << "2.3.0 " << true;
    QTest::newRow("Same version") << "2.3.0" << false;
}

void TestStartup::versionRecord()
{
    QFETCH(QString, before);
    QFETCH(bool, written);

    TestEnvironment env;
    Recorders recorders;
    // Makes sure the settings file exists, so its content can be read before Main() runs.
    store(SettingsKey, ReaderPathValue, QString()); // the file exists in every case
    if (!before.isNull())
        store(SettingsKeyUpper, VersionValue, before);
    QFile file(env.settingsFile());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contentBefore = file.readAll();
    file.close();

    QVERIFY(Main());

    QCOMPARE(stored(VersionValue), QStringLiteral("2.3.0"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file's bytes change only in the rows where Main() had to write the version.
    QCOMPARE(file.readAll() != contentBefore, written);
}

void TestStartup::appFolderEndsInOneSlash()
{
    // A null override falls back to the executable's folder, with one slash added.
    setAppFolderForTesting(QString());
    const QString folder = AppFolder();
    QVERIFY(folder.endsWith(u'/'));
    QVERIFY(!folder.endsWith(QStringLiteral("//")));
    QCOMPARE(folder, QCoreApplication::applicationDirPath() + u'/');
    // A bare root keeps its single slash, and a folder given without one gains exactly one.
    setAppFolderForTesting(QStringLiteral("/"));
    QCOMPARE(AppFolder(), QStringLiteral("/"));
    setAppFolderForTesting(QStringLiteral("/books/Grammar"));
    QCOMPARE(AppFolder(), QStringLiteral("/books/Grammar/"));
    setAppFolderForTesting(QString());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
