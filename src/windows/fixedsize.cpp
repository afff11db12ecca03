/*
 * Attaches a keeper, parented to the window so it is deleted with it, that applies the size limits
 * at once and again on each state change of that window. Its filter only watches and returns
 * false, so the window still receives every event.
 */
#include "windows/fixedsize.h"

#include "windows/windowframe.h"

#include <QEvent>
#include <QWidget>

namespace {

class FixedSizeKeeper : public QObject {
public:
    FixedSizeKeeper(QWidget *window, QSize restoredSize)
        : QObject(window), m_window(window), m_restoredSize(restoredSize)
    {
        window->installEventFilter(this);
        apply();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::WindowStateChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        // Maximized or full screen lifts all limits; every other state, minimized included, pins
        // the restored size.
        if (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
            m_window->setMinimumSize(0, 0);
            m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        } else {
            m_window->setFixedSize(m_restoredSize);
        }
        // The new limits must reach the window manager before it acts on the state.
        WindowFrame::flush();
    }

    QWidget *m_window;
    QSize m_restoredSize;
};

} // namespace

void keepFixedSize(QWidget *window, QSize restoredSize)
{
    new FixedSizeKeeper(window, restoredSize);
}
