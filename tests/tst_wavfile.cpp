/*
 * Tests WAV reading in three stages. OpenWavFile refuses missing files, folders, pipes and files
 * over a size limit. ReadWavLayout reads the headers from a device into a WavLayout holding the
 * output format and frame count. WavLoopSource, given the device and that layout, plays the sound
 * endlessly, widening 24-bit samples to 32 bits and narrowing 64-bit floats to 32. Test files come
 * from the wavmaker helpers and are read from memory or scratch files, and the expected output is
 * compared as raw bytes.
 */
#include "soundplugin/wavfile.h"
#include "soundplugin/wavloop.h"
#include "support/testenv.h"
#include "support/wavmaker.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

Q_DECLARE_METATYPE(QAudioFormat::SampleFormat)

namespace {
// Builds raw bytes from small integers, one byte per value.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out += char(v);
    return out;
}

QByteArray doubleSamples(std::initializer_list<double> values)
{
    QByteArray out;
    for (double v : values) {
        char raw[8];
        qToLittleEndian(v, raw);
        out.append(raw, 8);
    }
    return out;
}

// A data chunk whose header claims `declared` bytes, whatever follows.
QByteArray dataChunkClaiming(quint32 declared, const QByteArray &body)
{
    // Lets a test give a chunk size that disagrees with the bytes that follow, such as one
    // reaching far past the end of the file.
    QByteArray chunk("data");
    char raw[4];
    qToLittleEndian(declared, raw);
    return chunk + QByteArray(raw, 4) + body;
}

std::unique_ptr<QIODevice> inMemory(const QByteArray &file)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(file);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

// A loop over the sound of a WAV file held in memory; nothing when the file is refused.
std::unique_ptr<WavLoopSource> loopOver(const QByteArray &file)
{
    // The device is moved into the source after the layout is read from it, so the source owns it
    // from then on.
    std::unique_ptr<QIODevice> device = inMemory(file);
    const std::optional<WavLayout> layout = ReadWavLayout(*device);
    if (!layout)
        return nullptr;
    return std::make_unique<WavLoopSource>(std::move(device), *layout);
}

// The sound of a WAV file as the output gets it: once through, read in one go.
QByteArray soundOf(const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<WavLayout> layout = ReadWavLayout(buffer);
    if (!layout)
        return {};
    // A separate buffer supplies the layout, so one pass is frames times the output frame size,
    // read in one go from a fresh loop. For example, three 24-bit mono frames give 3 * 4 = 12
    // bytes.
    return loopOver(file)->read(layout->frames * layout->outputFrameBytes());
}

// `sound` over and over, cut to `size` bytes.
QByteArray repeated(const QByteArray &sound, qsizetype size)
{
    QByteArray out;
    // Needs a non-empty sound, since with an empty one this loop would never end.
    while (out.size() < size)
        out += sound;
    out.truncate(size);
    return out;
}

// 24-bit samples counting up from `first`, and the same as the output gets them.
QByteArray pcm24Counting(int count, quint32 first)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        const quint32 value = first + quint32(i);
        out += char(value & 0xFF);
        out += char(value >> 8 & 0xFF);
        out += char(value >> 16 & 0xFF);
    }
    return out;
}
QByteArray pcm24CountingWidened(int count, quint32 first)
{
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        char raw[4];
        // The 24-bit value goes into the top three bytes, as the output keeps it: 0x000110 becomes
        // 0x00011000, written as bytes 00 10 01 00.
        qToLittleEndian(((first + quint32(i)) & 0xFFFFFF) << 8, raw);
        out.append(raw, 4);
    }
    return out;
}
} // namespace

class TestWavFile : public QObject {
    Q_OBJECT
private slots:
    void decodes_data();
    void decodes();
    void refuses_data();
    void refuses();
    void refusesWhatIsNoOrdinaryFile_data();
    void refusesWhatIsNoOrdinaryFile();
    void readsTheFileAsItIsNow();
    void loopContinuesAcrossTheLoopPoint_data();
    void loopContinuesAcrossTheLoopPoint();
    void fileCutShortWhilePlaying();
};

