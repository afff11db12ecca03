/*
 * Reads a print scheduler's jobs for one queue back through the CUPS client library over the
 * scheduler's local socket. PrintedJobs opens one connection, lists every job, fetches each job's
 * first document over that same connection through documentOf, and sorts the result by job id.
 * JobsAfter and LastJob rely on that order: a test notes LastJob before printing and later keeps
 * only the newer jobs. SchedulerSocket finds the socket path to connect to.
 */
#include "support/printjobs.h"

#include <QFile>
#include <QTemporaryFile>

#include <algorithm>

#include <cups/cups.h>

#include <memory>

namespace {

// Deleter, so the unique_ptr in PrintedJobs closes the connection on every return path.
struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};

// The document of a job, asked with CUPS-Get-Document: the scheduler sends the job's file
// after its answer.
QByteArray documentOf(http_t *http, int job)
{
    ipp_t *request = ippNewRequest(IPP_OP_CUPS_GET_DOCUMENT);
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0,
                     "/jobs/%d", job);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                 cupsUser());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "document-number", 1);
    // The document arrives as data following the IPP answer, and cupsDoIORequest writes that data
    // to this file's descriptor. The file is then read back by name, and it is removed when it
    // goes out of scope.
    QTemporaryFile file;
    if (!file.open()) {
        ippDelete(request);
        return {};
    }
    ipp_t *response = cupsDoIORequest(http, request, "/", -1, file.handle());
    // A null response (no answer) and any status above the last successful code both give an empty
    // document.
    const bool sent = response && ippGetStatusCode(response) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    ippDelete(response);
    if (!sent)
        return {};
    QFile copy(file.fileName());
    return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
}

} // namespace

QList<PrintedJob> PrintedJobs(const QString &socket, const QString &queue, bool *ok)
{
    if (ok)
        *ok = false;
    const QByteArray server = QFile::encodeName(socket);
    // The socket path is passed as the host name. Blocking is on, and 10000 is the connect timeout
    // in milliseconds.
    const std::unique_ptr<http_t, HttpClose> http(
        httpConnect2(server.constData(), ippPort(), nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                     10000, nullptr));
    if (!http)
        return {};
    cups_job_t *jobs = nullptr;
    // The 0 asks for every user's jobs, not only this user's, and CUPS_WHICHJOBS_ALL includes
    // completed jobs.
    const int count =
        cupsGetJobs2(http.get(), &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    if (count < 0)
        return {};
    QList<PrintedJob> printed;
    for (int i = 0; i < count; ++i)
        printed.append(
            {jobs[i].id, QString::fromUtf8(jobs[i].title), documentOf(http.get(), jobs[i].id)});
    cupsFreeJobs(count, jobs);
    // Sorting by id puts the oldest job first, which LastJob depends on.
    std::sort(printed.begin(), printed.end(),
              [](const PrintedJob &a, const PrintedJob &b) { return a.id < b.id; });
    if (ok)
        *ok = true;
    return printed;
}

QList<PrintedJob> JobsAfter(const QList<PrintedJob> &jobs, int since)
{
    QList<PrintedJob> newer;
    for (const PrintedJob &job : jobs) {
        if (job.id > since)
            newer.append(job);
    }
    return newer;
}

int LastJob(const QList<PrintedJob> &jobs)
{
    // The last entry is the newest only because PrintedJobs sorts by id. Returning 0 for an empty
    // list means JobsAfter(jobs, 0) keeps every job.
    return jobs.isEmpty() ? 0 : jobs.last().id;
}

QString SchedulerSocket(const QString &folder)
{
    // The path is read from `folder`/socket and trimmed of surrounding whitespace, such as a final
    // newline. A missing file gives an empty string.
    QFile file(folder + QStringLiteral("/socket"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
}
