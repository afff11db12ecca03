/*
 * Pure arithmetic for the chapter window's run-time placement: each function turns twips read from
 * the widgets into a left or top edge, computing in double before narrowing.
 */
#include "windows/chapterwindowlayout.h"

namespace ChapterWindowLayout {

float movieLeft(float scaleWidth, float movieWidth)
{
    return float((double(scaleWidth) - double(movieWidth)) / 2.0);
}

float buttonLeft(float windowWidth, float buttonWidth)
{
    // Example: a window 11400 wide and a button 2895 wide give 4 × 8505 / 5 = 6804.
    return float(4.0 * (double(windowWidth) - double(buttonWidth)) / 5.0);
}

float openTop(float windowHeight, float buttonHeight)
{
    return float((double(windowHeight) - double(buttonHeight)) / 2.0 - 300.0);
}

float printTop(float windowHeight, float buttonHeight)
{
    return float((double(windowHeight) - double(buttonHeight)) / 2.0 + 300.0);
}

} // namespace ChapterWindowLayout
