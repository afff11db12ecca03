#include "reader/cupsprint.h"

#include "reader/documentcheck.h"

#include <QFile>
#include <QFileInfo>

#include <cups/cups.h>

#include <memory>

namespace {

struct HttpClose {
    void operator()(http_t *http) const { httpClose(http); }
};
struct DestFree {
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};

// A server that wants a password would otherwise have libcups ask for it on the terminal,
// where nobody is watching: the job is refused instead, and the user is told.
const char *noPassword(const char *, http_t *, const char *, const char *, void *)
{
    return nullptr;
}

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

} // namespace

QString PrintDocument(const QString &document)
{
    if (QString problem = DocumentProblem(document); !problem.isEmpty())
        return problem;

    cupsSetPasswordCB2(noPassword, nullptr);
    // The server the user's own print settings name (CUPS_SERVER, client.conf, the local
    // scheduler), asked over one connection so that "not running" and "no default printer"
    // are told apart.
    const std::unique_ptr<http_t, HttpClose> http(httpConnect2(
        cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 10000, nullptr));
    if (!http)
        return QStringLiteral("The print service (CUPS) cannot be reached.");

    // The default destination as lp finds it: LPDEST or PRINTER, the user's lpoptions, then
    // the server's default.
    const std::unique_ptr<cups_dest_t, DestFree> printer(
        cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!printer) {
        if (cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND)
            return QStringLiteral(
                "There is no default printer: choose one in the printer settings.");
        return QStringLiteral("The print service gave no default printer: %1").arg(lastCupsError());
    }

    const QByteArray title = QFileInfo(document).fileName().toUtf8();
    const int job =
        cupsPrintFile2(http.get(), printer->name, QFile::encodeName(document).constData(),
                       title.constData(), printer->num_options, printer->options);
    if (job == 0) {
        return QStringLiteral("The printer %1 did not accept the document: %2")
            .arg(QString::fromUtf8(printer->name), lastCupsError());
    }
    return {};
}
