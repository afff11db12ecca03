#pragma once

#include <QByteArray>

// Background music for the sample book: an eight-second arpeggio over four chords as a
// 16-bit PCM WAV file, 44100 Hz stereo, that loops without a click.
QByteArray musicWav();
