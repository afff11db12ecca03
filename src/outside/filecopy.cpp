#include "outside/filecopy.h"

#include "outside/atomicfile.h"
#include "outside/seam.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

QString quoted(const QString &path)
{
    return u'"' + path + u'"';
}

bool namesPattern(const QString &path)
{
    const QString name = path.mid(path.lastIndexOf(u'/') + 1);
    return name.contains(u'*') || name.contains(u'?');
}

// Checked before opening: opening a pipe for reading would wait for a writer forever.
FileResult checkSource(const QString &source)
{
    struct stat info {};
    if (::stat(QFile::encodeName(source).constData(), &info) != 0) {
        const int error = errno;
        if (error == ENOENT && namesPattern(source))
            return FileResult::failure(
                QStringLiteral("%1 is a pattern that names no single file").arg(quoted(source)));
        const QString why = QString::fromLocal8Bit(std::strerror(error));
        return FileResult::failure(QStringLiteral("cannot read %1: %2").arg(quoted(source), why));
    }
    if (!S_ISREG(info.st_mode))
        return FileResult::failure(
            QStringLiteral("%1 is not an ordinary file").arg(quoted(source)));
    return {};
}

class RealFileOperations final : public FileOperations {
public:
    FileResult copy(const QString &source, const QString &destination) override
    {
        if (FileResult checked = checkSource(source); !checked)
            return checked;
        QFile input(source);
        if (!input.open(QIODevice::ReadOnly))
            return FileResult::failure(
                QStringLiteral("cannot read %1: %2").arg(quoted(source), input.errorString()));
        return copyIntoFile(input, input.size(), destination);
    }

    FileResult remove(const QString &path) override
    {
        QFile file(path);
        if (file.remove())
            return {};
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0 && errno == ENOENT)
            return {};
        return FileResult::failure(
            QStringLiteral("cannot delete %1: %2").arg(quoted(path), file.errorString()));
    }
};

} // namespace

FileResult copyIntoFile(QIODevice &source, qint64 expectedSize, const QString &destination)
{
    // The copy goes to a new file beside the destination and replaces the destination's entry
    // only when all of it is on disk. A link at the destination is replaced, not written
    // through, so a file elsewhere that "Music.mus" points at stays untouched.
    AtomicFile output(destination);
    const auto writeFailure = [&] {
        return FileResult::failure(
            QStringLiteral("cannot write %1: %2").arg(quoted(destination), output.errorString()));
    };
    if (!output.open())
        return writeFailure();

    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    qint64 copied = 0;
    for (;;) {
        const qint64 got = source.read(buffer.data(), buffer.size());
        if (got < 0)
            return FileResult::failure(
                QStringLiteral("reading the source failed part-way: %1").arg(source.errorString()));
        if (got == 0)
            break;
        // A write that is cut short (a disk filling up) is tried on, so that the next one
        // fails with the reason.
        for (qint64 written = 0; written < got;) {
            const qint64 put = output.write(buffer.constData() + written, got - written);
            if (put <= 0)
                return writeFailure();
            written += put;
        }
        copied += got;
    }
    if (expectedSize >= 0 && copied < expectedSize)
        return FileResult::failure(
            QStringLiteral("the source was cut short while it was copied (%1 of %2 bytes)")
                .arg(copied)
                .arg(expectedSize));
    if (!output.commit())
        return writeFailure();
    return {};
}

FileOperations &FileOperations::real()
{
    static RealFileOperations operations;
    return operations;
}

FileResult FileCopy(const QString &source, const QString &destination)
{
    return Seam<FileOperations>::get().copy(source, destination);
}

FileResult FileDelete(const QString &path)
{
    return Seam<FileOperations>::get().remove(path);
}
