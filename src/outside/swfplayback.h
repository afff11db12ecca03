#pragma once

#include <QByteArray>

// A movie file made ready for the player: checked, uncompressed, and, when it is to play only
// once, made to stop on its last frame (a Flash movie's main timeline otherwise starts over).
// Empty when the data is not a Flash movie or is damaged.
QByteArray PlayableMovie(const QByteArray &file, bool loop);
