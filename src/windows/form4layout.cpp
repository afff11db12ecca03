/*
 * Centres a control: window 6585 and control 705 twips give left 2940.
 */
#include "windows/form4layout.h"

namespace Form4Layout {

float centredLeft(float windowWidth, float controlWidth)
{
    return (windowWidth - controlWidth) / 2.0f;
}

} // namespace Form4Layout
