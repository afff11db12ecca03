#pragma once

#include <QString>

class QIODevice;

// What a file operation did: done, or failed for a reason fit to show the user
// (for instance `cannot write "/book/Music.mus": Read-only file system`).
struct FileResult {
    bool done = true;
    QString reason;

    explicit operator bool() const { return done; }
    static FileResult failure(const QString &reason) { return {false, reason}; }
};

// Copying a file over another and deleting one.
//
// A copy never leaves a partial destination: it writes a temporary file beside the
// destination and renames it over the destination only once the whole source has been
// read and written. When anything fails, an earlier destination file stays as it was.
// A source that is the destination itself (under any spelling of its path) is copied
// onto itself intact. A symbolic link at the destination is replaced by the copy and
// deleting a link deletes the link: the file it points at is never written or removed.
class FileOperations {
public:
    virtual ~FileOperations() = default;
    // Copies `source` to `destination`, replacing a file that is there.
    virtual FileResult copy(const QString &source, const QString &destination) = 0;
    // Deletes `path`. A file that is already gone counts as deleted.
    virtual FileResult remove(const QString &path) = 0;

    static FileOperations &real();
};

FileResult FileCopy(const QString &source, const QString &destination);
FileResult FileDelete(const QString &path);

// The copy itself, from a device opened for reading: reads `source` to its end into
// `destination` and replaces the destination only when all of it arrived. `expectedSize`
// is the source's size when it was opened, or -1 when unknown; a source that ends
// before that is taken as cut short and not copied.
FileResult copyIntoFile(QIODevice &source, qint64 expectedSize, const QString &destination);
