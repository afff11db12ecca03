#pragma once

#include <functional>

// Work that the first frame of the program's window does not show waits until that frame is
// on screen, so the window appears as soon as it can: loading the sound engine and starting
// the music, for one. Callers go on as if the work were done; it runs a moment later, in the
// order it came.
//
// Main expects a first frame just before it shows a window. Until that window has been
// painted, AfterFirstFrame() keeps the work it is given; afterwards, and whenever no frame is
// expected (tests, helper programs), it runs the work at once.
void ExpectFirstFrame();
void AfterFirstFrame(std::function<void()> work);
