#include "windows/windowsetup.h"

#include <QPalette>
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
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

QTimer *addTimer(QWidget *window, QAnyStringView name, int interval)
{
    auto *timer = new QTimer(window);
    timer->setObjectName(name);
    timer->setInterval(interval);
    return timer;
}
