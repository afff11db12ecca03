#pragma once

class QWidget;

// Moves a window so that its outer frame, title bar included, sits in the middle of the
// screen it is on. Call it before the window is shown.
void centreOnScreen(QWidget *window);
