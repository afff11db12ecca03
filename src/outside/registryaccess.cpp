#include "outside/registryaccess.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <optional>

namespace {

QString settingsFileIn(QStandardPaths::StandardLocation location, bool systemWide)
{
    QStringList folders = QStandardPaths::standardLocations(location);
    if (folders.isEmpty())
        return {};
    // The first folder is the user's own; the last one the system-wide default.
    return (systemWide ? folders.last() : folders.first()) + QStringLiteral("/Dovrane/Lexivo.conf");
}

QStringList keyParts(const QString &key)
{
    QString normal = key;
    normal.replace(u'\\', u'/');
    return normal.split(u'/', Qt::SkipEmptyParts);
}

// QSettings compares names exactly; settings names here ignore letter case, as the
// original registry did. Returns the spelling already in the file, or `wanted`.
QString existingSpelling(const QStringList &present, const QString &wanted)
{
    for (const QString &name : present) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0)
            return name;
    }
    return wanted;
}

// Enters the groups of `key` in `settings`, following the spelling found in the file.
void enterKey(QSettings &settings, const QString &key)
{
    const QStringList parts = keyParts(key);
    for (const QString &part : parts)
        settings.beginGroup(existingSpelling(settings.childGroups(), part));
}

// Reads one value from one file; nullopt when the file holds none (or cannot be read).
std::optional<QString> readFrom(const QString &file, const QString &key, const QString &name)
{
    if (file.isEmpty() || !QFileInfo::exists(file))
        return std::nullopt;
    QSettings settings(file, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    enterKey(settings, key);
    const QString spelled = existingSpelling(settings.childKeys(), name);
    if (!settings.contains(spelled))
        return std::nullopt;
    return settings.value(spelled).toString();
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
    if (auto value = readFrom(m_userFile, key, name))
        return *value;
    if (auto value = readFrom(m_systemFile, key, name))
        return *value;
    return {};
}

void RegistryAccess::WriteValue(quint32, const QString &key, const QString &name,
                                const QVariant &value, qint32 &)
{
    m_lastWriteStored = false;
    if (m_userFile.isEmpty())
        return;
    if (!QDir().mkpath(QFileInfo(m_userFile).absolutePath()))
        return;
    QSettings settings(m_userFile, QSettings::IniFormat);
    // A file that cannot be read as settings is left as it is rather than replaced.
    if (settings.status() != QSettings::NoError)
        return;
    settings.setAtomicSyncRequired(true);
    enterKey(settings, key);
    settings.setValue(existingSpelling(settings.childKeys(), name), value.toString());
    settings.sync();
    m_lastWriteStored = settings.status() == QSettings::NoError;
}
