#include "soundplugin/musicplayer.h"

#include "soundplugin/wavloop.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QFile>
#include <QMediaDevices>

MusicPlayer::MusicPlayer(QObject *parent) : QObject(parent) {}

MusicPlayer::~MusicPlayer()
{
    stop();
}

void MusicPlayer::play(const QString &file)
{
    stop();
    // Opened afresh at every start: a file replaced at the same path plays its new sound.
    std::unique_ptr<QFile> opened = OpenWavFile(file);
    if (!opened)
        return;
    const std::optional<WavLayout> layout = ReadWavLayout(*opened);
    if (!layout)
        return;
    // Without a sound server there is no output device: stay silent.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;

    m_source = std::make_unique<WavLoopSource>(std::move(opened), *layout);
    m_sink = std::make_unique<QAudioSink>(device, layout->format);
    // Half a second ahead of the speaker: enough to ride out a busy moment of the program,
    // small enough that a stop is heard at once.
    m_sink->setBufferSize(layout->format.bytesForDuration(500000));
    m_sink->start(m_source.get());
    if (m_sink->state() == QAudio::StoppedState) {
        stop();
        return;
    }
    m_current = layout;
}

void MusicPlayer::stop()
{
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_source.reset();
    m_current.reset();
}

std::optional<WavLayout> MusicPlayer::current() const
{
    return m_current;
}

QAudio::State MusicPlayer::state() const
{
    return m_sink ? m_sink->state() : QAudio::StoppedState;
}