void TestWavFile::decodes_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("sampleRate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QAudioFormat::SampleFormat>("sampleFormat");
    QTest::addColumn<QByteArray>("samples");

    const QByteArray pcm16 = int16Samples({1, -2, 32767, -32768});
    const QByteArray pcm24 = bytes({0x01, 0x02, 0x03, 0xFF, 0xFF, 0x7F, 0x00, 0x00, 0x80});
    // Each 3-byte little-endian sample lands in the top of 32 bits. 01 02 03 is 0x030201 and
    // widens to 0x03020100, while 00 00 80 becomes 0x80000000, still the most negative value.
    const QByteArray pcm24Widened = int32Samples({0x03020100, 0x7FFFFF00, qint32(0x80000000)});
    const QByteArray floats = floatSamples({0.5f, -1.0f, 0.25f, 0.0f});

    // As the rows show, makeWav's fields are format code, channels, rate, bits and an extensible
    // flag, with format 1 for PCM and 3 for float.
    QTest::newRow("16-bit PCM") << makeWav({1, 2, 44100, 16}, pcm16) << 44100 << 2
                                << QAudioFormat::Int16 << pcm16;
    QTest::newRow("8-bit PCM stays unsigned")
        << makeWav({1, 1, 11025, 8}, bytes({0x00, 0x80, 0xFF})) << 11025 << 1 << QAudioFormat::UInt8
        << bytes({0x00, 0x80, 0xFF});
    QTest::newRow("24-bit PCM keeps its loudness in 32 bits")
        << makeWav({1, 1, 48000, 24}, pcm24) << 48000 << 1 << QAudioFormat::Int32 << pcm24Widened;
    QTest::newRow("32-bit PCM") << makeWav({1, 2, 96000, 32},
                                           int32Samples({1, -1, INT_MAX, INT_MIN}))
                                << 96000 << 2 << QAudioFormat::Int32
                                << int32Samples({1, -1, INT_MAX, INT_MIN});
    QTest::newRow("32-bit float") << makeWav({3, 2, 48000, 32}, floats) << 48000 << 2
                                  << QAudioFormat::Float << floats;
    // These values are exact in 32-bit floats too, so the narrowed bytes can be compared with
    // floats.
    QTest::newRow("64-bit float narrowed to 32 bits")
        << makeWav({3, 1, 22050, 64}, doubleSamples({0.5, -1.0, 0.25, 0.0})) << 22050 << 1
        << QAudioFormat::Float << floats;
    QTest::newRow("Extensible 16-bit PCM")
        << makeWav({1, 2, 44100, 16, true}, pcm16) << 44100 << 2 << QAudioFormat::Int16 << pcm16;
    QTest::newRow("Extensible 24-bit PCM") << makeWav({1, 1, 48000, 24, true}, pcm24) << 48000 << 1
                                           << QAudioFormat::Int32 << pcm24Widened;
    QTest::newRow("Extensible float")
        << makeWav({3, 2, 48000, 32, true}, floats) << 48000 << 2 << QAudioFormat::Float << floats;

    const QByteArray fmt = wavFmtChunk({1, 2, 44100, 16});
    QTest::newRow("fmt chunk after the data chunk")
        << wavRiff(wavChunk("data", pcm16) + fmt) << 44100 << 2 << QAudioFormat::Int16 << pcm16;
    // The 3-byte LIST chunk is followed by a pad byte, which must be skipped to find fmt.
    QTest::newRow("Odd-sized chunk before fmt skipped with its pad byte")
        << wavRiff(wavChunk("LIST", "abc") + fmt + wavChunk("data", pcm16)) << 44100 << 2
        << QAudioFormat::Int16 << pcm16;
    QTest::newRow("Data size beyond the end of the file plays what is there")
        << wavRiff(fmt + dataChunkClaiming(0xFFFFFFFF, pcm16)) << 44100 << 2 << QAudioFormat::Int16
        << pcm16;
    // The two stray bytes are less than one 4-byte frame of stereo 16-bit sound.
    QTest::newRow("Part frame at the end dropped")
        << makeWav({1, 2, 44100, 16}, pcm16 + bytes({0x11, 0x22})) << 44100 << 2
        << QAudioFormat::Int16 << pcm16;
    QByteArray wrongRiffSize = makeWav({1, 2, 44100, 16}, pcm16);
    wrongRiffSize.replace(4, 4, QByteArray(4, '\0'));
    QTest::newRow("RIFF size of zero ignored")
        << wrongRiffSize << 44100 << 2 << QAudioFormat::Int16 << pcm16;
}

