/*
 * Looks at X windows and asks the window manager for changes over an xcb connection of its own.
 * Each query sends one request and waits for its reply, which owned() hands to free(). A missing
 * or malformed reply gives an empty or null result rather than an error. Atom names are interned
 * on every use, so any name can be passed where one is needed. Requests to the window manager are
 * client messages on the root window, flushed at once. waitForWindowManager confirms they have
 * been handled by a round trip through a state whose effect can be read back. xdotool runs input
 * as a child process while the caller's event loop keeps turning.
 */
#include "support/xclient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <class Reply>
using ReplyPtr = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPtr<Reply> owned(Reply *reply)
{
    // xcb replies are malloc'd for the caller, so each one must be released with std::free. The
    // unique_ptr does this on every return path.
    return ReplyPtr<Reply>(reply, &std::free);
}

// WM_NORMAL_HINTS: flags, then x, y, width, height, min width and height, max width and
// height, ... (ICCCM 4.1.2.3).
constexpr quint32 MinSizeGiven = 1u << 4;
constexpr quint32 MaxSizeGiven = 1u << 5;

} // namespace

XClient::XClient(const QString &display)
{
    // An empty name passes nullptr, so xcb takes the display from $DISPLAY. The temporary from
    // toLatin1() lives until xcb_connect returns.
    m_connection =
        xcb_connect(display.isEmpty() ? nullptr : display.toLatin1().constData(), nullptr);
    // m_root stays 0 when the connection failed.
    if (isConnected())
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

XClient::~XClient()
{
    xcb_disconnect(m_connection);
}

bool XClient::isConnected() const
{
    return m_connection && !xcb_connection_has_error(m_connection);
}

quint32 XClient::atom(const char *name)
{
    auto reply = owned(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, quint16(strlen(name)), name), nullptr));
    return reply ? reply->atom : quint32(XCB_ATOM_NONE);
}

QString XClient::atomName(quint32 atom)
{
    auto reply = owned(xcb_get_atom_name_reply(m_connection, xcb_get_atom_name(m_connection, atom),
                                               nullptr));
    if (!reply)
        return {};
    return QString::fromLatin1(xcb_get_atom_name_name(reply.get()),
                               xcb_get_atom_name_name_length(reply.get()));
}

QList<quint32> XClient::atomList(quint32 window, const char *property)
{
    auto reply = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, atom(property), XCB_ATOM_ATOM, 0, 1024), nullptr));
    QList<quint32> atoms;
    if (!reply || reply->format != 32)
        return atoms;
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so dividing by 4 gives the count of 32-bit atoms. At most 1024
    // are asked for.
    for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i)
        atoms << values[i];
    return atoms;
}

std::optional<QMargins> XClient::frameExtentsProperty(quint32 window)
{
    auto reply = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // Exactly four 32-bit values, 16 bytes, are accepted. A shorter or missing property counts as
    // not set, which is what hasFrameExtents reports.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom
    const auto *values = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    // The property's order is left, right, top, bottom, while QMargins takes left, top, right,
    // bottom. So values[2] and values[1] swap places.
    return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

QMargins XClient::frameExtents(quint32 window)
{
    return frameExtentsProperty(window).value_or(QMargins());
}

bool XClient::hasFrameExtents(quint32 window)
{
    return frameExtentsProperty(window).has_value();
}

QRect XClient::clientGeometry(quint32 window)
{
    auto place = owned(xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, m_root, 0, 0), nullptr));
    auto geometry = owned(
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr));
    if (!place || !geometry)
        return {};
    return QRect(place->dst_x, place->dst_y, geometry->width, geometry->height);
}

QRect XClient::frameGeometry(quint32 window)
{
    // With no _NET_FRAME_EXTENTS the margins are null, and the frame equals the client rectangle.
    return clientGeometry(window).marginsAdded(frameExtents(window));
}

QSize XClient::screenSize()
{
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    return QSize(screen->width_in_pixels, screen->height_in_pixels);
}

