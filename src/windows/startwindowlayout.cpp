#include "windows/startwindowlayout.h"

namespace StartWindowLayout {

// Worked in double and kept as float twips: fractions survive, nothing is cut to whole twips.
Placement placement(float windowWidth, float windowHeight, Size movie,
                    const ButtonValues &buttonHeights, Size image)
{
    const double w = windowWidth;
    const double h = windowHeight;
    Placement result{};
    result.movieLeft = float((w - movie.width) / 2.0);
    result.movieTop = float((h - movie.height) / 2.0);
    result.buttonLeft = float(w + ParkBeyondRight);
    for (int i = 0; i < ButtonCount; ++i)
        result.buttonTops[i] = float(h - buttonHeights[i] - ButtonLift[i]);
    result.imageLeft = float(w - image.width - 600.0);
    result.imageTop = float(2.0 * (h - image.height) / 3.0);
    return result;
}

bool slideStops(float enterLeft)
{
    return enterLeft <= StopAtOrLeftOf;
}

float slid(float left)
{
    return float(double(left) - SlideStep);
}

} // namespace StartWindowLayout
