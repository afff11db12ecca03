#include "soundplugin/wavloop.h"

#include <limits>

namespace {
// Frames converted in one step: a small, fixed buffer whatever the file's length.
constexpr qint64 ConversionFrames = 4096;
} // namespace

WavLoopSource::WavLoopSource(std::unique_ptr<QIODevice> file, const WavLayout &layout,
                             QObject *parent)
    : QIODevice(parent), m_file(std::move(file)), m_layout(layout)
{
    // Unbuffered: QIODevice's own buffer would hand out reads that split frames.
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

WavLoopSource::~WavLoopSource() = default;

qint64 WavLoopSource::bytesAvailable() const
{
    return std::numeric_limits<qint64>::max() / 2;
}

qint64 WavLoopSource::readData(char *data, qint64 maxSize)
{
    const int frameBytes = m_layout.outputFrameBytes();
    if (frameBytes <= 0)
        return 0;
    const qint64 wanted = maxSize / frameBytes;
    qint64 given = 0;
    while (given < wanted) {
        if (m_frame >= m_layout.frames)
            m_frame = 0;
        const qint64 got = readFrames(data + given * frameBytes,
                                      std::min(wanted - given, m_layout.frames - m_frame));
        if (got > 0) {
            given += got;
            m_frame += got;
            continue;
        }
        // The file ends before its sound did: it was cut short after it was opened.
        if (m_frame == 0)
            break; // no sound left at all
        m_frame = 0;
    }
    return given * frameBytes;
}

qint64 WavLoopSource::readFrames(char *out, qint64 frames)
{
    const qint64 offset = m_layout.dataStart + m_frame * m_layout.fileFrameBytes;
    if (!m_layout.convertsSamples())
        return readFileFrames(offset, out, frames);
    frames = std::min(frames, ConversionFrames);
    m_scratch.resize(frames * m_layout.fileFrameBytes);
    const qint64 got = readFileFrames(offset, m_scratch.data(), frames);
    if (got > 0)
        ConvertWavFrames(m_layout, m_scratch.constData(), got, out);
    return got;
}

qint64 WavLoopSource::readFileFrames(qint64 offset, char *into, qint64 frames)
{
    if (m_file->pos() != offset && !m_file->seek(offset))
        return 0;
    const qint64 bytes = m_file->read(into, frames * m_layout.fileFrameBytes);
    if (bytes <= 0)
        return 0;
    const qint64 whole = bytes / m_layout.fileFrameBytes;
    // A part frame at a file's cut-off end is left; the next read starts where it belongs.
    if (whole * m_layout.fileFrameBytes != bytes)
        m_file->seek(offset + whole * m_layout.fileFrameBytes);
    return whole;
}
