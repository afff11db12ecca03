/*
 * Measures the frame that the window manager puts around a top-level window by asking the X server
 * over Qt's own xcb connection, and falls back to Qt's figures where that cannot be done.
 * margins() rules out frameless windows and windows without a native window first. It then reads
 * _NET_FRAME_EXTENTS, and for an unmapped window that has none yet it sends
 * _NET_REQUEST_FRAME_EXTENTS and polls for the answer. Atom numbers are cached in one static
 * table, and every xcb reply is freed through owned().
 */
#include "windows/windowframe.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHash>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

namespace {

// How long a window manager gets to tell the frame of a window it has not framed yet.
constexpr int FrameRequestTimeoutMs = 250;

// Null when there is no application object or the platform is not X11; margins() then uses Qt's
// frame margins.
xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>()
                              : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// xcb hands each reply over as malloc'd memory for the caller to free; wrapping it frees it on
// every return path, early ones included.
template <class Reply>
std::unique_ptr<Reply, decltype(&std::free)> owned(Reply *reply)
{
    return {reply, &std::free};
}

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    // The program has one connection to one display, so the numbers keep.
    static QHash<QByteArray, xcb_atom_t> known;
    const QByteArray key(name);
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(key.size()), name), nullptr));
    // A failed lookup is not cached, so a later call asks the server again.
    if (!reply)
        return XCB_ATOM_NONE;
    known.insert(key, reply->atom);
    return reply->atom;
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    auto reply = owned(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr));
    return reply ? reply->root : xcb_window_t(XCB_WINDOW_NONE);
}

// _NET_FRAME_EXTENTS of the window (device pixels), when the window manager has set them.
std::optional<QMargins> frameExtents(xcb_connection_t *connection, xcb_window_t window)
{
    auto reply = owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, window, atom(connection, "_NET_FRAME_EXTENTS"),
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr));
    // An unset property comes back with format 0 and no value, so it is treated as absent like a
    // malformed one.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
        return std::nullopt;
    // left, right, top, bottom
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The property holds left, right, top, bottom, while QMargins takes left, top, right, bottom.
    // So extents 4, 4, 30, 4 become left 4, top 30, right 4, bottom 4.
    return QMargins(int(values[0]), int(values[2]), int(values[1]), int(values[3]));
}

bool isMapped(xcb_connection_t *connection, xcb_window_t window)
{
    auto reply = owned(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, window), nullptr));
    return reply && reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

bool windowManagerSupports(xcb_connection_t *connection, xcb_window_t root, const char *name)
{
    const xcb_atom_t wanted = atom(connection, name);
    auto reply = owned(xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, root, atom(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM,
                         0, 4096),
        nullptr));
    if (!reply || reply->format != 32)
        return false;
    const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The value length is in bytes, so four bytes make one atom; at most 4096 atoms are fetched.
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    return std::find(atoms, atoms + count, wanted) != atoms + count;
}

// Asks the window manager which frame it would give the window (_NET_REQUEST_FRAME_EXTENTS)
// and waits a moment for the answer.
std::optional<QMargins> requestFrameExtents(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_window_t root = rootOf(connection, window);
    if (root == XCB_WINDOW_NONE ||
        !windowManagerSupports(connection, root, "_NET_REQUEST_FRAME_EXTENTS"))
        return std::nullopt;
    xcb_client_message_event_t request;
    memset(&request, 0, sizeof request);
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    // Sent to the root window with the substructure masks, as client messages meant for the window
    // manager are; the window field names the window to be measured.
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
    const QDeadlineTimer deadline(FrameRequestTimeoutMs);
    // Blocks the calling thread, checking every 2 ms for up to 250 ms; a window manager that never
    // answers costs the whole wait.
    do {
        if (const auto extents = frameExtents(connection, window))
            return extents;
        QThread::msleep(2);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

QMargins toLogical(const QMargins &device, qreal ratio)
{
    // Rounds to the nearest whole pixel: with a ratio of 2, 30 device pixels give 15 logical and 5
    // give 3.
    const auto logical = [ratio](int pixels) { return int(std::lround(pixels / ratio)); };
    return QMargins(logical(device.left()), logical(device.top()), logical(device.right()),
                    logical(device.bottom()));
}

} // namespace

namespace WindowFrame {

QMargins margins(const QWidget *window)
{
    if (window->windowFlags() & Qt::FramelessWindowHint)
        return {};
    QWindow *handle = window->windowHandle();
    // Without a native window there is nothing to ask the server about, so the difference between
    // Qt's outer and inner geometry is used.
    if (!handle || !handle->handle()) {
        const QRect outer = window->frameGeometry(), inner = window->geometry();
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                        outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    if (xcb_connection_t *connection = x11Connection()) {
        const auto id = xcb_window_t(handle->winId());
        std::optional<QMargins> extents = frameExtents(connection, id);
        // Only an unmapped window is asked; a mapped window without the property skips the wait
        // and gets Qt's margins.
        if (!extents && !isMapped(connection, id))
            extents = requestFrameExtents(connection, id);
        if (extents)
            return toLogical(*extents, handle->devicePixelRatio());
    }
    return handle->frameMargins();
}

void flush()
{
    if (xcb_connection_t *connection = x11Connection())
        xcb_flush(connection);
}

} // namespace WindowFrame
