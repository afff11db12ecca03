#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <optional>

struct xcb_connection_t;

// A second client of an X display that looks at the program's windows and asks the window
// manager for changes from outside, as xprop, xwininfo and wmctrl do. It has a connection of
// its own, so what it sees is what the X server and the window manager hold, not what Qt
// believes. Windows are X window ids (QWidget::winId()).
class XClient {
public:
    explicit XClient(const QString &display = QString()); // empty: $DISPLAY
    ~XClient();
    XClient(const XClient &) = delete;
    XClient &operator=(const XClient &) = delete;

    bool isConnected() const;

    // The frame the window manager put around the window (_NET_FRAME_EXTENTS); null margins
    // when it has set none (or a frameless window's).
    QMargins frameExtents(quint32 window);
    // Whether the window manager has told the window's frame yet.
    bool hasFrameExtents(quint32 window);
    // The window's client area and its outer frame, in root coordinates.
    QRect clientGeometry(quint32 window);
    QRect frameGeometry(quint32 window);
    QSize screenSize();

    // The minimum and maximum sizes of WM_NORMAL_HINTS; invalid when not given.
    struct SizeHints {
        QSize minimum;
        QSize maximum;
    };
    SizeHints sizeHints(quint32 window);
    // The names in _NET_WM_STATE and _NET_WM_ALLOWED_ACTIONS.
    QStringList states(quint32 window);
    QStringList allowedActions(quint32 window);
    bool isMaximized(quint32 window);
    // The window the window manager reports as active (_NET_ACTIVE_WINDOW), 0 when none.
    quint32 activeWindow();

    // Asks the window manager to maximize or restore the window, as its title bar or a
    // pager would (_NET_WM_STATE).
    void requestMaximized(quint32 window, bool maximized);
    // Asks openbox to take the window's title bar and borders away or to give them back, as
    // its window menu does ("Un/Decorate"): the frame changes, the window does not move.
    void requestUndecorated(quint32 window, bool undecorated);
    // Asks for a new size of the window, as any program may (a ConfigureRequest).
    void requestSize(quint32 window, QSize size);
    // Asks the window manager to activate the window, as a taskbar does (_NET_ACTIVE_WINDOW).
    void requestActivation(quint32 window);

    // Waits until the window manager has dealt with everything asked of it about the window
    // so far (by this client or by input sent before): it takes requests in order, so this
    // asks for one more whose effect shows, and takes it back. Keeps the calling program's
    // event loop running. False when the window manager does not answer.
    bool waitForWindowManager(quint32 window);

private:
    std::optional<QMargins> frameExtentsProperty(quint32 window);
    void requestState(quint32 window, bool set, quint32 state, quint32 secondState = 0);
    quint32 atom(const char *name);
    QString atomName(quint32 atom);
    QList<quint32> atomList(quint32 window, const char *property);

    xcb_connection_t *m_connection = nullptr;
    quint32 m_root = 0;
};

// Runs xdotool on the display, for real pointer and keyboard input (through XTEST); the
// calling program's event loop keeps running meanwhile, so its windows answer. False when
// xdotool failed.
bool xdotool(const QStringList &arguments);