void TestWavFile::decodes()
{
    QFETCH(QByteArray, file);
    QFETCH(int, sampleRate);
    QFETCH(int, channels);
    QFETCH(QAudioFormat::SampleFormat, sampleFormat);
    QFETCH(QByteArray, samples);

    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const std::optional<WavLayout> layout = ReadWavLayout(buffer);
    QVERIFY2(layout, "the file was refused");
    QCOMPARE(layout->format.sampleRate(), sampleRate);
    QCOMPARE(layout->format.channelCount(), channels);
    QCOMPARE(layout->format.sampleFormat(), sampleFormat);
    // The layout's size for one pass must equal the expected output, for example 3 frames * 4
    // bytes = 12 for the 24-bit row.
    QCOMPARE(layout->frames * layout->outputFrameBytes(), samples.size());
    // Comparing hex text shows the differing bytes when the test fails.
    QCOMPARE(soundOf(file).toHex(' '), samples.toHex(' '));
}

void TestWavFile::refuses_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray pcm16 = int16Samples({1, 2, 3, 4});
    const QByteArray fmt = wavFmtChunk({1, 2, 44100, 16});
    QByteArray wrongBlockAlign = makeWav({1, 2, 44100, 16}, pcm16);
    // Offset 12 + 8 + 12 is the block-align field, past the 12-byte RIFF header, the fmt chunk
    // header, format, channels, rate and byte rate. A value of 3 does not fit 2 channels of 2
    // bytes.
    wrongBlockAlign[12 + 8 + 12] = 3;
    QByteArray foreignGuid = makeWav({1, 2, 44100, 16, true}, pcm16);
    // Changes byte 5 of the sub-format GUID, which starts 24 bytes into the extensible fmt body.
    foreignGuid[12 + 8 + 24 + 5] = 'x';

    QTest::newRow("Empty file") << QByteArray();
    QTest::newRow("Text typed in as music") << QByteArray("These are not the sounds you want.\n");
    QTest::newRow("RIFF of another kind") << QByteArray("RIFF\x20\0\0\0AVI LIST", 16);
    QTest::newRow("Header cut short") << QByteArray("RIFF\x20\0\0\0WA", 10);
    QTest::newRow("No fmt chunk") << wavRiff(wavChunk("data", pcm16));
    QTest::newRow("No data chunk") << wavRiff(fmt);
    QTest::newRow("Empty data chunk") << wavRiff(fmt + wavChunk("data", {}));
    QTest::newRow("Less than one frame") << wavRiff(fmt + wavChunk("data", bytes({1, 2})));
    QTest::newRow("fmt chunk cut short")
        << wavRiff(wavChunk("fmt ", bytes({1, 0, 2, 0})) + wavChunk("data", pcm16));
    // 30 body bytes stop inside the sub-format GUID, which ends at byte 40 of an extensible fmt
    // body.
    QTest::newRow("Extensible fmt chunk cut short")
        << wavRiff(wavFmtChunk({1, 2, 44100, 16, true}).first(8 + 30) + wavChunk("data", pcm16));
    QTest::newRow("Compressed (IMA ADPCM)") << makeWav({0x11, 1, 8000, 4}, pcm16);
    QTest::newRow("Extensible with a compressed sub-format")
        << makeWav({0x11, 1, 8000, 4, true}, pcm16);
    QTest::newRow("Extensible with a foreign sub-format GUID") << foreignGuid;
    QTest::newRow("12-bit PCM") << makeWav({1, 1, 8000, 12}, pcm16);
    QTest::newRow("16-bit float") << makeWav({3, 1, 8000, 16}, pcm16);
    QTest::newRow("No channels") << makeWav({1, 0, 8000, 16}, pcm16);
    QTest::newRow("Rate of zero") << makeWav({1, 1, 0, 16}, pcm16);
    QTest::newRow("Block size that does not fit the samples") << wrongBlockAlign;
}

