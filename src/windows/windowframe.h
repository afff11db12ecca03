#pragma once

#include <QMargins>

class QWidget;

// The frame that the window manager draws around a top-level window: border and title bar.
namespace WindowFrame {

// The frame's left, top, right and bottom parts, in logical pixels, as they are now.
// Under an X11 window manager they are read from it at every call: Qt's own copy lags
// behind when the frame changes without the window being moved or resized (a window
// maximized or restored by the user, a border that loses its resize handle). A native window
// that the window manager has not framed yet is measured in advance, so a window can be
// placed by its frame before it first shows. A frameless window has none; a window without
// a native window yet has what Qt supposes.
QMargins margins(const QWidget *window);

// Sends what the windows have asked of the window system (size hints, say) at once, rather
// than whenever the event loop next gets round to it.
void flush();

} // namespace WindowFrame
