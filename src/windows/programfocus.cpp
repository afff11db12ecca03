#include "windows/programfocus.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Follows the program's focus window. Qt names the new focus window only after it has
// delivered the activation to it, so during an activation this still knows where the focus
// came from.
class FocusHistory : public QObject {
public:
    FocusHistory() : QObject(qGuiApp), m_last(QGuiApplication::focusWindow())
    {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &FocusHistory::moved);
    }

    // Whether the focus left the program for somewhere else and has not been in one of its
    // windows since.
    bool isAway() const { return m_away; }

private:
    void moved(QWindow *now)
    {
        if (now) {
            m_last = now;
            m_away = false;
            return;
        }
        // The focus left the program's windows. While the window that had it is still on
        // screen, another program (or the desktop) has taken it; when that window was closed
        // or hidden, the focus is only on its way to another window of the program.
        m_away = m_last && m_last->isVisible();
    }

    QPointer<QWindow> m_last;
    bool m_away = false;
};

FocusHistory &history()
{
    static QPointer<FocusHistory> instance;
    if (!instance)
        instance = new FocusHistory;
    return *instance;
}

constexpr const char *ActivatedBefore = "activatedBefore";

} // namespace

namespace ProgramFocus {

bool isSwitchWithinProgram(QWidget *window)
{
    const bool away = history().isAway();
    if (!window->property(ActivatedBefore).toBool()) {
        window->setProperty(ActivatedBefore, true);
        return true;
    }
    return !away;
}

} // namespace ProgramFocus