void TestWavFile::refuses()
{
    QFETCH(QByteArray, file);
    QBuffer buffer(&file);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QVERIFY(!ReadWavLayout(buffer));
}

void TestWavFile::refusesWhatIsNoOrdinaryFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Missing file") << "missing";
    QTest::newRow("Folder") << "folder";
    QTest::newRow("Named pipe (reading would block)") << "fifo";
    QTest::newRow("Valid file over the size limit") << "huge";
}

void TestWavFile::refusesWhatIsNoOrdinaryFile()
{
    QFETCH(QString, kind);
    TestEnvironment env;
    QVERIFY(QDir().mkpath(env.scratch()));
    const QString path = env.scratch() + QStringLiteral("Music.mus");
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("huge")) {
        writeFile(path, wavRiff(wavFmtChunk({1, 1, 8000, 16}) +
                                dataChunkClaiming(0xFFFFFFF0, int16Samples({1, 2}))));
        QFile file(path);
        // The header is valid, so the size is the only reason left for refusing the file.
        QVERIFY(file.resize(MaxWavFileBytes + 1)); // sparse: costs no disk space
    }
    QVERIFY(!OpenWavFile(path));
}

void TestWavFile::readsTheFileAsItIsNow()
{
    TestEnvironment env;
    const QByteArray a = int16Samples({1, 2, 3});
    const QByteArray b = int16Samples({7, 8, 9, 10});
    const QString path = env.scratchFile(QStringLiteral("Music.mus"), makeWav({}, a));
    const auto soundAt = [&path] {
        std::unique_ptr<QFile> file = OpenWavFile(path);
        if (!file)
            return QByteArray("(refused)");
        return soundOf(file->readAll());
    };
    QCOMPARE(soundAt(), a);
    // The second open must see the new content, so nothing from the first read may be reused.
    writeFile(path, makeWav({}, b)); // same path, same file, new content
    QCOMPARE(soundAt(), b);
}

void TestWavFile::loopContinuesAcrossTheLoopPoint_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<int>>("reads"); // sizes asked for, one after the other
    QTest::addColumn<QList<int>>("given"); // sizes the source gives

    // Three 2-byte frames "ab" "cd" "ef".
    const QByteArray short16 = makeWav({1, 1, 8000, 16}, "abcdef");
    QTest::newRow("Reads smaller than the sound")
        << short16 << QList<int>{4, 4, 4, 4} << QList<int>{4, 4, 4, 4};
    QTest::newRow("Read ending exactly at the loop point")
        << short16 << QList<int>{6, 6, 2} << QList<int>{6, 6, 2};
    QTest::newRow("One read spanning several loops")
        << short16 << QList<int>{2, 20} << QList<int>{2, 20};
    // Reads are cut down to whole 2-byte frames: 5 gives 4, 3 gives 2 and 1 gives nothing.
    QTest::newRow("Part frames are never given")
        << short16 << QList<int>{5, 3, 1, 4} << QList<int>{4, 2, 0, 4};

    // Converted samples: 3 bytes in the file, 4 for the output; more frames than one step of
    // the conversion takes.
    const QByteArray long24 = makeWav({1, 2, 48000, 24}, pcm24Counting(2 * 5001, 0x10));
    // One pass is 5001 frames of 8 output bytes, or 40008 bytes. After the first 16 bytes, the
    // next 40000 cross the loop point, and the last read of 7 is under one frame, so it gives 0.
    QTest::newRow("Converted sound, reads across the loop point")
        << long24 << QList<int>{16, 40000, 40000, 7} << QList<int>{16, 40000, 40000, 0};
    // 200000 bytes is 25000 frames, just under five passes of 5001.
    QTest::newRow("Converted sound, one read of several loops")
        << long24 << QList<int>{200000} << QList<int>{200000};
    const QByteArray wide64 = makeWav({3, 1, 22050, 64}, doubleSamples({0.5, -1.0, 0.25}));
    // One pass is 3 frames of 4 output bytes, so these reads cross the loop point at 12 and 24
    // bytes and end exactly at the third.
    QTest::newRow("64-bit floats narrowed across the loop point")
        << wide64 << QList<int>{8, 8, 20} << QList<int>{8, 8, 20};
}

