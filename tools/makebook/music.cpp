#include "music.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

// The player repeats the whole file, so the sound must continue from its last sample into
// its first as it does anywhere inside. Every note is a sine whose frequency makes a whole
// number of periods in the loop, and every note's loudness is a loop-periodic envelope (the
// tail of a note struck near the end rings on at the start). The sum is then one period
// of a periodic signal: cut there, it joins itself without a step, and since all sines
// start at phase zero, the first sample is exactly zero.

namespace {

constexpr int SampleRate = 44100;
constexpr int Channels = 2;
constexpr double LoopSeconds = 8.0;
constexpr int Frames = int(SampleRate * LoopSeconds);

struct Note {
    double start; // seconds into the loop
    double hertz; // frequency * LoopSeconds must be a whole number
    double decay; // seconds for the level to fall to 1/e
    double level;
    double pan; // -1 left .. +1 right
};

// Just intonation on integer multiples of 1/8 Hz, so each tone fits the loop exactly.
// C major, A minor, F major, G major: two seconds each.
const std::array<std::array<double, 4>, 4> Chords = {{
    {264.0, 330.0, 396.0, 528.0},
    {220.0, 264.0, 330.0, 440.0},
    {176.0, 220.0, 264.0, 352.0},
    {198.0, 247.5, 297.0, 396.0},
}};

// Order in which an arpeggio walks through a chord's four tones, one step per quaver.
constexpr std::array<int, 8> Pattern = {0, 1, 2, 3, 2, 1, 2, 1};

std::vector<Note> score()
{
    std::vector<Note> notes;
    const double chordSeconds = LoopSeconds / double(Chords.size());
    const double step = chordSeconds / double(Pattern.size());
    for (size_t c = 0; c < Chords.size(); ++c) {
        const double chordStart = double(c) * chordSeconds;
        // A soft bass tone an octave below the root carries each chord.
        notes.push_back({chordStart, Chords[c][0] / 2.0, 1.2, 0.45, 0.0});
        for (size_t i = 0; i < Pattern.size(); ++i) {
            const int tone = Pattern[i];
            notes.push_back(
                {chordStart + double(i) * step, Chords[c][tone], 0.45, 0.30, -0.5 + tone / 3.0});
        }
    }
    return notes;
}

// Loudness of a struck note t seconds after its start: a short rise, then a fall.
double strike(double t, double decay)
{
    constexpr double Attack = 0.008;
    if (t < 0.0)
        return 0.0;
    const double fall = std::exp(-t / decay);
    return t < Attack ? fall * 0.5 * (1.0 - std::cos(std::numbers::pi * t / Attack)) : fall;
}

// The note's envelope repeated every loop: the present strike plus the tails of the
// strikes of earlier passes.
double loopEnvelope(double t, const Note &note)
{
    double since = std::fmod(t - note.start + LoopSeconds, LoopSeconds);
    double level = 0.0;
    for (; since < 20.0 * note.decay; since += LoopSeconds)
        level += strike(since, note.decay);
    return level;
}

void appendLe32(QByteArray &out, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 4);
}

void appendLe16(QByteArray &out, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&le), 2);
}

} // namespace

QByteArray musicWav()
{
    std::vector<double> left(Frames), right(Frames);
    for (const Note &note : score()) {
        const double leftGain = std::sqrt(0.5 * (1.0 - note.pan));
        const double rightGain = std::sqrt(0.5 * (1.0 + note.pan));
        for (int i = 0; i < Frames; ++i) {
            const double t = double(i) / SampleRate;
            const double phase = 2.0 * std::numbers::pi * note.hertz * t;
            // A little of the octave above makes the tone rounder than a bare sine.
            const double tone = std::sin(phase) + 0.25 * std::sin(2.0 * phase);
            const double value = note.level * loopEnvelope(t, note) * tone;
            left[i] += leftGain * value;
            right[i] += rightGain * value;
        }
    }

    double peak = 0.0;
    for (int i = 0; i < Frames; ++i)
        peak = std::max({peak, std::abs(left[i]), std::abs(right[i])});
    const double scale = peak > 0.0 ? 0.6 * 32767.0 / peak : 0.0;

    constexpr quint16 BitsPerSample = 16;
    constexpr quint16 BlockAlign = Channels * BitsPerSample / 8;
    constexpr quint32 DataBytes = quint32(Frames) * BlockAlign;

    QByteArray wav;
    wav.reserve(44 + DataBytes);
    wav.append("RIFF");
    appendLe32(wav, 4 + (8 + 16) + (8 + DataBytes));
    wav.append("WAVE");
    wav.append("fmt ");
    appendLe32(wav, 16);
    appendLe16(wav, 1); // PCM
    appendLe16(wav, Channels);
    appendLe32(wav, SampleRate);
    appendLe32(wav, SampleRate * BlockAlign);
    appendLe16(wav, BlockAlign);
    appendLe16(wav, BitsPerSample);
    wav.append("data");
    appendLe32(wav, DataBytes);
    for (int i = 0; i < Frames; ++i) {
        appendLe16(wav, quint16(qint16(std::lround(left[i] * scale))));
        appendLe16(wav, quint16(qint16(std::lround(right[i] * scale))));
    }
    return wav;
}
