#pragma once

#include <QAudioFormat>
#include <QString>

#include <memory>
#include <optional>

class QFile;
class QIODevice;

// Where a WAV file keeps its sound, and how the output gets it: interleaved frames in
// `format`. The output keeps the samples' precision: 8-bit stays unsigned 8-bit, 16-bit stays
// 16-bit, 24- and 32-bit integers become 32-bit integers, and 32- and 64-bit floats become
// 32-bit floats.
struct WavLayout {
    QAudioFormat format;    // what the output gets
    qint64 dataStart = 0;   // where the first frame starts in the file
    qint64 frames = 0;      // whole frames of sound in the file, at least one
    int fileFrameBytes = 0; // one frame as the file stores it
    int fileSampleBits = 0; // one sample's container in the file
    bool fileIsFloat = false;

    int outputFrameBytes() const { return format.bytesPerFrame(); }
    bool convertsSamples() const { return outputFrameBytes() != fileFrameBytes; }
};

// Larger files are refused: music that long is not what the book ships.
inline constexpr qint64 MaxWavFileBytes = qint64(256) * 1024 * 1024;

// Reads where the sound of the RIFF WAVE file in `file` (a device that can seek) lies: PCM of
// 8, 16, 24 or 32 bits, IEEE float of 32 or 64 bits, each also as WAVE_FORMAT_EXTENSIBLE.
// Only the chunk headers and the format chunk are read, never the sound itself. Anything
// else, or a file without at least one whole frame of sound, gives nothing.
std::optional<WavLayout> ReadWavLayout(QIODevice &file);

// Turns `frames` frames as the file stores them (`in`) into the output's samples (`out`, with
// room for frames * outputFrameBytes() bytes).
void ConvertWavFrames(const WavLayout &layout, const char *in, qint64 frames, char *out);

// Opens the file at `path`, as it is on disk now, for reading its sound. Gives nothing for a
// file it cannot read, for anything but an ordinary file (symbolic links followed) and for a
// file over MaxWavFileBytes; never waits on a pipe or a device.
std::unique_ptr<QFile> OpenWavFile(const QString &path);
