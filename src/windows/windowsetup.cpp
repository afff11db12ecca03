/*
 * Steps shared by every window as it is built: its name, caption and deletion on close, a white
 * background, tab order, named timers, and controls shown only after the program's first frame.
 */
#include "windows/windowsetup.h"

#include "startup/firstframe.h"

#include <QPalette>
#include <QPointer>
#include <QTimer>

void setUpWindow(QWidget *window, QAnyStringView name, const QString &caption)
{
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(caption);
}

void setWhiteBackground(QWidget *widget)
{
    widget->setAutoFillBackground(true);
    QPalette white = widget->palette();
    white.setColor(widget->backgroundRole(), Qt::white);
    widget->setPalette(white);
}

void chainTabOrder(const QList<QWidget *> &order)
{
    // Links neighbouring pairs, so a list of zero or one widget changes nothing.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void showControlsAfterFirstFrame(QWidget *window)
{
    QList<QPointer<QWidget>> controls;
    for (QWidget *control : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        // Child windows, and controls already shown or hidden explicitly, are left as they are.
        if (!control->isWindow() && !control->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            control->hide();
            controls << control;
        }
    }
    // QPointer turns null for a control or focus widget deleted before the first frame, and those
    // are skipped.
    AfterFirstFrame([controls, focus = QPointer<QWidget>(window->focusWidget())] {
        for (const QPointer<QWidget> &control : controls) {
            if (control)
                control->show();
        }
        if (focus)
            focus->setFocus();
    });
}

QTimer *addTimer(QWidget *window, QAnyStringView name, int interval)
{
    auto *timer = new QTimer(window);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}
