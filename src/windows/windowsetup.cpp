#include "windows/windowsetup.h"

#include <QPalette>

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