void TestWavFile::loopContinuesAcrossTheLoopPoint()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<int>, reads);
    QFETCH(QList<int>, given);

    const QByteArray sound = soundOf(file);
    // repeated below would never end on an empty sound.
    QVERIFY(!sound.isEmpty());
    std::unique_ptr<WavLoopSource> source = loopOver(file);
    QByteArray played;
    for (int i = 0; i < reads.size(); ++i) {
        const QByteArray chunk = source->read(reads[i]);
        QCOMPARE(chunk.size(), given[i]);
        played += chunk;
    }
    // The output must be the sound repeated from its start, with no gap or repeat at the loop
    // point.
    QCOMPARE(played, repeated(sound, played.size()));
    QVERIFY(source->bytesAvailable() > 0); // never at an end
}

// The file is read as it plays: cut short, it loops over what is left; with no sound left,
// it gives nothing, and it never stops the reader or gives part frames.
void TestWavFile::fileCutShortWhilePlaying()
{
    TestEnvironment env;
    const QByteArray samples = pcm24Counting(2 * 1000, 0x100);
    const QByteArray widened = pcm24CountingWidened(2 * 1000, 0x100);
    const QByteArray wav = makeWav({1, 2, 48000, 24}, samples);
    const QString path = env.scratchFile(QStringLiteral("Music.mus"), wav);
    // The data chunk is last in the file, so its samples start this many bytes in.
    const qint64 dataStart = wav.size() - samples.size();

    std::unique_ptr<QFile> file = OpenWavFile(path);
    QVERIFY(file);
    const std::optional<WavLayout> layout = ReadWavLayout(*file);
    QVERIFY(layout);
    WavLoopSource source(std::move(file), *layout);
    // 4000 bytes is 500 frames of 8 output bytes, while each file frame is 6 bytes.
    QCOMPARE(source.read(4000), widened.first(4000));

    // Cut to 300 frames and a part frame, behind the point reached: round the 300 frames
    // from the first one.
    QFile cut(path);
    // Cuts the file to 300 whole 6-byte frames plus 4 bytes of a 301st, while the source sits at
    // frame 500 and holds its own open file.
    QVERIFY(cut.resize(dataStart + 300 * 6 + 4));
    const QByteArray left = widened.first(300 * 8);
    // 8000 bytes is 1000 frames: three passes of 2400 bytes over the 300 frames left, then 100
    // frames more.
    QCOMPARE(source.read(8000), repeated(left, 8000));

    // Nothing left of the sound.
    QVERIFY(cut.resize(dataStart));
    QCOMPARE(source.read(8000), QByteArray());
    // Even with nothing to give, the source still claims bytes, so the reader never sees an end.
    QVERIFY(source.bytesAvailable() > 0);
}

QTEST_GUILESS_MAIN(TestWavFile)
#include "tst_wavfile.moc"
