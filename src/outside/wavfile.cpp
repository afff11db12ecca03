#include "outside/wavfile.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>

namespace {

constexpr quint16 FormatPcm = 0x0001;
constexpr quint16 FormatFloat = 0x0003;
constexpr quint16 FormatExtensible = 0xFFFE;

// The sub-format GUID of WAVE_FORMAT_EXTENSIBLE is the old format tag followed by these
// twelve bytes (KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT share them).
constexpr char ExtensibleGuidTail[12] = {'\x00', '\x00', '\x00', '\x00', '\x10', '\x00',
                                         '\x80', '\x00', '\x00', '\xAA', '\x00', '\x38'};
constexpr char ExtensibleGuidEnd[2] = {'\x9B', '\x71'};

// The largest channel count and rate the sound server takes.
constexpr int MaxChannels = 32;
constexpr quint32 MaxSampleRate = 768000;

quint16 u16(const char *p)
{
    return qFromLittleEndian<quint16>(p);
}
quint32 u32(const char *p)
{
    return qFromLittleEndian<quint32>(p);
}

struct FmtChunk {
    quint16 tag = 0; // FormatPcm or FormatFloat, the extensible sub-format resolved
    int channels = 0;
    quint32 sampleRate = 0;
    int blockAlign = 0;
    int bits = 0; // bits of a sample's container
};

std::optional<FmtChunk> parseFmt(QByteArrayView chunk)
{
    if (chunk.size() < 16)
        return std::nullopt;
    const char *p = chunk.data();
    FmtChunk fmt;
    fmt.tag = u16(p);
    fmt.channels = u16(p + 2);
    fmt.sampleRate = u32(p + 4);
    fmt.blockAlign = u16(p + 12);
    fmt.bits = u16(p + 14);
    if (fmt.tag == FormatExtensible) {
        // cbSize, valid bits, channel mask, then the 16-byte sub-format GUID.
        if (chunk.size() < 40)
            return std::nullopt;
        const char *guid = p + 24;
        if (std::memcmp(guid + 2, ExtensibleGuidTail, sizeof ExtensibleGuidTail) != 0 ||
            std::memcmp(guid + 14, ExtensibleGuidEnd, sizeof ExtensibleGuidEnd) != 0)
            return std::nullopt;
        fmt.tag = u16(guid);
    }
    return fmt;
}

// The sample format the output gets for a file sample of `bits` bits, or Unknown.
QAudioFormat::SampleFormat outputFormat(quint16 tag, int bits)
{
    if (tag == FormatPcm) {
        switch (bits) {
        case 8:
            return QAudioFormat::UInt8;
        case 16:
            return QAudioFormat::Int16;
        case 24:
        case 32:
            return QAudioFormat::Int32;
        }
    } else if (tag == FormatFloat && (bits == 32 || bits == 64)) {
        return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

QByteArray convert(QByteArrayView data, quint16 tag, int bits)
{
    if (bits == 24) {
        // Left-justified in 32 bits, so the loudness stays the same.
        const qsizetype count = data.size() / 3;
        QByteArray out(count * 4, Qt::Uninitialized);
        const auto *in = reinterpret_cast<const uchar *>(data.data());
        for (qsizetype i = 0; i < count; ++i) {
            const quint32 value = quint32(in[3 * i]) << 8 | quint32(in[3 * i + 1]) << 16 |
                                  quint32(in[3 * i + 2]) << 24;
            qToLittleEndian(value, out.data() + 4 * i);
        }
        return out;
    }
    if (tag == FormatFloat && bits == 64) {
        const qsizetype count = data.size() / 8;
        QByteArray out(count * 4, Qt::Uninitialized);
        for (qsizetype i = 0; i < count; ++i) {
            const float value = float(qFromLittleEndian<double>(data.data() + 8 * i));
            qToLittleEndian(value, out.data() + 4 * i);
        }
        return out;
    }
    return data.toByteArray();
}

} // namespace

std::optional<WavAudio> DecodeWav(QByteArrayView file)
{
    if (file.size() < 12 || file.first(4) != "RIFF" || file.sliced(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<FmtChunk> fmt;
    QByteArrayView data;
    bool haveData = false;
    // The RIFF size is often wrong in files written by streaming tools; the chunks are
    // walked to the end of what is there instead.
    qsizetype pos = 12;
    while (pos + 8 <= file.size() && !(fmt && haveData)) {
        const QByteArrayView id = file.sliced(pos, 4);
        const qsizetype declared = u32(file.data() + pos + 4);
        const qsizetype start = pos + 8;
        // A data chunk cut short (or written with a placeholder size) plays what is there.
        const qsizetype size = std::min(declared, file.size() - start);
        if (id == "fmt " && !fmt) {
            fmt = parseFmt(file.sliced(start, size));
            if (!fmt)
                return std::nullopt;
        } else if (id == "data" && !haveData) {
            data = file.sliced(start, size);
            haveData = true;
        }
        pos = start + size + (size & 1); // chunks are padded to an even length
    }
    if (!fmt || !haveData)
        return std::nullopt;

    const QAudioFormat::SampleFormat sampleFormat = outputFormat(fmt->tag, fmt->bits);
    if (sampleFormat == QAudioFormat::Unknown || fmt->channels < 1 || fmt->channels > MaxChannels ||
        fmt->sampleRate < 1 || fmt->sampleRate > MaxSampleRate ||
        fmt->blockAlign != fmt->channels * fmt->bits / 8)
        return std::nullopt;

    const qsizetype frames = data.size() / fmt->blockAlign;
    if (frames == 0)
        return std::nullopt;

    WavAudio audio;
    audio.format.setSampleRate(int(fmt->sampleRate));
    audio.format.setChannelCount(fmt->channels);
    audio.format.setSampleFormat(sampleFormat);
    audio.samples = convert(data.first(frames * fmt->blockAlign), fmt->tag, fmt->bits);
    return audio;
}

std::optional<WavAudio> ReadWavFile(const QString &path)
{
    // Only ordinary files: a pipe or a device named like the music file would block the
    // read or never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxWavFileBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.read(MaxWavFileBytes + 1);
    if (bytes.size() > MaxWavFileBytes)
        return std::nullopt;
    return DecodeWav(bytes);
}
