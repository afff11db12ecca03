// Plays the book's music through the program's sound service for a while, then prints its
// own peak memory:
//
//   musicmemory <book folder> <seconds>   ->   "peak_kib=<VmHWM>"
//
// The sound engine is the built book's, as the program loads it from its own folder.
#include "outside/enginefolder.h"
#include "outside/sound.h"
#include "startup/appfolder.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <cstdio>

namespace {
QByteArray peakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "unknown";
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0);
    }
    return "unknown";
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: musicmemory <book folder> <seconds>\n");
        return 2;
    }
    setAppFolderForTesting(QString::fromLocal8Bit(argv[1]));
    setEngineFolderForTesting(QStringLiteral(LEXIVO_BOOK_DIR "/engine"));
    StartMusic();
    QTimer::singleShot(int(QByteArray(argv[2]).toDouble() * 1000), &app, [] {
        std::printf("peak_kib=%s\n", peakMemory().constData());
        std::fflush(stdout);
        StopMusic();
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}
