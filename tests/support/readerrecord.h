#pragma once

#include <QString>
#include <QStringList>

// What the recording program (helpers/recordingreader.cpp) was started with, read from the
// record it wrote to `file` (LEXIVO_RECORDING_FILE): its arguments in order, or nothing
// when there is no record.
QStringList RecordedArguments(const QString &file);
