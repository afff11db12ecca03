#pragma once

// Run-time layout of the about box.
namespace AboutBoxLayout {

// The Left that centres a control `controlWidth` twips wide in a window `windowWidth` twips
// wide: half the difference, in floating point and not rounded to whole twips. The window's
// width is its outer width, frame included, so the result sits right of the client area's
// centre by half the frame's width.
float centredLeft(float windowWidth, float controlWidth);

} // namespace AboutBoxLayout
