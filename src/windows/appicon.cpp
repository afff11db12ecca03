/*
 * Paints the program's book icon with QPainter at four sizes and keeps the result in one static
 * QIcon.
 */
#include "windows/appicon.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace {

QPixmap drawBook(int size)
{
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawing uses a 64-unit grid: at 16 pixels the scale is 0.25.
    painter.scale(size / 64.0, size / 64.0);
    painter.setPen(QPen(QColor(20, 40, 90), 2));
    painter.setBrush(QColor(245, 245, 235));
    // The pages are drawn first, so the cover hides them except for a strip along its right and
    // bottom edges.
    painter.drawRoundedRect(QRectF(14, 8, 42, 50), 3, 3);     // pages
    painter.setBrush(QColor(40, 80, 170));
    painter.drawRoundedRect(QRectF(8, 4, 42, 52), 4, 4);      // cover
    painter.setPen(QPen(QColor(230, 200, 80), 5, Qt::SolidLine, Qt::SquareCap));
    painter.drawLine(QPointF(22, 16), QPointF(22, 42));        // an "L" on the cover
    painter.drawLine(QPointF(22, 42), QPointF(38, 42));
    return picture;
}

QIcon makeIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(drawBook(size));
    return icon;
}

} // namespace

const QIcon &AppIcon()
{
    // Built on the first call; QPixmap needs the application object to exist by then.
    static const QIcon icon = makeIcon();
    return icon;
}
