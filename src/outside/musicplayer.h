#pragma once

#include "outside/wavfile.h"

#include <QAudio>
#include <QIODevice>
#include <QObject>

#include <memory>

class QAudioSink;

// An endless source over one sound: reading goes on past the end from the start again,
// so the output never sees a gap or a jump at the loop point. Reads always give whole
// frames.
class LoopingAudioSource final : public QIODevice {
    Q_OBJECT
public:
    LoopingAudioSource(QByteArray samples, int bytesPerFrame, QObject *parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_samples;
    int m_bytesPerFrame;
    qsizetype m_position = 0;
};

// Plays one WAV file in a loop through the desktop's sound server. Everything happens in
// the thread the player lives in; the program's sound service keeps it in a thread of its
// own so that a slow or missing sound server never holds up a window.
class MusicPlayer final : public QObject {
    Q_OBJECT
public:
    explicit MusicPlayer(QObject *parent = nullptr);
    ~MusicPlayer() override;

    // Stops what plays, reads `file` afresh and loops it; silence when it can't be played.
    void play(const QString &file);
    void stop();

    // What is looping now (tests): the decoded sound, or nothing when silent.
    std::optional<WavAudio> current() const;
    QAudio::State state() const;

private:
    std::unique_ptr<QAudioSink> m_sink;
    std::unique_ptr<LoopingAudioSource> m_source;
    std::optional<WavAudio> m_current;
};
