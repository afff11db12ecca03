#include "startup/firstframe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

// A window that is never painted (shown on another desktop, say) must not keep the work
// waiting for long.
constexpr int LongestWaitMs = 2000;

// Lives as a child of the application object, and goes with it.
class FirstFrameGate final : public QObject {
public:
    explicit FirstFrameGate(QObject *application) : QObject(application)
    {
        m_longest.setSingleShot(true);
        m_longest.callOnTimeout(this, &FirstFrameGate::open);
    }

    void expect()
    {
        if (m_expecting)
            return;
        m_expecting = true;
        parent()->installEventFilter(this);
        m_longest.start(LongestWaitMs);
    }

    void run(std::function<void()> work)
    {
        if (m_expecting)
            m_waiting.push_back(std::move(work));
        else
            work();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow()) {
            parent()->removeEventFilter(this);
            // Once this paint is on screen, not in the middle of it.
            QTimer::singleShot(0, this, &FirstFrameGate::open);
        }
        return false;
    }

private:
    void open()
    {
        if (!m_expecting)
            return;
        m_expecting = false;
        m_longest.stop();
        parent()->removeEventFilter(this);
        const std::vector<std::function<void()>> waiting = std::exchange(m_waiting, {});
        for (const std::function<void()> &work : waiting)
            work();
    }

    bool m_expecting = false;
    std::vector<std::function<void()>> m_waiting;
    QTimer m_longest;
};

QPointer<FirstFrameGate> s_gate;

} // namespace

void ExpectFirstFrame()
{
    QCoreApplication *application = QCoreApplication::instance();
    if (!application)
        return;
    if (!s_gate)
        s_gate = new FirstFrameGate(application);
    s_gate->expect();
}

void AfterFirstFrame(std::function<void()> work)
{
    if (s_gate)
        s_gate->run(std::move(work));
    else
        work();
}