XClient::SizeHints XClient::sizeHints(quint32 window)
{
    auto reply = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18),
        nullptr));
    SizeHints hints;
    // Nine values are needed because the maximum height is index 8. Up to 18 are read. When a size
    // flag is not set, its QSize stays invalid.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 9 * 4)
        return hints;
    const auto *values = static_cast<const qint32 *>(xcb_get_property_value(reply.get()));
    const auto flags = quint32(values[0]);
    if (flags & MinSizeGiven)
        hints.minimum = QSize(values[5], values[6]);
    if (flags & MaxSizeGiven)
        hints.maximum = QSize(values[7], values[8]);
    return hints;
}

QStringList XClient::states(quint32 window)
{
    QStringList names;
    for (quint32 state : atomList(window, "_NET_WM_STATE"))
        names << atomName(state);
    return names;
}

QStringList XClient::allowedActions(quint32 window)
{
    QStringList names;
    for (quint32 action : atomList(window, "_NET_WM_ALLOWED_ACTIONS"))
        names << atomName(action);
    return names;
}

bool XClient::isMaximized(quint32 window)
{
    const QStringList now = states(window);
    return now.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           now.contains(QLatin1String("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

quint32 XClient::activeWindow()
{
    auto reply = owned(xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, m_root, atom("_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW, 0, 1),
        nullptr));
    // Anything but a single 32-bit window id, including a missing property, reads as 0.
    if (!reply || xcb_get_property_value_length(reply.get()) != 4)
        return 0;
    return *static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
}

namespace {

// A message to the window manager about `window` (EWMH: sent to the root window).
void sendToWindowManager(xcb_connection_t *connection, quint32 root, quint32 window, quint32 type,
                         std::initializer_list<quint32> data)
{
    xcb_client_message_event_t message;
    // Zeroing first leaves unused data32 slots and padding at 0. The callers here pass at most
    // four of the five slots.
    memset(&message, 0, sizeof message);
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    int i = 0;
    for (quint32 value : data)
        message.data.data32[i++] = value;
    // Sent to the root with the substructure masks and no propagation, so it reaches whoever
    // selects substructure redirect there, which is the window manager. The flush sends it now,
    // since no reply will force it out.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
}

constexpr quint32 FromPager = 2; // the source indication of a user's desktop tool

} // namespace

void XClient::requestState(quint32 window, bool set, quint32 state, quint32 secondState)
{
    sendToWindowManager(m_connection, m_root, window, atom("_NET_WM_STATE"),
                        {set ? 1u : 0u, state, secondState, FromPager});
}

void XClient::requestMaximized(quint32 window, bool maximized)
{
    requestState(window, maximized, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                 atom("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

void XClient::requestUndecorated(quint32 window, bool undecorated)
{
    requestState(window, undecorated, atom("_OB_WM_STATE_UNDECORATED"));
}

void XClient::requestSize(quint32 window, QSize size)
{
    const quint32 values[] = {quint32(size.width()), quint32(size.height())};
    xcb_configure_window(m_connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(m_connection);
}

void XClient::requestActivation(quint32 window)
{
    sendToWindowManager(m_connection, m_root, window, atom("_NET_ACTIVE_WINDOW"),
                        {FromPager, XCB_CURRENT_TIME, 0});
}

bool XClient::waitForWindowManager(quint32 window)
{
    // "Above other windows" changes nothing that the tests look at.
    const quint32 above = atom("_NET_WM_STATE_ABOVE");
    // Adding and then removing the state makes two requests, and the window manager takes them
    // after all earlier ones. Seeing both effects, within 5 s each, shows the earlier ones are
    // done, and the window ends without the state. qWaitFor keeps events flowing while it waits.
    for (const bool set : {true, false}) {
        requestState(window, set, above);
        const auto done = [&] {
            return states(window).contains(QLatin1String("_NET_WM_STATE_ABOVE")) == set;
        };
        if (!QTest::qWaitFor(done, 5000))
            return false;
    }
    return true;
}

bool xdotool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForStarted())
        return false;
    QDeadlineTimer deadline(30000);
    // It polls every 10 ms and processes events in between, so the program's own windows can
    // answer the input xdotool sends. After 30 s the process is killed and the call fails.
    while (!process.waitForFinished(10)) {
        if (deadline.hasExpired()) {
            process.kill();
            process.waitForFinished();
            return false;
        }
        QCoreApplication::processEvents();
    }
    // A crash, a kill or a non-zero exit code all count as failure.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
