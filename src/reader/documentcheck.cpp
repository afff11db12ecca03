/*
 * Checks that a document exists and opens for reading as an ordinary file, giving a missing file
 * and an unreadable one different reasons.
 */
#include "reader/documentcheck.h"

#include <QFile>
#include <QFileInfo>

QString DocumentProblem(const QString &document)
{
    const QFileInfo info(document);
    if (!info.exists())
        return QStringLiteral("The document cannot be found: %1").arg(info.absoluteFilePath());
    QFile file(document);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        return QStringLiteral("The document cannot be read: %1").arg(info.absoluteFilePath());
    return {};
}
