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

// What the player needs in order to play a movie, read from the movie itself, so that it
// spends nothing on what the movie cannot use.
struct MoviePlayNeeds {
    static constexpr double DisplayRate = 60; // pictures a second that a screen shows

    // The movie may make a sound, so the player needs an audio output.
    bool sound = true;
    // Frames a second when the movie's picture changes only on its frames (and through the
    // user's input): it has no scripts that could change it in between, and a frame rate
    // below the display's. Otherwise 0.
    double steadyFrameRate = 0;
    // The movie comes to rest on its last frame, held there by the program (PlayableMovie).
    bool comesToRest = false;
};

// What `movie`, as PlayableMovie gives it, needs; what no movie lacks when it is not one that
// can be read here (ActionScript 3, packed with LZMA, damaged).
MoviePlayNeeds PlayNeedsOf(const QByteArray &movie);
