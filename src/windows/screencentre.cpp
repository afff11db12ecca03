#include "windows/screencentre.h"

#include <QScreen>
#include <QWidget>

void centreOnScreen(QWidget *window)
{
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    // With the native window made, the frame's size is known where the system tells it;
    // Qt's own placement of a dialog guesses at the title bar and sits it higher.
    window->winId();
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->geometry().center());
    window->move(frame.topLeft());
}
