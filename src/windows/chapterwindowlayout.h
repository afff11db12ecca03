#pragma once

// The chapter window's run-time layout, in twips. Every result keeps its fraction (true
// division, nothing rounded to whole twips) and is stored single-precision.
namespace ChapterWindowLayout {

// Left edge that centres the header movie across the client width; negative when the
// client area is narrower than the movie, which is then cut equally on both sides.
float movieLeft(float scaleWidth, float movieWidth);
// Left edge of "Open" and "Print": four fifths of the width the button leaves free in the
// window's outer width.
float buttonLeft(float windowWidth, float buttonWidth);
// Tops of "Open" and "Print": 300 twips above and below the middle of the free height of
// the window's outer height.
float openTop(float windowHeight, float buttonHeight);
float printTop(float windowHeight, float buttonHeight);

// Where the options stand after the layout: the cover, introduction and index column stays
// where it was designed, the chapter column moves right.
inline constexpr float SideOptionsLeft = 600.0f;
inline constexpr float ChapterOptionsLeft = 4000.0f;

} // namespace ChapterWindowLayout
