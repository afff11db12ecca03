#include "windows/form3.h"

Form3::Form3(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form3"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lexivo"));
}

Form3 *Form3::showNew()
{
    auto *window = new Form3;
    window->show();
    return window;
}

void Form3::showModal()
{
    auto *window = new Form3;
    window->exec();
}
