#include "outside/musicplayer.h"
#include "outside/wavfile.h"
#include "support/testenv.h"
#include "support/wavmaker.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QtEndian>

#include <sys/stat.h>

Q_DECLARE_METATYPE(QAudioFormat::SampleFormat)

namespace {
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
    QByteArray chunk("data");
    char raw[4];
    qToLittleEndian(declared, raw);
    return chunk + QByteArray(raw, 4) + body;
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
    const QByteArray pcm24Widened = int32Samples({0x03020100, 0x7FFFFF00, qint32(0x80000000)});
    const QByteArray floats = floatSamples({0.5f, -1.0f, 0.25f, 0.0f});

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
    QTest::newRow("Odd-sized chunk before fmt skipped with its pad byte")
        << wavRiff(wavChunk("LIST", "abc") + fmt + wavChunk("data", pcm16)) << 44100 << 2
        << QAudioFormat::Int16 << pcm16;
    QTest::newRow("Data size beyond the end of the file plays what is there")
        << wavRiff(fmt + dataChunkClaiming(0xFFFFFFFF, pcm16)) << 44100 << 2 << QAudioFormat::Int16
        << pcm16;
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

    const std::optional<WavAudio> audio = DecodeWav(file);
    QVERIFY2(audio, "the file was refused");
    QCOMPARE(audio->format.sampleRate(), sampleRate);
    QCOMPARE(audio->format.channelCount(), channels);
    QCOMPARE(audio->format.sampleFormat(), sampleFormat);
    QCOMPARE(audio->samples.toHex(' '), samples.toHex(' '));
}

void TestWavFile::refuses_data()
{
    QTest::addColumn<QByteArray>("file");

    const QByteArray pcm16 = int16Samples({1, 2, 3, 4});
    const QByteArray fmt = wavFmtChunk({1, 2, 44100, 16});
    QByteArray wrongBlockAlign = makeWav({1, 2, 44100, 16}, pcm16);
    wrongBlockAlign[12 + 8 + 12] = 3;
    QByteArray foreignGuid = makeWav({1, 2, 44100, 16, true}, pcm16);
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
    QVERIFY(!DecodeWav(file));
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
        QVERIFY(file.resize(MaxWavFileBytes + 1)); // sparse: costs no disk space
    }
    QVERIFY(!ReadWavFile(path));
}

void TestWavFile::readsTheFileAsItIsNow()
{
    TestEnvironment env;
    const QByteArray a = int16Samples({1, 2, 3});
    const QByteArray b = int16Samples({7, 8, 9, 10});
    const QString path = env.scratchFile(QStringLiteral("Music.mus"), makeWav({}, a));
    QCOMPARE(ReadWavFile(path)->samples, a);
    writeFile(path, makeWav({}, b)); // same path, same file, new content
    QCOMPARE(ReadWavFile(path)->samples, b);
}

void TestWavFile::loopContinuesAcrossTheLoopPoint_data()
{
    QTest::addColumn<QList<int>>("reads"); // sizes asked for, one after the other
    QTest::addColumn<QList<int>>("given"); // sizes the source gives

    // The sound is three 2-byte frames "ab" "cd" "ef".
    QTest::newRow("Reads smaller than the sound")
        << QList<int>{4, 4, 4, 4} << QList<int>{4, 4, 4, 4};
    QTest::newRow("Read ending exactly at the loop point")
        << QList<int>{6, 6, 2} << QList<int>{6, 6, 2};
    QTest::newRow("One read spanning several loops") << QList<int>{2, 20} << QList<int>{2, 20};
    QTest::newRow("Part frames are never given")
        << QList<int>{5, 3, 1, 4} << QList<int>{4, 2, 0, 4};
}

void TestWavFile::loopContinuesAcrossTheLoopPoint()
{
    QFETCH(QList<int>, reads);
    QFETCH(QList<int>, given);

    const QByteArray sound("abcdef");
    LoopingAudioSource source(sound, 2);
    QByteArray played;
    for (int i = 0; i < reads.size(); ++i) {
        const QByteArray chunk = source.read(reads[i]);
        QCOMPARE(chunk.size(), given[i]);
        played += chunk;
    }
    QByteArray expected;
    while (expected.size() < played.size())
        expected += sound;
    expected.truncate(played.size());
    QCOMPARE(played, expected);
    QVERIFY(source.bytesAvailable() > 0); // never at an end
}

QTEST_GUILESS_MAIN(TestWavFile)
#include "tst_wavfile.moc"
