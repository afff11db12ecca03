#pragma once

class QLabel;

// Gives a label its caption's width and height in its own font (a label whose size follows
// its caption), keeping its left and top. Call it again after the caption or font changes.
void AutoSize(QLabel *label);

// Keeps a label at its designed size and, where its caption is wider than that in the
// label's font, makes the font smaller (not below 6 points) until the caption fits.
void FitCaption(QLabel *label);
