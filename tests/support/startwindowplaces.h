#pragma once

#include <QRect>
#include <QSize>

// Where the start window, covering a screen of `screen` pixels, shows its controls once its
// buttons have slid in, in screen pixels (15 twips to a pixel).
struct StartWindowPlaces {
    QRect enter; // "Enter" at rest
    QRect exit;  // "Exit" at rest
    QRect versionPicture;
    QRect introMovie;
};

StartWindowPlaces startWindowPlaces(QSize screen);
