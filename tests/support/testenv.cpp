/*
 * Gives each test its own temporary root with private XDG config and runtime folders and an empty
 * book folder, and points the program's folder, registry and globals at them. The constructor sets
 * the environment variables and resets the globals; the destructor deletes the remaining top-level
 * windows and resets the folder and registry. The free functions write and read files for tests
 * without reporting errors.
 */
#include "support/testenv.h"

#include "startup/appfolder.h"
#include "startup/globals.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QWidget>

QString writeFile(const QString &path, const QByteArray &content)
{
    // Missing folders are created first. A failed open leaves the file missing or unwritten with
    // no error, and the path is returned either way.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TestEnvironment::TestEnvironment()
{
    const QString root = m_root.path();
    QDir().mkpath(root + QStringLiteral("/config"));
    QDir().mkpath(root + QStringLiteral("/runtime"));
    // Owner-only access, as QStandardPaths expects of a runtime folder; it complains about wider
    // permissions.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFileDevice::ReadOwner |
                                                                 QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root + QStringLiteral("/config")));
    // This points at a folder the code never creates, so no system-wide settings reach the test.
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(root + QStringLiteral("/etc-xdg")));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root + QStringLiteral("/runtime")));
    // The trailing '/' lets AppFolder() and a relative name be joined directly.
    m_book = root + QStringLiteral("/book/");
    QDir().mkpath(m_book);
    setAppFolderForTesting(m_book);
    resetRegistryForTesting();
    ReaderPath.clear();
    BrowseTarget.clear();
}

TestEnvironment::~TestEnvironment()
{
    // QPointers are used because deleting one window may delete others it owns; those then read as
    // null, and deleting null does nothing, so nothing is deleted twice.
    QList<QPointer<QWidget>> windows;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Windows with a parent are skipped, since deleting their parent deletes them.
        if (!window->parentWidget())
            windows << window;
    }
    for (const QPointer<QWidget> &window : windows)
        delete window.data();
    setAppFolderForTesting(QString());
    resetRegistryForTesting();
}

QString TestEnvironment::addFile(const QString &relative, const QByteArray &content)
{
    return writeFile(m_book + relative, content);
}

QString TestEnvironment::scratch() const
{
    // The folder is not created here; writeFile creates it with the first scratch file.
    return m_root.path() + QStringLiteral("/scratch/");
}

QString TestEnvironment::scratchFile(const QString &relative, const QByteArray &content)
{
    return writeFile(scratch() + relative, content);
}

QString TestEnvironment::settingsFile() const
{
    // The settings file sits under the config folder set up by the constructor, in the folder and
    // file named after the organisation and application.
    return m_root.path() + QStringLiteral("/config/Dovrane/Lexivo.conf");
}
