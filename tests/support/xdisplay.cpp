/*
 * Starts Xvfb and openbox as child processes and checks that each is usable before the display
 * name is handed out. start runs its steps in order: server, then window manager, then the wait
 * until windows are managed. Once something has been spawned, a failing step calls stop, which
 * ends the window manager, then the server, and clears the name that isRunning reads. The server
 * reports its display number through a pipe. The window manager proves it is ready by framing a
 * probe window. The tool methods run X programs as children with environment(), so they reach this
 * display.
 */
#include "support/xdisplay.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int StartTimeoutMs = 20000;

// Starts `arguments` as a child process that ends with the test program however that ends,
// keeps the program's terminal free of its chatter and inherits only descriptor `keepOpen`
// (and the standard ones). `display`, when given, becomes its DISPLAY. Everything the child
// needs is made before the fork: the test program may have threads.
pid_t spawn(const QList<QByteArray> &arguments, int keepOpen = -1, const QByteArray &display = {})
{
    // argv and envp only point into `arguments` and `displayVariable`, both alive until execvpe,
    // so the child needs no allocation.
    std::vector<char *> argv;
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);
    const QByteArray displayVariable = "DISPLAY=" + display;
    std::vector<char *> envp;
    for (char **variable = environ; *variable; ++variable) {
        // An existing DISPLAY entry is dropped only when a new one replaces it. Otherwise the
        // child inherits the parent's.
        if (display.isEmpty() || strncmp(*variable, "DISPLAY=", 8) != 0)
            envp.push_back(*variable);
    }
    if (!display.isEmpty())
        envp.push_back(const_cast<char *>(displayVariable.constData()));
    envp.push_back(nullptr);

    const pid_t pid = fork();
    // The parent gets the child's pid, or -1 when fork failed. Callers check for a pid of 0 or
    // below.
    if (pid != 0)
        return pid;
    // The child receives SIGTERM when the parent thread that forked it dies, so a crashed test
    // leaves no server behind.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
    // Only descriptors below 1024 are closed. keepOpen, the Xvfb pipe's writing end, survives.
    for (int fd = 3; fd < 1024; ++fd) {
        if (fd != keepOpen)
            close(fd);
    }
    execvpe(argv[0], argv.data(), envp.data());
    // The exit code 127 on a failed exec is not seen here. The parent notices only later, through
    // the missing display number or waitpid.
    _exit(127);
}

void end(pid_t &pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    QDeadlineTimer deadline(5000);
    // waitpid returns the pid once the child has been reaped, and -1 if it cannot be waited for.
    // Either ends the loop. The wait is 5 s after SIGTERM, then SIGKILL and a blocking wait.
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        QThread::msleep(10);
    }
    // Resetting to -1 makes a second end() a no-op, as happens when stop runs after a failure and
    // again in the destructor.
    pid = -1;
}

bool hasProperty(xcb_connection_t *connection, xcb_window_t window, const char *name)
{
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr);
    if (!atom)
        return false;
    const xcb_atom_t property = atom->atom;
    free(atom);
    xcb_get_property_reply_t *value = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1),
        nullptr);
    // A property that does not exist comes back with type NONE. Any type and a length of one item
    // are enough to tell it is present.
    const bool set = value && value->type != XCB_ATOM_NONE;
    free(value);
    return set;
}

// Whether the window manager manages windows now: it has framed a window mapped for the
// purpose. (It announces itself on the root window before it attends to map requests; a
// window mapped in between would stay unmapped.)
bool managesWindows(xcb_connection_t *connection, xcb_window_t root)
{
    if (!hasProperty(connection, root, "_NET_SUPPORTING_WM_CHECK"))
        return false;
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_map_window(connection, probe);
    xcb_flush(connection);
    bool framed = false;
    QDeadlineTimer deadline(1000);
    // Up to 1 s is allowed for the frame extents. The probe is destroyed whether or not it was
    // framed.
    while (!(framed = hasProperty(connection, probe, "_NET_FRAME_EXTENTS")) && !deadline.hasExpired())
        QThread::msleep(10);
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    return framed;
}

} // namespace

PrivateDisplay::~PrivateDisplay()
{
    stop();
}

bool PrivateDisplay::start(QSize screen, QString *error)
{
    // The && short-circuits, so a later step never runs after an earlier one failed, and the
    // failing step has already stopped what was started.
    return startServer(screen, error) && startWindowManager(error) && waitForWindowManager(error);
}

void PrivateDisplay::stop()
{
    // The window manager, a client of the server, ends before the server does.
    end(m_windowManager);
    end(m_server);
    m_name.clear();
}

