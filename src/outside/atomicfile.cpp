/*
 * Writes a file whole or not at all: open() creates a hidden file with a random name beside the
 * target, write() fills it, and commit() syncs it and renames it over the target. Until then
 * m_newPath names the new file, and cancel(), which the destructor also runs, removes it.
 */
#include "outside/atomicfile.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

QString newNameBeside(const QString &path)
{
    const QFileInfo info(path);
    // For /book/Music.mus this gives /book/.Music.mus.<random base-36 number>.new.
    const QString suffix = QString::number(QRandomGenerator::global()->generate64(), 36);
    return info.path() + QStringLiteral("/.") + info.fileName() + u'.' + suffix +
           QStringLiteral(".new");
}

} // namespace

AtomicFile::AtomicFile(const QString &path) : m_path(path) {}

AtomicFile::~AtomicFile()
{
    cancel();
}

// Keeps the system's text for the error and returns false, so callers can return it directly.
bool AtomicFile::fail(int error)
{
    m_error = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

bool AtomicFile::open()
{
    // The file there is replaced in the end; one that may not be written is not replaced
    // either (a link has no permissions of its own and is replaced).
    struct stat existing {};
    // lstat does not follow a link, so only a real file gets the write check and keeps its mode.
    const bool ordinary =
        ::lstat(encoded(m_path).constData(), &existing) == 0 && S_ISREG(existing.st_mode);
    if (ordinary && ::access(encoded(m_path).constData(), W_OK) != 0)
        return fail(errno);

    int fd = -1;
    // O_EXCL refuses any name already taken, file or link. A taken name is tried again with a new
    // suffix, up to 100 times, and any other error stops the loop.
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        m_newPath = newNameBeside(m_path);
        fd = ::open(encoded(m_newPath).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        // errno is saved before other calls can change it.
        const int error = errno;
        m_newPath.clear();
        return fail(error);
    }
    // Copies all permission bits of the replaced file onto the new one, so the umask does not
    // apply.
    if (ordinary && ::fchmod(fd, existing.st_mode & 07777) != 0) {
        const int error = errno;
        ::close(fd);
        cancel();
        return fail(error);
    }
    // From here QFile owns the descriptor and closes it.
    if (!m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                     QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        cancel();
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

qint64 AtomicFile::write(const char *data, qint64 size)
{
    const qint64 written = m_file.write(data, size);
    if (written < 0)
        m_error = m_file.errorString();
    return written;
}

bool AtomicFile::commit()
{
    if (m_newPath.isEmpty() || !m_file.isOpen()) {
        m_error = QStringLiteral("the file was not opened");
        return false;
    }
    // The data must be on disk before the rename, or a crash could leave the target without it.
    if (::fsync(m_file.handle()) != 0) {
        const int error = errno;
        cancel();
        return fail(error);
    }
    m_file.close();
    // rename() replaces the entry itself: a link there is not followed.
    if (::rename(encoded(m_newPath).constData(), encoded(m_path).constData()) != 0) {
        const int error = errno;
        cancel();
        return fail(error);
    }
    // Cleared so that the destructor's cancel() does not unlink what is now the target.
    m_newPath.clear();
    return true;
}

void AtomicFile::cancel()
{
    m_file.close();
    // Can run more than once: with m_newPath empty, nothing is unlinked.
    if (!m_newPath.isEmpty())
        ::unlink(encoded(m_newPath).constData());
    m_newPath.clear();
}
