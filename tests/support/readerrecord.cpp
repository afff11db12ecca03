#include "support/readerrecord.h"

#include <QFile>

QStringList RecordedArguments(const QString &file)
{
    QFile record(file);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    const QList<QByteArray> parts = record.readAll().split('\0');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) // the last NUL ends the last argument
        arguments << QFile::decodeName(parts[i]);
    return arguments;
}
