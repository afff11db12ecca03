#include "soundplugin/wavfile.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QtEndian>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr quint16 FormatPcm = 0x0001;
constexpr quint16 FormatFloat = 0x0003;
constexpr quint16 FormatExtensible = 0xFFFE;

// The sub-format GUID of WAVE_FORMAT_EXTENSIBLE is the old format tag followed by these
// twelve bytes (KSDATAFORMAT_SUBTYPE_PCM and _IEEE_FLOAT share them).
constexpr char ExtensibleGuidTail[12] = {'\x00', '\x00', '\x00', '\x00', '\x10', '\x00',
                                         '\x80', '\x00', '\x00', '\xAA', '\x00', '\x38'};
constexpr char ExtensibleGuidEnd[2] = {'\x9B', '\x71'};

// What is read of a format chunk: the extensible format's fields end here.
constexpr qint64 FmtBytesRead = 40;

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

// The bytes at `pos`, as many of `size` as the device has there.
QByteArray readAt(QIODevice &file, qint64 pos, qint64 size)
{
    if (!file.seek(pos))
        return {};
    return file.read(size);
}

} // namespace

std::optional<WavLayout> ReadWavLayout(QIODevice &file)
{
    const qint64 fileSize = file.size();
    const QByteArray header = readAt(file, 0, 12);
    if (header.size() < 12 || !header.startsWith("RIFF") || header.sliced(8, 4) != "WAVE")
        return std::nullopt;

    std::optional<FmtChunk> fmt;
    qint64 dataStart = 0;
    qint64 dataSize = 0;
    bool haveData = false;
    // The RIFF size is often wrong in files written by streaming tools; the chunks are
    // walked to the end of what is there instead.
    qint64 pos = 12;
    while (pos + 8 <= fileSize && !(fmt && haveData)) {
        const QByteArray chunkHeader = readAt(file, pos, 8);
        if (chunkHeader.size() < 8)
            break;
        const QByteArrayView id = QByteArrayView(chunkHeader).first(4);
        const qint64 declared = u32(chunkHeader.constData() + 4);
        const qint64 start = pos + 8;
        // A data chunk cut short (or written with a placeholder size) plays what is there.
        const qint64 size = std::min(declared, fileSize - start);
        if (id == "fmt " && !fmt) {
            fmt = parseFmt(readAt(file, start, std::min(size, FmtBytesRead)));
            if (!fmt)
                return std::nullopt;
        } else if (id == "data" && !haveData) {
            dataStart = start;
            dataSize = size;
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

    const qint64 frames = dataSize / fmt->blockAlign;
    if (frames == 0)
        return std::nullopt;

    WavLayout layout;
    layout.format.setSampleRate(int(fmt->sampleRate));
    layout.format.setChannelCount(fmt->channels);
    layout.format.setSampleFormat(sampleFormat);
    layout.dataStart = dataStart;
    layout.frames = frames;
    layout.fileFrameBytes = fmt->blockAlign;
    layout.fileSampleBits = fmt->bits;
    layout.fileIsFloat = fmt->tag == FormatFloat;
    return layout;
}

void ConvertWavFrames(const WavLayout &layout, const char *in, qint64 frames, char *out)
{
    const qint64 samples = frames * layout.format.channelCount();
    if (layout.fileSampleBits == 24) {
        // Left-justified in 32 bits, so the loudness stays the same.
        const auto *bytes = reinterpret_cast<const uchar *>(in);
        for (qint64 i = 0; i < samples; ++i) {
            const quint32 value = quint32(bytes[3 * i]) << 8 | quint32(bytes[3 * i + 1]) << 16 |
                                  quint32(bytes[3 * i + 2]) << 24;
            qToLittleEndian(value, out + 4 * i);
        }
    } else if (layout.fileIsFloat && layout.fileSampleBits == 64) {
        for (qint64 i = 0; i < samples; ++i) {
            const float value = float(qFromLittleEndian<double>(in + 8 * i));
            qToLittleEndian(value, out + 4 * i);
        }
    } else {
        std::memcpy(out, in, size_t(frames * layout.fileFrameBytes));
    }
}

std::unique_ptr<QFile> OpenWavFile(const QString &path)
{
    // Only ordinary files: a pipe or a device named like the music file would hold up the
    // open or the reads, or never end. The name is looked at before the open (opening some
    // devices does something by itself), and what was opened is looked at again, in case the
    // name was pointed elsewhere in between; the open does not wait for a pipe's writer.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > MaxWavFileBytes)
        return nullptr;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > MaxWavFileBytes ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    // Unbuffered: the sound is read in the sizes the player asks for, straight into place.
    if (!file->open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return nullptr;
    }
    return file;
}
