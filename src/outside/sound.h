#pragma once

#include <QString>

// The background music: one sound the program plays in a loop until it is stopped or
// replaced. A file that cannot be played, or no sound server, gives silence.
class Sound {
public:
    virtual ~Sound() = default;
    // Plays `file` asynchronously in a seamless loop, replacing any sound playing now.
    virtual void playLoop(const QString &file) = 0;
    // Stops whatever the program plays; harmless when nothing plays.
    virtual void stop() = 0;

    static Sound &real();
};

// Plays AppFolder() + "Music.mus" in a loop. Callers test that the file exists first.
void StartMusic();
void StopMusic();
