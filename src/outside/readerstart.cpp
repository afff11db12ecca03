#include "outside/readerstart.h"

#include "outside/seam.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// The reader is started without copying the launcher (posix_spawn, not fork: the launcher
// with its web engine is large, and a copy of it would be made only to be thrown away) and
// is handed the standard streams and nothing else. Whatever else the launcher has open (the
// web engine's sockets, pipes and files) would otherwise keep the engine's processes alive
// for as long as the reader runs, long after the launcher has gone.
class SpawnedReaderStarter final : public ReaderStarter {
public:
    bool start(const QString &program, const QStringList &arguments) override
    {
        // A bare file name means the file in the current folder, as the file test found
        // it, not a program of that name somewhere on the search path.
        const QString resolved =
            program.contains(u'/') ? program : QFileInfo(program).absoluteFilePath();
        std::vector<QByteArray> encoded{QFile::encodeName(resolved)};
        for (const QString &argument : arguments)
            encoded.push_back(QFile::encodeName(argument));
        std::vector<char *> argv;
        for (QByteArray &text : encoded)
            argv.push_back(text.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // A standard stream the launcher was started without becomes /dev/null, so that
        // nothing the reader opens later takes its place.
        for (int stream = 0; stream <= 2; ++stream) {
            if (fcntl(stream, F_GETFD) < 0)
                posix_spawn_file_actions_addopen(&actions, stream, "/dev/null", O_RDWR, 0);
        }
        posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        // The reader starts with the signals as a fresh program has them, not as the launcher
        // and its web engine have set them (SIGPIPE ignored, for one).
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t all;
        sigset_t none;
        sigfillset(&all);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &all);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

        pid_t reader = 0;
        const int error =
            posix_spawn(&reader, argv[0], &actions, &attributes, argv.data(), environ);
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            return false;
        reapWhenItEnds(reader);
        return true;
    }

private:
    // The reader is a child of the launcher; it is waited for by its own process id (never
    // "any child", which would take children that QProcess waits for), in a thread that
    // ends with it, or with the launcher, whichever ends first.
    static void reapWhenItEnds(pid_t reader)
    {
        try {
            std::thread([reader] {
                while (waitpid(reader, nullptr, 0) < 0 && errno == EINTR) {
                }
            }).detach();
        } catch (const std::system_error &) {
            // No thread to be had: the ended reader stays a zombie until the launcher ends.
        }
    }
};

} // namespace

ReaderStarter &ReaderStarter::real()
{
    static SpawnedReaderStarter starter;
    return starter;
}

bool StartReader(const QString &program, const QStringList &arguments)
{
    return Seam<ReaderStarter>::get().start(program, arguments);
}
