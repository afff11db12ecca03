#include "windows/form4.h"

Form4::Form4(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Lexivo"));
}

void Form4::showModal()
{
    auto *window = new Form4;
    window->exec();
}
