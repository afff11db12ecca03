// Prints the program's count of installed printers, asked of the print system as the
// chapter window asks it (CUPS_SERVER picks the scheduler), with the built book's printer
// count.
#include "outside/enginefolder.h"
#include "outside/printers.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    setEngineFolderForTesting(QStringLiteral(LEXIVO_BOOK_DIR "/engine"));
    CountPrinters(&app, [](int printers) {
        std::printf("%d\n", printers);
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
