/*
 * Sizes labels to their captions, converting pixel measures to twips, or shrinks a label's font to
 * fit its width.
 */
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

void FitCaption(QLabel *label)
{
    QFont font = label->font();
    // Half a point at a time: a 7-point caption still too wide tries 6.5, then 6, and stops there.
    while (QFontMetrics(font).horizontalAdvance(label->text()) > label->width() &&
           font.pointSizeF() > 6) {
        font.setPointSizeF(font.pointSizeF() - 0.5);
    }
    label->setFont(font);
}
