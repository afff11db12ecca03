/*
 * Assembles RIFF/WAVE byte images for the sound tests from parts a test can also use on their own.
 * append encodes a value little-endian, wavChunk wraps a body under a four-letter id and its size,
 * and makeWav joins a format chunk and a data chunk under the RIFF header. A test that needs an
 * unusual file can build its own chunk list and pass it to wavRiff. The tone helpers produce
 * interleaved sine samples in which every channel of a frame carries the same value.
 */
#include "support/wavmaker.h"

#include <QtEndian>

#include <cmath>

namespace {
template <class T> void append(QByteArray &bytes, T value)
{
    char raw[sizeof(T)];
    // The byte order is fixed by qToLittleEndian whatever the host's order, so the same call
    // serves quint16, quint32, qint16, qint32 and float.
    qToLittleEndian(value, raw);
    bytes.append(raw, sizeof(T));
}

template <class Sample, class Make>
QByteArray tone(int sampleRate, int channels, double seconds, double hz, Make make)
{
    QByteArray bytes;
    // The frame count truncates, so 8000 Hz for 0.25 s gives 2000 frames, or 4000 samples on two
    // channels. Peaks stay at 0.8 of full scale before `make` converts the value.
    const int frames = int(sampleRate * seconds);
    for (int i = 0; i < frames; ++i) {
        const double value = 0.8 * std::sin(2 * M_PI * hz * i / sampleRate);
        for (int c = 0; c < channels; ++c)
            append<Sample>(bytes, make(value));
    }
    return bytes;
}
} // namespace

QByteArray wavChunk(const char *id, const QByteArray &body)
{
    QByteArray bytes(id, 4);
    append<quint32>(bytes, quint32(body.size()));
    bytes += body;
    // RIFF chunks start on even offsets, so a 3-byte body gets one zero byte, but the size field
    // above still says 3.
    if (body.size() % 2)
        bytes += '\0';
    return bytes;
}

QByteArray wavFmtChunk(const WavFormat &format)
{
    QByteArray body;
    append<quint16>(body, format.extensible ? 0xFFFE : format.tag);
    append<quint16>(body, quint16(format.channels));
    append<quint32>(body, quint32(format.sampleRate));
    // For example, 2 channels of 16 bits give a block align of 4, and at 8000 Hz a byte rate of
    // 32000.
    const int blockAlign = format.channels * format.bits / 8;
    append<quint32>(body, quint32(format.sampleRate * blockAlign));
    append<quint16>(body, quint16(blockAlign));
    append<quint16>(body, quint16(format.bits));
    if (format.extensible) {
        append<quint16>(body, 22);                         // cbSize
        append<quint16>(body, quint16(format.bits));         // valid bits
        append<quint32>(body, format.channels == 2 ? 3 : 4); // channel mask
        append<quint16>(body, format.tag);                   // sub-format GUID
        body += QByteArray::fromHex("000000001000800000aa00389b71");
    }
    return wavChunk("fmt ", body);
}

QByteArray wavRiff(const QByteArray &chunks)
{
    QByteArray bytes("RIFF");
    // The size counts "WAVE" and the chunks but not the 8 bytes of "RIFF" and the size field
    // itself.
    append<quint32>(bytes, quint32(4 + chunks.size()));
    return bytes + "WAVE" + chunks;
}

QByteArray makeWav(const WavFormat &format, const QByteArray &data)
{
    return wavRiff(wavFmtChunk(format) + wavChunk("data", data));
}

QByteArray int16Samples(std::initializer_list<qint16> values)
{
    QByteArray bytes;
    for (qint16 v : values)
        append(bytes, v);
    return bytes;
}

QByteArray int32Samples(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 v : values)
        append(bytes, v);
    return bytes;
}

QByteArray floatSamples(std::initializer_list<float> values)
{
    QByteArray bytes;
    for (float v : values)
        append(bytes, v);
    return bytes;
}

QByteArray toneInt16(int sampleRate, int channels, double seconds, double hz)
{
    // 0.8 × 32767 rounds to a peak of 26214.
    return tone<qint16>(sampleRate, channels, seconds, hz,
                        [](double v) { return qint16(std::lround(v * 32767)); });
}

QByteArray toneFloat(int sampleRate, int channels, double seconds, double hz)
{
    return tone<float>(sampleRate, channels, seconds, hz, [](double v) { return float(v); });
}
