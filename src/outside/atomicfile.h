#pragma once

#include <QFile>
#include <QString>

// A file written whole or not at all. The content goes to a new hidden file beside `path`;
// commit() puts it on disk and renames it over the entry `path` itself. A symbolic link at
// `path` is replaced by the new file, never followed, so nothing outside the folder is
// written. Until commit() succeeds an earlier file at `path` stays as it was, and a new file
// that is not committed is removed again.
//
// An ordinary file that is replaced keeps its permissions; a new one gets the usual
// permissions of a new file (the process's umask applies).
class AtomicFile {
public:
    explicit AtomicFile(const QString &path);
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    bool open();
    // Writes unbuffered, so that a full disk is reported by the write that meets it.
    qint64 write(const char *data, qint64 size);
    bool commit();
    // Drops what was written; `path` is left as it was.
    void cancel();

    // Why the last step failed, for instance "Read-only file system".
    QString errorString() const { return m_error; }

private:
    bool fail(int error);

    QString m_path;
    QString m_newPath;
    QFile m_file;
    QString m_error;
};
