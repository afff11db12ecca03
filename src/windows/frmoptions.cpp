#include "windows/frmoptions.h"

#include <QLineEdit>

namespace {
FrmOptions *s_loaded = nullptr;
}

FrmOptions::FrmOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmOptions"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Options"));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    s_loaded = this;
}

FrmOptions::~FrmOptions()
{
    if (s_loaded == this)
        s_loaded = nullptr;
}

void FrmOptions::showModal()
{
    auto *window = new FrmOptions;
    window->exec();
}

FrmOptions *FrmOptions::instance()
{
    return s_loaded;
}
