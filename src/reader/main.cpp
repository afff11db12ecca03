// The book's own PDF reader, started by the launcher:
//   lexivo-reader DOCUMENT           opens the document in the desktop's PDF viewer
//   lexivo-reader /p /h DOCUMENT     prints it on the default printer, showing no window
#include "reader/readerrun.h"

#include <QFile>
#include <QStringList>

int main(int argc, char *argv[])
{
    // File names are taken as the system gives them; no Qt application reads them first.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return RunReader(arguments);
}
