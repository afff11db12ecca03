#include "outside/ordinaryfile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ordinaryWithin(const struct stat &info, qint64 maxBytes)
{
    return S_ISREG(info.st_mode) && info.st_size <= maxBytes;
}

// Reads to the end, but never more than `limit` bytes; false on an error.
bool readUpTo(int fd, qint64 limit, QByteArray *bytes)
{
    constexpr qint64 Chunk = 1 << 20;
    for (;;) {
        const qint64 room = std::min(Chunk, limit - bytes->size());
        if (room <= 0)
            return true;
        const qsizetype at = bytes->size();
        bytes->resize(at + room);
        const ssize_t got = ::read(fd, bytes->data() + at, size_t(room));
        bytes->resize(at + std::max<qsizetype>(got, 0));
        if (got == 0)
            return true;
        if (got < 0 && errno != EINTR)
            return false;
    }
}

} // namespace

std::optional<QByteArray> ReadOrdinaryFile(const QString &path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (name.isEmpty() || ::stat(name.constData(), &info) != 0 || !ordinaryWithin(info, maxBytes))
        return std::nullopt;
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    bool read = ::fstat(fd, &info) == 0 && ordinaryWithin(info, maxBytes);
    if (read) {
        bytes.reserve(qsizetype(info.st_size));
        // One byte past the limit tells a file that grew too large from one that just fits.
        read = readUpTo(fd, maxBytes + 1, &bytes) && bytes.size() <= maxBytes;
    }
    ::close(fd);
    if (!read)
        return std::nullopt;
    return bytes;
}
