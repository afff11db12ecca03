#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// A WAV file's sound, ready for the audio output: interleaved frames in `format`.
// Samples keep their precision: 8-bit stays unsigned 8-bit, 16-bit stays 16-bit, 24- and
// 32-bit integers become 32-bit integers, and 32- and 64-bit floats become 32-bit floats.
struct WavAudio {
    QAudioFormat format;
    QByteArray samples;
};

// Larger files are refused rather than decoded: music that long is not what the book
// ships, and the whole sound is held in memory while it loops.
inline constexpr qint64 MaxWavFileBytes = qint64(256) * 1024 * 1024;

// Decodes a RIFF WAVE file held in memory: PCM of 8, 16, 24 or 32 bits, IEEE float of 32
// or 64 bits, each also as WAVE_FORMAT_EXTENSIBLE. Anything else, or a file without at
// least one whole frame of sound, gives nothing.
std::optional<WavAudio> DecodeWav(QByteArrayView file);

// Reads and decodes the file at `path` as it is on disk now. Gives nothing for a file it
// cannot read, for anything but an ordinary file and for a file over MaxWavFileBytes.
std::optional<WavAudio> ReadWavFile(const QString &path);
