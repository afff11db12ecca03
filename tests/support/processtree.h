#pragma once

#include <QList>
#include <QString>

// What /proc shows about the processes a test started, and the ones they started.
namespace ProcessTree {

// Every process below `pid`: its children, their children and so on.
QList<qint64> descendantsOf(qint64 pid);
// The program file a process runs; empty when it is gone.
QString executableOf(qint64 pid);
// Every process that runs `program` (a full path), whoever started it.
QList<qint64> processesRunning(const QString &program);
// The processes below `pid` that belong to the movies' web engine (its helper program).
QList<qint64> engineProcessesOf(qint64 pid);
// The user namespace a process lives in ("user:[4026531837]"); empty when it is gone.
QString userNamespaceOf(qint64 pid);
// Whether the kernel filters the process's system calls (seccomp), as a sandbox does.
bool hasSystemCallFilter(qint64 pid);
// The process's parent; -1 when it is gone.
qint64 parentOf(qint64 pid);
// Whether the process is there and not merely waiting to be reaped.
bool isAlive(qint64 pid);

} // namespace ProcessTree
