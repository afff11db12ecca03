#pragma once

#include "outside/soundengineplugin.h"
#include "soundplugin/wavfile.h"

#include <QAudio>
#include <QObject>

#include <memory>
#include <optional>

class QAudioSink;
class WavLoopSource;

// Plays one WAV file in a loop through the desktop's sound server, reading the sound from the
// file as it plays. Everything happens in the thread the player lives in; the program's sound
// service keeps it in a thread of its own so that a slow or missing sound server never holds
// up a window.
class MusicPlayer final : public QObject, public MusicLoop {
    Q_OBJECT
public:
    explicit MusicPlayer(QObject *parent = nullptr);
    ~MusicPlayer() override;

    void play(const QString &file) override;
    void stop() override;

    // What is looping now (tests): where the file's sound lies, or nothing when silent.
    std::optional<WavLayout> current() const;
    QAudio::State state() const;

private:
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<WavLoopSource> m_source;
    std::optional<WavLayout> m_current;
};
