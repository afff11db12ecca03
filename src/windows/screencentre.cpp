#include "windows/screencentre.h"

#include "windows/windowframe.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // The frame can only be told for a native window; under a window manager it is asked for
    // before the window is framed, so the title bar counts from the first showing on.
    window->winId();
    const QMargins frame = WindowFrame::margins(window);
    const QSize outer = window->size().grownBy(frame);
    const QRect area = screen->geometry();
    const QPoint frameTopLeft(area.x() + (area.width() - outer.width()) / 2,
                              area.y() + (area.height() - outer.height()) / 2);
    // Placed by its client area, which is what the window system positions.
    window->setGeometry(
        QRect(frameTopLeft + QPoint(frame.left(), frame.top()), window->size()));
}
