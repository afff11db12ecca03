#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>

#include <sys/types.h>

// An X display of a test's own: Xvfb on a display number it picks itself, with the openbox
// window manager, so windows are framed, focused and activated as on a user's desktop.
// Driven from outside with the X tools (xdotool, xprop, xwininfo, import). Starting it needs
// no QCoreApplication, so a test program can start it before its QApplication connects to a
// display (see testmain.h). Both servers end when this object goes, and with the process
// that started them.
class PrivateDisplay {
public:
    PrivateDisplay() = default;
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay &) = delete;
    PrivateDisplay &operator=(const PrivateDisplay &) = delete;

    // Starts the server and the window manager and waits until the window manager manages
    // windows; on failure `error` tells which step failed.
    bool start(QSize screen, QString *error);
    void stop();
    bool isRunning() const { return !m_name.isEmpty(); }
    QString name() const { return m_name; } // ":N"

    // The test's own environment pointed at this display instead of the offscreen platform.
    QProcessEnvironment environment() const;
    // Runs an X tool on this display and gives its standard output.
    QString run(const QString &tool, const QStringList &arguments, int *exitCode = nullptr) const;
    // The visible windows of process `pid` whose title matches `title` (a regular expression).
    QStringList windowsOf(qint64 pid, const QString &title) const;
    // Activates `window` and types `keys` (xdotool key names, e.g. "Return", "alt+F4").
    void key(const QString &window, const QString &keys) const;
    // Moves the pointer to `at` (screen pixels) and clicks the left button there.
    void click(QPoint at) const;
    // A picture of the whole screen, kept in `file`; null when none could be taken.
    QImage screenshot(const QString &file) const;

private:
    bool startServer(QSize screen, QString *error);
    bool startWindowManager(QString *error);
    bool waitForWindowManager(QString *error);

    pid_t m_server = -1;
    pid_t m_windowManager = -1;
    QString m_name;
};