bool PrivateDisplay::startServer(QSize screen, QString *error)
{
    // Xvfb picks a free display number and writes it to the descriptor it is given.
    int fds[2];
    // O_CLOEXEC keeps both ends out of any other program this process starts. Only the writing end
    // is then made inheritable, for Xvfb.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        *error = QStringLiteral("no pipe: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // The writing end must survive the exec in the child.
    fcntl(fds[1], F_SETFD, 0);
    const QByteArray size =
        QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height()) + "x24";
    m_server = spawn({"Xvfb", "-displayfd", QByteArray::number(fds[1]), "-screen", "0", size,
                      "-nolisten", "tcp", "-noreset"},
                     fds[1]);
    // Closing the parent's copy of the writing end leaves Xvfb as its only holder. If Xvfb exits,
    // read returns 0 and the loop stops at once instead of waiting out the deadline.
    close(fds[1]);

    QByteArray number;
    QDeadlineTimer deadline(StartTimeoutMs);
    while (!number.endsWith('\n') && !deadline.hasExpired()) {
        pollfd wait{fds[0], POLLIN, 0};
        // The timeout never drops below 1 ms. A timeout or an interrupted poll goes back to the
        // deadline check.
        if (poll(&wait, 1, int(qMax<qint64>(1, deadline.remainingTime()))) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, got);
    }
    close(fds[0]);
    // The number is complete only when a newline has arrived. A fork failure, an exec failure or a
    // silent server all land here.
    if (m_server <= 0 || !number.endsWith('\n')) {
        *error = QStringLiteral("Xvfb did not report its display (is it installed? run "
                                "scripts/install-deps.sh)");
        stop();
        return false;
    }
    // A report of "5\n" gives ":5".
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return true;
}

bool PrivateDisplay::startWindowManager(QString *error)
{
    // --sm-disable keeps openbox from connecting to a session manager.
    QList<QByteArray> arguments{"openbox", "--sm-disable"};
    // The system's configuration, whatever the user running the tests has made of theirs.
    const char *systemConfig = "/etc/xdg/openbox/rc.xml";
    if (QFileInfo::exists(QString::fromLatin1(systemConfig)))
        arguments << "--config-file" << systemConfig;
    // A fork failure is the only failure seen here. An openbox that cannot be executed or that
    // exits is caught by waitForWindowManager through waitpid.
    m_windowManager = spawn(arguments, -1, m_name.toLatin1());
    if (m_windowManager <= 0) {
        *error = QStringLiteral("openbox could not be started");
        stop();
        return false;
    }
    return true;
}

bool PrivateDisplay::waitForWindowManager(QString *error)
{
    xcb_connection_t *connection = xcb_connect(m_name.toLatin1().constData(), nullptr);
    bool managed = false;
    if (!xcb_connection_has_error(connection)) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        QDeadlineTimer deadline(StartTimeoutMs);
        while (!(managed = managesWindows(connection, root)) && !deadline.hasExpired()) {
            // waitpid returns the pid once openbox has exited and -1 if it cannot be waited for.
            // Either way the loop gives up before the 20 s deadline.
            if (waitpid(m_windowManager, nullptr, WNOHANG) != 0)
                break; // it ended: it will not take the display
            QThread::msleep(20);
        }
    }
    xcb_disconnect(connection);
    if (!managed) {
        *error = QStringLiteral("openbox did not take over display %1 (is it installed? run "
                                "scripts/install-deps.sh)")
                     .arg(m_name);
        stop();
    }
    return managed;
}

QProcessEnvironment PrivateDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_name);
    // Dropping QT_QPA_PLATFORM lets a Qt program started this way pick the xcb platform on DISPLAY
    // instead of the one the test run sets.
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

QString PrivateDisplay::run(const QString &tool, const QStringList &arguments, int *exitCode) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(tool, arguments);
    // After 15 s the tool is killed. Whatever it had written is still returned, and the exit code
    // becomes -1 because the exit was not normal.
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished();
        qWarning() << tool << arguments << "did not finish";
    }
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QStringList PrivateDisplay::windowsOf(qint64 pid, const QString &title) const
{
    return run(QStringLiteral("xdotool"),
               {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"),
                QStringLiteral("--pid"), QString::number(pid), QStringLiteral("--name"), title})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void PrivateDisplay::key(const QString &window, const QString &keys) const
{
    // --sync makes xdotool wait until the window is active before it types, so the keys reach
    // `window`.
    run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                    window, QStringLiteral("key"), keys});
}

void PrivateDisplay::click(QPoint at) const
{
    run(QStringLiteral("xdotool"),
        {QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(at.x()),
         QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QImage PrivateDisplay::screenshot(const QString &file) const
{
    // import now and then gives up on a busy display; a picture that is not there must not
    // pass for a blank screen.
    for (int attempt = 0; attempt < 5; ++attempt) {
        // Removing the file first keeps a picture from an earlier attempt or run from being loaded
        // as this one.
        QFile::remove(file);
        int exitCode = 0;
        run(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), file},
            &exitCode);
        const QImage image(file);
        if (!image.isNull())
            return image.convertToFormat(QImage::Format_RGB32);
        qWarning("import failed (exit code %d)", exitCode);
    }
    return {};
}
