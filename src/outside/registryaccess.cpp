#include "outside/registryaccess.h"

#include "outside/atomicfile.h"
#include "outside/settingstext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString settingsFileIn(QStandardPaths::StandardLocation location, bool systemWide)
{
    QStringList folders = QStandardPaths::standardLocations(location);
    if (folders.isEmpty())
        return {};
    // The first folder is the user's own; the last one the system-wide default.
    return (systemWide ? folders.last() : folders.first()) + QStringLiteral("/Dovrane/Lexivo.conf");
}

// A value's path: the groups of `key` ('\\' or '/' between them), then its name.
QStringList valuePath(const QString &key, const QString &name)
{
    QString groups = key;
    groups.replace(u'\\', u'/');
    return groups.split(u'/', Qt::SkipEmptyParts) + name.split(u'/', Qt::SkipEmptyParts);
}

// Far beyond any settings file of this program; a bigger file is not read into memory.
constexpr qint64 LargestFile = 1024 * 1024;

// What a settings file holds now.
struct SettingsFile {
    enum State {
        Missing,  // nothing there yet: a write makes a new file
        Readable, // an ordinary file of settings text (perhaps behind a link)
        Unusable  // anything else: read as empty, never written
    } state = Unusable;
    std::optional<SettingsText> text;
    QString ordinaryPath; // the ordinary file itself, links resolved
};

SettingsFile load(const QString &path)
{
    if (path.isEmpty())
        return {};
    const QByteArray name = QFile::encodeName(path);
    // Only an ordinary file is ever opened: a pipe would wait for a writer, a device could
    // give endless data, and neither is to be replaced by a file.
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        struct stat link {};
        // A link to nothing is left alone: where it points is not known to be a file.
        const bool nothingThere = errno == ENOENT && ::lstat(name.constData(), &link) != 0;
        return {nothingThere ? SettingsFile::Missing : SettingsFile::Unusable, SettingsText(),
                path};
    }
    if (!S_ISREG(info.st_mode))
        return {};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile file;
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return {};
    }
    // Swapped for something else since the look above: left alone all the same.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > LargestFile)
        return {};
    const QByteArray bytes = file.read(LargestFile + 1);
    if (bytes.size() > LargestFile)
        return {};
    std::optional<SettingsText> text = SettingsText::parse(bytes);
    if (!text)
        return {};
    return {SettingsFile::Readable, std::move(text), QFileInfo(path).canonicalFilePath()};
}

std::optional<QString> readFrom(const QString &file, const QStringList &path)
{
    const SettingsFile settings = load(file);
    return settings.state == SettingsFile::Readable ? settings.text->value(path) : std::nullopt;
}

bool replaceFile(const QString &path, const QByteArray &bytes)
{
    AtomicFile file(path);
    return file.open() && file.write(bytes.constData(), bytes.size()) == bytes.size() &&
           file.commit();
}

} // namespace

RegistryAccess::RegistryAccess()
    : RegistryAccess(settingsFileIn(QStandardPaths::GenericConfigLocation, false),
                     settingsFileIn(QStandardPaths::GenericConfigLocation, true))
{
}

RegistryAccess::RegistryAccess(const QString &userFile, const QString &systemFile)
    : m_userFile(userFile), m_systemFile(systemFile == userFile ? QString() : systemFile)
{
}

QString RegistryAccess::ReadValue(quint32, const QString &key, const QString &name, qint32 &) const
{
    const QStringList path = valuePath(key, name);
    if (auto value = readFrom(m_userFile, path))
        return *value;
    if (auto value = readFrom(m_systemFile, path))
        return *value;
    return {};
}

void RegistryAccess::WriteValue(quint32, const QString &key, const QString &name,
                                const QVariant &value, qint32 &)
{
    m_lastWriteStored = false;
    const QStringList path = valuePath(key, name);
    SettingsFile settings = load(m_userFile);
    // A file that cannot be read whole as settings, or is no ordinary file, is left as it is.
    if (settings.state == SettingsFile::Unusable || path.isEmpty())
        return;
    if (settings.state == SettingsFile::Missing &&
        !QDir().mkpath(QFileInfo(settings.ordinaryPath).absolutePath()))
        return;
    settings.text->setValue(path, value.toString());
    // A link to an ordinary file (settings kept with other dotfiles elsewhere, say) is
    // written through: the file it points at is replaced and the link stays.
    m_lastWriteStored = replaceFile(settings.ordinaryPath, settings.text->bytes());
}
