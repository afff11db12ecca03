#pragma once

#include <QString>
#include <QStringList>

// What the recording program (helpers/recordingreader.cpp) was started with, read from the
// record it wrote to `file` (LEXIVO_RECORDING_FILE): its arguments in order, or nothing
// when there is no record.
QStringList RecordedArguments(const QString &file);
// The file descriptors it was given, from the list it wrote beside the record: one entry
// each, the number, a blank and what it stands for ("0 /dev/null"); nothing when there is no
// list.
QStringList RecordedDescriptors(const QString &file);
// Only the numbers of those descriptors.
QStringList RecordedDescriptorNumbers(const QString &file);
