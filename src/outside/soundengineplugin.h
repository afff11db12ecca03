#pragma once

#include <QString>
#include <QtPlugin>

// The music player of the sound engine: one sound file, played in a seamless loop through the
// desktop's sound server. It belongs to the thread that made it, and every call comes from
// that thread.
class MusicLoop {
public:
    virtual ~MusicLoop() = default;
    // Stops what plays, opens `file` afresh and loops it; silence when it cannot be played.
    virtual void play(const QString &file) = 0;
    // Stops whatever plays; harmless when nothing does.
    virtual void stop() = 0;
};

// The sound engine: a separate library, because Qt Multimedia and the sound server's client
// libraries behind it take a while to load, and the program's first window needs none of
// them. The program loads it when the music first starts, once that window is on screen.
class SoundEnginePlugin {
public:
    virtual ~SoundEnginePlugin() = default;
    // A player in the calling thread; the caller owns it.
    virtual MusicLoop *createPlayer() = 0;
};

#define SoundEnginePlugin_iid "org.dovrane.lexivo.SoundEnginePlugin/1"
Q_DECLARE_INTERFACE(SoundEnginePlugin, SoundEnginePlugin_iid)
