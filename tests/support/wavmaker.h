#pragma once

#include <QByteArray>

// Builds WAV files byte by byte for the sound tests.
struct WavFormat {
    quint16 tag = 1; // 1 PCM, 3 IEEE float, anything else as given
    int channels = 1;
    int sampleRate = 8000;
    int bits = 16;
    bool extensible = false; // WAVE_FORMAT_EXTENSIBLE with `tag` as its sub-format
};

// One RIFF chunk, padded to an even length.
QByteArray wavChunk(const char *id, const QByteArray &body);
QByteArray wavFmtChunk(const WavFormat &format);
// "RIFF", the size, "WAVE" and the chunks.
QByteArray wavRiff(const QByteArray &chunks);
// A plain file: the fmt chunk, then the data chunk.
QByteArray makeWav(const WavFormat &format, const QByteArray &data);

// Little-endian samples.
QByteArray int16Samples(std::initializer_list<qint16> values);
QByteArray int32Samples(std::initializer_list<qint32> values);
QByteArray floatSamples(std::initializer_list<float> values);

// `seconds` of a loud sine tone at `hz`, as 16-bit PCM or 32-bit float samples.
QByteArray toneInt16(int sampleRate, int channels, double seconds, double hz);
QByteArray toneFloat(int sampleRate, int channels, double seconds, double hz);
