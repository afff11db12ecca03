// The chapter window's open action, timed from the Enter key on a chapter option to the
// moment the reader process runs its first instruction, against a bare
// QProcess::startDetached of the same program from the same process. The reader is
// bench_readerstamp, which records the monotonic clock when it starts.
//
//   openaction <book folder> <readerstamp program> [runs]
//
// Prints one line: open_us=<median> open_min_us=<n> handler_us=<median> bare_us=<median>
// bare_min_us=<n> runs=<n>. handler_us is how long the key press kept the window busy.
#include "outside/enginefolder.h"
#include "startup/appfolder.h"
#include "startup/globals.h"
#include "windows/chapterwindow.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Waits for the reader's stamp; -1 when none comes within five seconds.
long long waitForStamp(const QString &file)
{
    const long long limit = monotonicNs() + 5'000'000'000LL;
    while (monotonicNs() < limit) {
        QFile stamp(file);
        if (stamp.open(QIODevice::ReadOnly))
            return stamp.readAll().trimmed().toLongLong();
        QCoreApplication::processEvents();
        QThread::usleep(100);
    }
    return -1;
}

long long median(std::vector<long long> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

long long minimum(const std::vector<long long> &values)
{
    return values.empty() ? -1 : *std::min_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Dovrane"));
    QApplication::setApplicationName(QStringLiteral("Lexivo"));
    if (argc < 3) {
        std::fprintf(stderr, "usage: openaction <book folder> <readerstamp program> [runs]\n");
        return 2;
    }
    setAppFolderForTesting(QString::fromLocal8Bit(argv[1]));
    // The engine ships in the book, beside the launcher, not beside this program.
    setEngineFolderForTesting(AppFolder() + QStringLiteral("engine"));
    ReaderPath = QString::fromLocal8Bit(argv[2]);
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 20;

    QTemporaryDir scratch;
    const QString stampFile = scratch.filePath(QStringLiteral("stamp"));
    qputenv("LEXIVO_STAMP_FILE", QFile::encodeName(stampFile));

    ChapterWindow *form = ChapterWindow::showNew();
    if (!QTest::qWaitForWindowExposed(form)) {
        std::fprintf(stderr, "openaction: the chapter window did not show\n");
        return 1;
    }
    // The header movie's engine starts after the first paint; time the action with it running,
    // as a user meets it.
    QTest::qWait(3000);
    QRadioButton *chapter3 = form->chapterOptions.at(2);
    chapter3->click();
    chapter3->setFocus();
    const QString document = AppFolder() + QStringLiteral("Chapters/C3.pdf");

    std::vector<long long> open, handler, bare;
    const auto timed = [&](const std::function<void()> &start, std::vector<long long> &into,
                           std::vector<long long> *busy) {
        QFile::remove(stampFile);
        const long long before = monotonicNs();
        start();
        if (busy)
            busy->push_back((monotonicNs() - before) / 1000);
        const long long started = waitForStamp(stampFile);
        if (started < 0) {
            std::fprintf(stderr, "openaction: the reader did not start\n");
            return false;
        }
        into.push_back((started - before) / 1000);
        return true;
    };
    for (int run = 0; run < runs; ++run) {
        // Interleaved, so a busy moment of the machine falls on both alike.
        if (!timed([&] { QTest::keyClick(chapter3, Qt::Key_Return); }, open, &handler))
            return 1;
        if (!timed([&] { QProcess::startDetached(ReaderPath, {document}); }, bare, nullptr))
            return 1;
    }
    form->close();

    std::printf("open_us=%lld open_min_us=%lld handler_us=%lld bare_us=%lld bare_min_us=%lld runs=%d\n",
                median(open), minimum(open), median(handler), median(bare), minimum(bare), runs);
    return 0;
}
