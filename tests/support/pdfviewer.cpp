/*
 * Makes `program` the default PDF viewer by writing the two files an XDG desktop reads for that: a
 * desktop entry under `dataHome` and a mimeapps.list under `configHome`. Because writeFile reports
 * no errors, success is judged afterwards by comparing each file's size on disk with the bytes
 * meant for it.
 */
#include "support/pdfviewer.h"

#include "support/testenv.h"

#include <QFile>

bool InstallPdfViewer(const QString &dataHome, const QString &configHome, const QString &program)
{
    // xdg-open on a plain desktop splits Exec at blanks itself, so `program` has none.
    const QByteArray entry = "[Desktop Entry]\n"
                             "Type=Application\n"
                             "Name=Test PDF viewer\n"
                             "Exec=" +
                             QFile::encodeName(program) +
                             " %f\n"
                             "MimeType=application/pdf;\n";
    // The default names the entry by its file name, so the entry must be written as
    // applications/PdfViewerEntry for the lookup to find it.
    const QByteArray defaults =
        "[Default Applications]\napplication/pdf=" + PdfViewerEntry.toUtf8() + "\n";
    const QString entryFile = dataHome + QStringLiteral("/applications/") + PdfViewerEntry;
    const QString defaultsFile = configHome + QStringLiteral("/mimeapps.list");
    writeFile(entryFile, entry);
    writeFile(defaultsFile, defaults);
    return QFile(entryFile).size() == entry.size() && QFile(defaultsFile).size() == defaults.size();
}
