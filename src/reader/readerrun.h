#pragma once

#include <QStringList>

// Exit statuses of the reader.
inline constexpr int ReaderDone = 0;
inline constexpr int ReaderFailed = 1;
inline constexpr int ReaderUsageError = 2;

// The whole reader: reads its command line (the arguments after the program's name), opens
// or prints the document, tells the user of any failure, and gives the exit status.
int RunReader(const QStringList &arguments);
