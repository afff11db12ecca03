#pragma once

#include <array>

// Run-time layout of the start window, in twips. The window applies these results; the
// arithmetic stays here so it can be checked without a window.
namespace StartWindowLayout {

// The five buttons are always handled in this order: enterButton "Enter", exitButton "Exit",
// aboutButton "About", updateButton "Check for an update", optionsButton "Options".
inline constexpr int ButtonCount = 5;
using ButtonValues = std::array<float, ButtonCount>;

// How far each parked button's bottom edge lies above the window's bottom edge, so that
// the column reads Enter, Options, Check for an update, About, Exit from top to bottom.
inline constexpr ButtonValues ButtonLift = {2600.0f, 200.0f, 800.0f, 1400.0f, 2000.0f};

// Parked buttons wait this far beyond the window's right edge.
inline constexpr float ParkBeyondRight = 200.0f;
// Every tick of the slide moves each button this far to the left.
inline constexpr float SlideStep = 200.0f;
// The slide stops in the first tick that begins with "Enter" at or left of this edge.
inline constexpr float StopAtOrLeftOf = 500.0f;

struct Size {
    float width;
    float height;
};

struct Placement {
    float movieLeft;
    float movieTop;
    float buttonLeft;        // the same for all five parked buttons
    ButtonValues buttonTops; // enterButton to optionsButton
    float imageLeft;
    float imageTop;
};

// Where an activation puts the controls for a window of windowWidth x windowHeight: the
// movie centred, the buttons parked (applied only while the slide waits), the version
// picture 600 twips inside the right edge and two thirds down the height it leaves free.
Placement placement(float windowWidth, float windowHeight, Size movie,
                    const ButtonValues &buttonHeights, Size image);

// Whether a tick of the slide that begins with "Enter" at enterLeft is the last one.
// That tick still moves the buttons.
bool slideStops(float enterLeft);

// Where one tick of the slide moves a button that stands at left.
float slid(float left);

} // namespace StartWindowLayout
