#include "startup/singleinstance.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

int s_lock = -1;            // the lock file, while this copy holds it
bool s_runningCopy = false; // this process is the copy that runs

// Not followed if it is a link, and opened without waiting if it is a pipe; closed when the
// program starts another one, so no reader or browser ever holds the lock.
int openLockFile(const QByteArray &path)
{
    const int fd = ::open(path.constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    struct stat info {};
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// For a person who looks: which process holds the lock. Nothing reads it back, so a write
// that fails costs nothing.
void writeHolder(int fd)
{
    const QByteArray holder = QByteArray::number(qint64(::getpid())) + '\n';
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) < 0)
        return;
}

} // namespace

bool AnotherCopyRuns()
{
    if (s_runningCopy)
        return false;

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    const int fd = openLockFile(QFile::encodeName(folder + QStringLiteral("/lexivo.lock")));
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    }
    s_lock = fd;
    s_runningCopy = true;
    writeHolder(fd);
    return false;
}

void ReleaseRunningCopy()
{
    if (s_lock < 0)
        return;
    ::close(s_lock);
    s_lock = -1;
}
