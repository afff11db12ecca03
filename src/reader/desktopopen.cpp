#include "reader/desktopopen.h"

#include "reader/documentcheck.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <chrono>
#include <optional>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

using namespace std::chrono_literals;

// xdg-open reports nothing about a viewer it could not find, and a viewer it starts may
// keep it waiting until the viewer closes. So the viewer is looked up first, with the
// desktop's own lookup (xdg-mime, which reads mimeapps.list on a plain desktop and asks
// GNOME's or KDE's tools on theirs). Empty text: no viewer is set; nullopt: the lookup
// itself could not run.
std::optional<QString> defaultPdfViewer()
{
    QProcess query;
    query.setStandardInputFile(QProcess::nullDevice());
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                             QStringLiteral("application/pdf")});
    if (!query.waitForStarted())
        return std::nullopt;
    if (!query.waitForFinished(15000)) {
        query.kill();
        query.waitForFinished();
        return std::nullopt;
    }
    return QString::fromLocal8Bit(query.readAllStandardOutput()).section(u'\n', 0, 0).trimmed();
}

enum class Opening { Started, Failed, NotRunnable };

// Starts xdg-open on `document` (an argument of its own, never a command line) and watches
// it for a moment: an opener that fails does so at once, while one that has started the
// viewer either returns or keeps waiting for the viewer. Either way it is left running.
Opening openWithXdgOpen(const QString &document)
{
    const QByteArray program = "xdg-open";
    const QByteArray path = QFile::encodeName(document);
    char *const argv[] = {const_cast<char *>(program.constData()),
                          const_cast<char *>(path.constData()), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawnp(&pid, program.constData(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0)
        return Opening::NotRunnable;

    const auto deadline = std::chrono::steady_clock::now() + 3s;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Opening::Started
                                                                 : Opening::Failed;
        if (done < 0)
            return Opening::Started; // nothing left to watch
        std::this_thread::sleep_for(20ms);
    }
    return Opening::Started;
}

} // namespace

QString OpenDocument(const QString &document)
{
    if (QString problem = DocumentProblem(document); !problem.isEmpty())
        return problem;

    const std::optional<QString> viewer = defaultPdfViewer();
    if (!viewer)
        return QStringLiteral("The desktop cannot say which program opens PDF documents "
                              "(xdg-utils is missing or did not answer).");
    if (viewer->isEmpty())
        return QStringLiteral("There is no program for PDF documents: install a PDF viewer.");

    // A full path: never mistaken for an option, whatever the document's name.
    const QString path = QFileInfo(document).absoluteFilePath();
    switch (openWithXdgOpen(path)) {
    case Opening::Started:
        return {};
    case Opening::NotRunnable:
        return QStringLiteral("The desktop's opener (xdg-open) cannot be started.");
    case Opening::Failed:
        break;
    }
    return QStringLiteral("The PDF viewer (%1) could not open the document: %2").arg(*viewer, path);
}
