#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What a print scheduler holds for a queue, read back through CUPS itself: every job,
// finished ones included, with the document it was given (the test schedulers keep their
// jobs' files, see tests/services/cups-start.sh).
struct PrintedJob {
    int id = 0;
    QString title;
    QByteArray document; // empty when the scheduler no longer has it
};

// The jobs of `queue` on the scheduler listening at `socket`, oldest first. `ok` (when
// given) tells whether the scheduler answered.
QList<PrintedJob> PrintedJobs(const QString &socket, const QString &queue, bool *ok = nullptr);

// Only the jobs newer than `since` (a job number).
QList<PrintedJob> JobsAfter(const QList<PrintedJob> &jobs, int since);
// The newest job's number, 0 for none.
int LastJob(const QList<PrintedJob> &jobs);

// The socket of a scheduler that cups-start.sh started in `folder`; empty when none runs.
QString SchedulerSocket(const QString &folder);
