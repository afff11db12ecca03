#pragma once

class QLabel;

// Gives a label its caption's width and height in its own font (a label whose size follows
// its caption), keeping its left and top. Call it again after the caption or font changes.
void AutoSize(QLabel *label);
