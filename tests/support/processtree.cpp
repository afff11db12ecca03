/*
 * Answers questions about processes by reading /proc afresh on every call, with nothing cached.
 * statFields parses a process's stat line and allProcesses lists the numeric /proc entries; the
 * public functions build on both. descendantsOf rebuilds the whole parent-to-child map each time,
 * so every answer is a snapshot that processes may leave at any moment. A process that has
 * vanished reads as empty, false or -1.
 */
#include "support/processtree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMultiHash>

namespace {

// The fields of /proc/<pid>/stat after the command name, which may hold blanks and ')'.
QList<QByteArray> statFields(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The command name sits in parentheses and may itself contain ')', so the split starts two
    // bytes past the last ')', skipping it and the following blank. For "42 (a b) S 1 ..." the
    // fields are "S", "1", ..., so field 0 is the state and field 1 the parent.
    return line.mid(line.lastIndexOf(')') + 2).split(' ');
}

QList<qint64> allProcesses()
{
    QList<qint64> processes;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    for (const QString &entry : entries) {
        // Only all-digit names are processes; names such as "self" or "sys" fail the conversion
        // and are skipped.
        bool number = false;
        const qint64 process = entry.toLongLong(&number);
        if (number)
            processes << process;
    }
    return processes;
}

} // namespace

namespace ProcessTree {

QList<qint64> descendantsOf(qint64 pid)
{
    QMultiHash<qint64, qint64> children;
    for (qint64 process : allProcesses())
        children.insert(parentOf(process), process);
    QList<qint64> found;
    // Breadth-first from `pid`: each process taken from the queue adds its children, so children
    // come before grandchildren in the result. `pid` itself is not included.
    QList<qint64> waiting{pid};
    while (!waiting.isEmpty()) {
        const QList<qint64> next = children.values(waiting.takeFirst());
        found += next;
        waiting += next;
    }
    return found;
}

QString executableOf(qint64 pid)
{
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).symLinkTarget();
}

QList<qint64> processesRunning(const QString &program)
{
    QList<qint64> running;
    for (qint64 process : allProcesses()) {
        if (executableOf(process) == program)
            running << process;
    }
    return running;
}

QList<qint64> engineProcessesOf(qint64 pid)
{
    QList<qint64> engine;
    for (qint64 process : descendantsOf(pid)) {
        if (executableOf(process).endsWith(QLatin1String("/QtWebEngineProcess")))
            engine << process;
    }
    return engine;
}

QString userNamespaceOf(qint64 pid)
{
    // symLinkTarget returns the target as an absolute path, so only its last part after '/' is
    // kept, the same string for any two processes sharing a namespace.
    return QFileInfo(QStringLiteral("/proc/%1/ns/user").arg(pid)).symLinkTarget().section(u'/', -1);
}

bool hasSystemCallFilter(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // Only the value 2 counts as filtering; any other value, or no Seccomp line at all, gives
        // false.
        if (line.startsWith("Seccomp:"))
            return line.mid(8).trimmed() == "2";
    }
    return false;
}

qint64 parentOf(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    // The parent is field 1 after the name; an unreadable or short stat line gives -1.
    return fields.size() > 1 ? fields[1].toLongLong() : -1;
}

bool isAlive(qint64 pid)
{
    const QList<QByteArray> fields = statFields(pid);
    // States Z and X belong to a process that has exited but is not yet reaped or is being
    // removed, so both count as not alive.
    return !fields.isEmpty() && fields[0] != "Z" && fields[0] != "X";
}

} // namespace ProcessTree
