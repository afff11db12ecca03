#pragma once

class QWidget;

// Tells the activations that pass the focus between the program's own windows from the
// user coming back to the program from somewhere else.
namespace ProgramFocus {

// Whether `window`, being activated now, takes the focus over from another window of the
// program (a dialog closed over it, a window it showed) or is activated for the first time.
// False when the program is returned to from another program or from the desktop. Ask it
// while the window's activation is being delivered.
bool isSwitchWithinProgram(QWidget *window);

} // namespace ProgramFocus
