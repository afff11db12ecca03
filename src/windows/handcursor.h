#pragma once

#include <initializer_list>

class QCursor;
class QWidget;

// The program's one custom mouse pointer: a 32 x 32 two-colour pointing hand (black
// outline, white fill) whose hot spot is the fingertip at (5, 0).
const QCursor &HandCursor();

// Gives each control the hand cursor.
void useHandCursor(std::initializer_list<QWidget *> controls);
