/*
 * Builds the hand pointer from one vector shape: the shape is filled into the mask but only
 * stroked into the colour bitmap, so the unset pixels inside the mask show white. HandCursor
 * builds it once, on first use, and hands out that same cursor afterwards.
 */
#include "windows/handcursor.h"

#include <QBitmap>
#include <QCursor>
#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace {

QPainterPath handShape()
{
    QPainterPath hand;
    // Winding fill keeps overlapping parts filled, and simplified() merges them into one outline
    // with no inner seams.
    hand.setFillRule(Qt::WindingFill);
    hand.addRoundedRect(QRectF(3, 0, 5, 16), 2.5, 2.5);   // pointing finger, tip at (5, 0)
    hand.addRoundedRect(QRectF(8, 8, 4, 10), 2, 2);       // middle finger
    hand.addRoundedRect(QRectF(12, 9, 4, 10), 2, 2);      // ring finger
    hand.addRoundedRect(QRectF(16, 10, 4, 10), 2, 2);     // little finger
    hand.addRoundedRect(QRectF(3, 13, 17, 12), 4, 4);     // palm
    hand.addRoundedRect(QRectF(5, 23, 13, 8), 1, 1);      // wrist
    QPolygonF thumb;
    thumb << QPointF(4, 16) << QPointF(0, 18) << QPointF(0, 21) << QPointF(4, 23);
    hand.addPolygon(thumb);
    hand.closeSubpath();
    return hand.simplified();
}

QCursor makeHandCursor()
{
    const QPainterPath hand = handShape();

    QBitmap mask(32, 32); // opaque where set
    // Cleared first, as a new bitmap's pixels are undefined.
    mask.fill(Qt::color0);
    {
        QPainter painter(&mask);
        painter.setPen(QPen(Qt::color1, 1));
        painter.setBrush(Qt::color1);
        painter.drawPath(hand);
    }

    QBitmap outline(32, 32); // black where set, white elsewhere inside the mask
    outline.fill(Qt::color0);
    {
        QPainter painter(&outline);
        painter.setPen(QPen(Qt::color1, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hand);
    }
    return QCursor(outline, mask, 5, 0);
}

} // namespace

const QCursor &HandCursor()
{
    // Built on the first call, so the application object must already exist by then.
    static const QCursor cursor = makeHandCursor();
    return cursor;
}

void useHandCursor(std::initializer_list<QWidget *> controls)
{
    for (QWidget *control : controls)
        control->setCursor(HandCursor());
}
