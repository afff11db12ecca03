#include "windows/form2.h"

Form2::Form2(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form2"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lexivo"));
}

Form2 *Form2::showNew()
{
    auto *window = new Form2;
    window->show();
    return window;
}
