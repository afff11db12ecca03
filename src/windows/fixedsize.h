#pragma once

#include <QSize>

class QWidget;

// A window with a fixed single border that may also be maximized (the chapter window) keeps
// its size whatever the user or the window manager tries: while restored, its client area
// is held at `restoredSize` (the window manager sees equal minimum and maximum sizes, so it
// offers neither resizing nor maximizing); while maximized or full screen the window manager
// holds it at the screen's size, so the window sets no limits that would make the window
// manager take the maximized state back. Follows the window's state from now on.
void keepFixedSize(QWidget *window, QSize restoredSize);
