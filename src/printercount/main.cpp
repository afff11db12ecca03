// The printer count: writes how many printers the print system knows (the CUPS queues) as
// one number on standard output. The program runs it as a process of its own when the user
// prints, because a print server that does not answer holds whoever asks it for minutes; this
// process can simply be ended then, and the program itself never links Qt Print Support.
#include <QCoreApplication>
#include <QPrinterInfo>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::printf("%lld\n", static_cast<long long>(QPrinterInfo::availablePrinterNames().size()));
    return std::fflush(stdout) == 0 ? 0 : 1;
}
