#pragma once

#include "soundplugin/wavfile.h"

#include <QByteArray>
#include <QIODevice>

#include <memory>

// An endless source over the sound of a WAV file, read from the file as it plays: reading
// goes on past the last frame from the first one again, so the output never sees a gap or a
// jump at the loop point, and only a small part of the sound is in memory at any time,
// however long the file. Reads always give whole frames, converted for the output.
//
// A file that is cut short while it plays loops over the sound that is left; one with no
// sound left gives nothing (silence).
class WavLoopSource final : public QIODevice {
    Q_OBJECT
public:
    // `file` is open for reading and can seek; `layout` is where its sound lies.
    WavLoopSource(std::unique_ptr<QIODevice> file, const WavLayout &layout,
                  QObject *parent = nullptr);
    ~WavLoopSource() override;

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    // Up to `frames` frames from the current one on, into `out`; fewer where the file ends.
    qint64 readFrames(char *out, qint64 frames);
    // Reads file bytes at `offset`; whole frames only.
    qint64 readFileFrames(qint64 offset, char *into, qint64 frames);

    std::unique_ptr<QIODevice> m_file;
    WavLayout m_layout;
    qint64 m_frame = 0;   // the next frame to give
    QByteArray m_scratch; // file frames waiting to be converted
};
