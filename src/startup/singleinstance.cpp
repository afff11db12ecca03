#include "startup/singleinstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include <memory>

bool AnotherCopyRuns()
{
    static std::unique_ptr<QLockFile> held;
    if (held)
        return false;

    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    auto lock = std::make_unique<QLockFile>(folder + QStringLiteral("/lexivo.lock"));
    // A running copy holds the lock however long it runs; only a dead holder frees it.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        held = std::move(lock);
        return false;
    }
    // Only a lock held by a live copy means "another copy runs". Any other failure (an
    // unwritable runtime folder, say) must not keep the user from the book.
    return lock->error() == QLockFile::LockFailedError;
}
