/*
 * Runs the reader: parses the arguments, opens or prints the document, and maps the outcome to an
 * exit status, reporting any failure first.
 */
#include "reader/readerrun.h"

#include "reader/cupsprint.h"
#include "reader/desktopopen.h"
#include "reader/failurereport.h"
#include "reader/readerarguments.h"

#include <cstdio>

int RunReader(const QStringList &arguments)
{
    const ReaderRequest request = ParseReaderArguments(arguments);
    QString failure;
    switch (request.action) {
    case ReaderRequest::Action::Usage:
        // A usage error is only printed to standard error, never shown through ReportFailure, and
        // exits with its own status.
        std::fprintf(stderr, "%s\n", ReaderUsage().toLocal8Bit().constData());
        return ReaderUsageError;
    case ReaderRequest::Action::Open:
        failure = OpenDocument(request.document);
        break;
    case ReaderRequest::Action::Print:
        failure = PrintDocument(request.document);
        break;
    }
    if (failure.isEmpty())
        return ReaderDone;
    ReportFailure(failure);
    return ReaderFailed;
}
