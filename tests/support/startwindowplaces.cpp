/*
 * Computes where the start window's controls come to rest by running the window's own layout code
 * on the screen size in twips, then converting the results to pixels.
 */
#include "support/startwindowplaces.h"

#include "windows/startwindowlayout.h"

#include <cmath>

namespace {

constexpr float TwipsPerPixel = 15.0f;

int px(float twips)
{
    // Rounds to the nearest pixel: 3015 twips give 201 pixels, and 495 give 33.
    return int(std::lround(twips / TwipsPerPixel));
}

} // namespace

StartWindowPlaces startWindowPlaces(QSize screen)
{
    using namespace StartWindowLayout;
    const float w = float(screen.width()) * TwipsPerPixel;
    const float h = float(screen.height()) * TwipsPerPixel;
    // The sizes passed in are those used for the rectangles below: the movie's, the buttons'
    // heights and the picture's, all in twips.
    const Placement place = placement(w, h, {6750, 6240}, {495, 495, 495, 495, 495}, {1950, 1710});
    float left = place.buttonLeft;
    // Steps the buttons' left edge with slid until slideStops reports the stopping position.
    // Because the loop's step runs before its condition, slid is applied once more to that
    // position, and the final value is the rest position.
    for (bool last = false; !last; left = slid(left))
        last = slideStops(left);
    // The buttons in their order: "Enter", "Exit", ...
    return {QRect(px(left), px(place.buttonTops[0]), px(3015), px(495)),
            QRect(px(left), px(place.buttonTops[1]), px(3015), px(495)),
            QRect(px(place.imageLeft), px(place.imageTop), px(1950), px(1710)),
            QRect(px(place.movieLeft), px(place.movieTop), px(6750), px(6240))};
}
