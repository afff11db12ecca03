#pragma once

#include "windows/twips.h"

#include <QAnyStringView>
#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QTimer;

// What every window of the program does the same way as it is built: its border, its name,
// caption and unloading, and its named controls and timers, their design places and tab order.

// A fixed single border: a title bar with the system menu, minimize and close, no maximize.
inline constexpr Qt::WindowFlags FixedBorderHints =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
inline constexpr Qt::WindowFlags FixedSingleBorder = Qt::Window | FixedBorderHints;

// Names the window, gives it its caption and has it deleted when it closes, so that the next
// showing builds a fresh window.
void setUpWindow(QWidget *window, QAnyStringView name, const QString &caption);

// Fills a window's or a control's background with white.
void setWhiteBackground(QWidget *widget);

// Sets the tab order: each control follows the one before it in the list.
void chainTabOrder(const QList<QWidget *> &order);

// For a window whose first frame shows none of its controls (white, with its controls out of
// sight or as white as the window): its controls are shown, and the focus goes back to its
// focus control, only once the program's first frame is out. The window then appears sooner:
// showing a control sets up the accessibility bridge to the desktop, which takes a moment.
// Call it before the window is shown; controls hidden on purpose stay hidden.
void showControlsAfterFirstFrame(QWidget *window);

// Creates a timer of the window, named `name`, that ticks every `interval` milliseconds once
// started.
QTimer *addTimer(QWidget *window, QAnyStringView name, int interval);

// A control's design place and size, in twips.
struct TwipsRect {
    float left;
    float top;
    float width;
    float height;
};

// Creates a control on `window`, named `name` and placed at `design`; the arguments that
// follow go to the control's constructor before its parent (a caption, for instance).
template <class Control, class... Arguments>
Control *addControl(QWidget *window, QAnyStringView name, const TwipsRect &design,
                    Arguments &&...arguments)
{
    auto *control = new Control(std::forward<Arguments>(arguments)..., window);
    control->setObjectName(name);
    Twips::place(control, design.left, design.top, design.width, design.height);
    return control;
}
