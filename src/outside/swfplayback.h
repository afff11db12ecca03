#pragma once

#include <QByteArray>

// The trace message a movie that plays once gives the player when it reaches its last frame,
// so the player can stop its clock there. The player page (src/movieplugin/player.html)
// listens for the same text.
inline constexpr char MovieRestMessage[] = "lexivo-rest";

// A movie file made ready for the player: checked, uncompressed, and, when it is to play only
// once, made to stop on its last frame (a Flash movie's main timeline otherwise starts over)
// and to trace MovieRestMessage there. Empty when the data is not a Flash movie or is damaged.
QByteArray PlayableMovie(const QByteArray &file, bool loop);
