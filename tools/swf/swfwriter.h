#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QRgb>
#include <QSize>

// Writes small Flash movies (uncompressed SWF, version 8) made of solid-colour rectangles.
// The book's intro and header movies are made with it, and so are the movies the tests play.
namespace Swf {

// One solid rectangle on the stage, in stage pixels (20 twips each). Later boxes of a frame
// lie above earlier ones. The colour's alpha is ignored: every box is opaque.
struct Box {
    QRectF rect;
    QRgb colour;

    bool operator==(const Box &) const = default;
};

struct Movie {
    QSize stage;              // stage pixels
    double frameRate = 12;    // frames a second, 1/256 to 255
    QRgb background = 0xffffffff;
    QList<QList<Box>> frames; // what each frame shows, back to front; at least one frame
};

// The complete SWF file; empty when the movie cannot be written (no frames, an empty stage
// or a frame rate out of range).
QByteArray buildSwf(const Movie &movie);

// The book's intro movie "Tov1.swf": about five seconds of motion on a coloured stage,
// made to be played once.
Movie introMovie();

// The chapter window's header movie "Tov2.swf": a wide strip whose last frame leads
// seamlessly back to its first, made to be played in a loop.
Movie headerMovie();

} // namespace Swf
