#pragma once

#include <QWidget>

class QPixmap;

// The start window's picture of the version number: "2.3" in silver lettering with a
// mirrored, fading reflection beneath it, on white; 130 x 114 pixels.
const QPixmap &versionPixmap();

// An image control showing the version picture. The picture is drawn when the control is first
// painted, not when it is made: it stays hidden until the buttons have slid in, and drawing
// its lettering would otherwise load the fonts before the start window's first frame.
class VersionPicture : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
