#pragma once

#include <QString>
#include <QStringList>

// What the reader's command line asks for. The launcher starts the reader in two ways:
//   lexivo-reader DOCUMENT           open the document
//   lexivo-reader /p /h DOCUMENT     print it on the default printer, showing no window
// The switches match without regard to letter case. Anything else is a usage error.
struct ReaderRequest {
    enum class Action { Open, Print, Usage };
    Action action = Action::Usage;
    QString document; // empty for Usage
};

// `arguments` are the command line's arguments after the program's own name.
ReaderRequest ParseReaderArguments(const QStringList &arguments);

// The one line that tells how the reader is called.
QString ReaderUsage();
