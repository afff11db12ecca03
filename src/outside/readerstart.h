#pragma once

#include <QString>
#include <QStringList>

// Starts the PDF reader as a process of its own. The reader's path is the program and
// every argument reaches it intact: no shell, no joined command line, no quoting.
class ReaderStarter {
public:
    virtual ~ReaderStarter() = default;
    // Returns false when the program could not be started.
    virtual bool start(const QString &program, const QStringList &arguments) = 0;

    static ReaderStarter &real();
};

bool StartReader(const QString &program, const QStringList &arguments);
