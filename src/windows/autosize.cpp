#include "windows/autosize.h"

#include "windows/twips.h"

#include <QFontMetrics>
#include <QLabel>

void AutoSize(QLabel *label)
{
    const QFontMetrics metrics(label->font());
    Twips::setWidth(label, Twips::fromPixels(metrics.horizontalAdvance(label->text())));
    Twips::setHeight(label, Twips::fromPixels(metrics.height()));
}
