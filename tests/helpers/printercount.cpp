// Prints the program's count of installed printers, asked of the print system as the
// chapter window asks it (CUPS_SERVER picks the scheduler).
#include "outside/printers.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    std::printf("%d\n", PrinterCount());
    return 0;
}
