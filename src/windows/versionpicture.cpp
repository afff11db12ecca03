#include "windows/versionpicture.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int PictureWidth = 130;
constexpr int PictureHeight = 114;
constexpr double Baseline = 70.0; // the lettering stands on it, the reflection hangs from it

QPainterPath lettering()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(62);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -2);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("2.3"));
    // Centre it across and stand it on the baseline.
    const QRectF box = path.boundingRect();
    path.translate((PictureWidth - box.width()) / 2.0 - box.left(), Baseline - box.bottom());
    return path;
}

QLinearGradient silver(double top, double bottom)
{
    QLinearGradient gradient(0, top, 0, bottom);
    gradient.setColorAt(0.00, QColor(0xfb, 0xfb, 0xfc));
    gradient.setColorAt(0.35, QColor(0xc9, 0xcc, 0xd2));
    gradient.setColorAt(0.50, QColor(0x8e, 0x93, 0x9b));
    gradient.setColorAt(0.62, QColor(0xd8, 0xdb, 0xe0));
    gradient.setColorAt(1.00, QColor(0x9a, 0x9e, 0xa6));
    return gradient;
}

QPixmap paintPicture()
{
    QPixmap picture(PictureWidth, PictureHeight);
    picture.fill(Qt::white);
    const QPainterPath letters = lettering();
    const QRectF box = letters.boundingRect();

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);

    // The reflection first: the lettering mirrored on the baseline, fading out downwards.
    {
        QPixmap mirror(PictureWidth, PictureHeight);
        mirror.fill(Qt::transparent);
        QPainter mirrorPainter(&mirror);
        mirrorPainter.setRenderHint(QPainter::Antialiasing);
        QTransform flip;
        flip.translate(0, 2 * Baseline + 2);
        flip.scale(1, -1);
        mirrorPainter.setTransform(flip);
        mirrorPainter.setPen(Qt::NoPen);
        mirrorPainter.setBrush(silver(box.top(), box.bottom()));
        mirrorPainter.drawPath(letters);
        mirrorPainter.resetTransform();
        // Keep the mirror's pixels only as far as the fade lets them through.
        QLinearGradient fade(0, Baseline + 2, 0, PictureHeight);
        fade.setColorAt(0.0, QColor(0, 0, 0, 110));
        fade.setColorAt(1.0, QColor(0, 0, 0, 0));
        mirrorPainter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        mirrorPainter.fillRect(mirror.rect(), fade);
        mirrorPainter.end();
        painter.drawPixmap(0, 0, mirror);
    }

    // The lettering: a silver face with a thin steel-grey edge.
    painter.setPen(QPen(QColor(0x6e, 0x73, 0x7b), 1.2));
    painter.setBrush(silver(box.top(), box.bottom()));
    painter.drawPath(letters);
    return picture;
}

} // namespace

const QPixmap &versionPixmap()
{
    static const QPixmap picture = paintPicture();
    return picture;
}

void VersionPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawPixmap(rect(), versionPixmap());
}
