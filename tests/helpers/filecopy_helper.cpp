// Runs one file operation of the program on given paths and prints its outcome, so a test
// can run it where the test itself cannot go: inside a read-only or a full mount.
//   filecopy_helper copy <source> <destination>
//   filecopy_helper delete <path>
// Prints "done" or "failed: <reason>"; exits 0 when done, 1 when failed, 2 on bad usage.
#include "outside/filecopy.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    QTextStream out(stdout);
    FileResult result;
    if (args.size() == 4 && args[1] == QLatin1String("copy"))
        result = FileCopy(args[2], args[3]);
    else if (args.size() == 3 && args[1] == QLatin1String("delete"))
        result = FileDelete(args[2]);
    else {
        QTextStream(stderr) << "usage: filecopy_helper copy <source> <destination> | delete <path>\n";
        return 2;
    }
    if (result)
        out << "done\n";
    else
        out << "failed: " << result.reason << '\n';
    return result ? 0 : 1;
}
