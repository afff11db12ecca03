#pragma once

#include <QString>
#include <QVariant>

// The program's settings store: named text values under key paths such as
// "Software\Dovrane\Lexivo", kept in an INI file of the user's configuration folder
// (Dovrane/Lexivo.conf, in the form QSettings reads and writes), with the system-wide file
// read where the user's has no value.
//
// Key paths and value names match regardless of letter case. A missing value reads as
// empty text; a value reads back exactly as written, and one written into the file by hand
// reads as the text written there (see settingsvalue.h). A write changes that value's line
// only and is on disk, atomically, before WriteValue returns.
//
// Only an ordinary file is read or written, directly or through a link. A pipe, device or
// folder in the file's place, a link to one, a link to nothing, and a file that cannot be
// read whole as settings all read as empty values and are never written, so nothing an
// administrator or user keeps there is lost and reading never waits.
class RegistryAccess {
public:
    static constexpr quint32 LocalMachine = 0x80000002; // the one root the program uses
    static constexpr qint32 StringValue = 1;

    // Uses the user's settings file (and the system-wide one as fallback).
    RegistryAccess();
    // Uses the given files; for tests and tools.
    RegistryAccess(const QString &userFile, const QString &systemFile);

    QString ReadValue(quint32 root, const QString &key, const QString &name, qint32 &type) const;
    void WriteValue(quint32 root, const QString &key, const QString &name, const QVariant &value,
                    qint32 &type);

    // Whether the last WriteValue reached the disk.
    bool lastWriteStored() const { return m_lastWriteStored; }

    QString userFile() const { return m_userFile; }

private:
    QString m_userFile;
    QString m_systemFile;
    bool m_lastWriteStored = false;
};
