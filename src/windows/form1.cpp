#include "windows/form1.h"

Form1::Form1(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lexivo"));
}

Form1 *Form1::showNew()
{
    auto *window = new Form1;
    window->show();
    return window;
}
