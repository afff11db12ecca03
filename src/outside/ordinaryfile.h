#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Reads a whole ordinary file of at most `maxBytes`, and never waits on anything else: a named
// pipe, device or socket under that name is not opened at all (a pipe would wait for a writer
// for good, a device may never end), and one swapped in after that check is opened without
// waiting and turned away. Nothing when the file is missing, is no ordinary file, holds more
// than `maxBytes` (also when it grows while it is read) or cannot be read.
std::optional<QByteArray> ReadOrdinaryFile(const QString &path, qint64 maxBytes);
