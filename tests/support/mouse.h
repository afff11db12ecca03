#pragma once

#include <QTest>
#include <QWidget>
#include <QWindow>

// A double-click as a window system delivers it: press, release, press (which Qt turns into
// the double-click) and release, through the window. QTest::mouseDClick on a widget sends the
// double-click event alone, without the click that comes first.
inline void doubleClick(QWidget *widget, QPoint pos)
{
    QWidget *window = widget->window();
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, pos));
}
