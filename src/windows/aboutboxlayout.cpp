/*
 * A window 6705 twips wide and a 4605-twip control give Left 1050.
 */
#include "windows/aboutboxlayout.h"

namespace AboutBoxLayout {

float centredLeft(float windowWidth, float controlWidth)
{
    return (windowWidth - controlWidth) / 2.0f;
}

} // namespace AboutBoxLayout
