#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

// The largest movie file that is played, as for the music; a larger one leaves the movie
// area white.
inline constexpr qint64 MaxMovieFileBytes = qint64(256) * 1024 * 1024;

// Reads a movie file and makes it ready for the player (see PlayableMovie) in a thread of its
// own, so no window ever waits for a slow or large file. Only an ordinary file of at most
// MaxMovieFileBytes is read; for any other the result is empty, as for a file that is no
// movie. The thread ends with the program when a read never ends (a hung network folder).
QFuture<QByteArray> LoadPlayableMovie(const QString &file, bool loop);
