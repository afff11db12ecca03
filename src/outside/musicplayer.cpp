#include "outside/musicplayer.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

#include <cstring>
#include <limits>

LoopingAudioSource::LoopingAudioSource(QByteArray samples, int bytesPerFrame, QObject *parent)
    : QIODevice(parent), m_samples(std::move(samples)), m_bytesPerFrame(bytesPerFrame)
{
    // Unbuffered: QIODevice's own buffer would hand out reads that split frames.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 LoopingAudioSource::bytesAvailable() const
{
    if (m_samples.isEmpty())
        return QIODevice::bytesAvailable();
    return std::numeric_limits<qint64>::max() / 2;
}

qint64 LoopingAudioSource::readData(char *data, qint64 maxSize)
{
    if (m_samples.isEmpty() || m_bytesPerFrame <= 0)
        return 0;
    const qint64 wanted = maxSize - maxSize % m_bytesPerFrame;
    qint64 done = 0;
    while (done < wanted) {
        const qint64 chunk = std::min<qint64>(wanted - done, m_samples.size() - m_position);
        std::memcpy(data + done, m_samples.constData() + m_position, size_t(chunk));
        done += chunk;
        m_position += chunk;
        if (m_position == m_samples.size())
            m_position = 0;
    }
    return done;
}

MusicPlayer::MusicPlayer(QObject *parent) : QObject(parent) {}

MusicPlayer::~MusicPlayer()
{
    stop();
}

void MusicPlayer::play(const QString &file)
{
    stop();
    std::optional<WavAudio> audio = ReadWavFile(file);
    if (!audio)
        return;
    // Without a sound server there is no output device: stay silent.
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return;

    m_source = std::make_unique<LoopingAudioSource>(audio->samples, audio->format.bytesPerFrame());
    m_sink = std::make_unique<QAudioSink>(device, audio->format);
    // Half a second ahead of the speaker: enough to ride out a busy moment of the program,
    // small enough that a stop is heard at once.
    m_sink->setBufferSize(audio->format.bytesForDuration(500000));
    m_sink->start(m_source.get());
    if (m_sink->state() == QAudio::StoppedState) {
        stop();
        return;
    }
    m_current = std::move(audio);
}

void MusicPlayer::stop()
{
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_source.reset();
    m_current.reset();
}

std::optional<WavAudio> MusicPlayer::current() const
{
    return m_current;
}

QAudio::State MusicPlayer::state() const
{
    return m_sink ? m_sink->state() : QAudio::StoppedState;
}
