/*
 * Reads the two files the recording program leaves: a record of its arguments, each ended by a
 * NUL, and beside it a .fds list with one descriptor per line.
 */
#include "support/readerrecord.h"

#include <QFile>

QStringList RecordedArguments(const QString &file)
{
    QFile record(file);
    if (!record.open(QIODevice::ReadOnly))
        return {};
    QStringList arguments;
    const QList<QByteArray> parts = record.readAll().split('\0');
    // Splitting "a\0b\0" gives "a", "b" and an empty last part, which the loop bound drops. A
    // record with no final NUL also loses its last part.
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) // the last NUL ends the last argument
        arguments << QFile::decodeName(parts[i]);
    return arguments;
}

QStringList RecordedDescriptors(const QString &file)
{
    QFile list(file + QStringLiteral(".fds"));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QFile::decodeName(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList RecordedDescriptorNumbers(const QString &file)
{
    QStringList numbers;
    for (const QString &descriptor : RecordedDescriptors(file))
        numbers << descriptor.section(u' ', 0, 0);
    return numbers;
}
