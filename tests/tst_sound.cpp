// Real sound through a real PulseAudio server (the pulse_server fixture starts a private
// one with a null sink): the program's stream is looked at with pactl, and what reaches the
// sink is recorded from its monitor with parec.
#include "outside/enginefolder.h"
#include "outside/sound.h"
#include "soundplugin/musicplayer.h"
#include "support/testenv.h"
#include "support/wavmaker.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QtEndian>

namespace {

QString server()
{
    return qEnvironmentVariable("PULSE_SERVER");
}

// The streams of process `pid` on the server: sink input number -> corked.
QMap<int, bool> streamsOf(qint64 pid)
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("-s"), server(), QStringLiteral("list"),
                                          QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000))
        return {{-1, true}};
    const QString out = QString::fromUtf8(pactl.readAllStandardOutput());
    const QString ourPid = QStringLiteral("application.process.id = \"%1\"").arg(pid);
    QMap<int, bool> streams;
    const QStringList blocks = out.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts);
    for (const QString &block : blocks) {
        if (!block.contains(ourPid))
            continue;
        streams.insert(block.section(QLatin1Char('\n'), 0, 0).trimmed().toInt(),
                       block.contains(QStringLiteral("Corked: yes")));
    }
    return streams;
}

// This process's streams.
QMap<int, bool> ourStreams()
{
    return streamsOf(QCoreApplication::applicationPid());
}

bool onePlayingStream()
{
    const QMap<int, bool> streams = ourStreams();
    return streams.size() == 1 && !streams.first();
}

// The loudest sample of a quarter second recorded from the null sink's monitor (0..32767).
int loudnessAtSink()
{
    QProcess parec;
    parec.start(QStringLiteral("parec"),
                {QStringLiteral("-s"), server(), QStringLiteral("-d"),
                 QStringLiteral("lexivo_null.monitor"), QStringLiteral("--raw"),
                 QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                 QStringLiteral("--rate=8000"), QStringLiteral("--latency-msec=20")});
    QByteArray recorded;
    const int wanted = 8000 * 2 / 4;
    // parec can take a while to start delivering on a busy machine.
    QDeadlineTimer deadline(10000);
    while (recorded.size() < wanted && !deadline.hasExpired()) {
        parec.waitForReadyRead(200);
        recorded += parec.readAllStandardOutput();
    }
    parec.kill();
    parec.waitForFinished();
    if (recorded.size() < wanted)
        return -1;
    recorded.truncate(wanted);
    int peak = 0;
    for (qsizetype i = 0; i + 1 < recorded.size(); i += 2)
        peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(recorded.constData() + i))));
    return peak;
}

constexpr int Loud = 8000;  // the test tones peak near 26000
constexpr int Silent = 100; // a null sink with nothing playing gives zeros

// Each recording takes a moment, so these wait by recording again and again rather than
// through QTRY_VERIFY, which evaluates its expression several times even when it holds.
bool sinkTurnsLoud()
{
    return QTest::qWaitFor([] { return loudnessAtSink() > Loud; }, 20000);
}
bool sinkTurnsSilent()
{
    return QTest::qWaitFor(
        [] {
            const int loudness = loudnessAtSink();
            return loudness >= 0 && loudness < Silent;
        },
        20000);
}

// Short files, so that sound after a few seconds means the file has been looped.
QByteArray toneFile16()
{
    return makeWav({1, 2, 44100, 16}, toneInt16(44100, 2, 0.3, 440));
}
QByteArray toneFileExtensibleFloat()
{
    return makeWav({3, 2, 48000, 32, true}, toneFloat(48000, 2, 0.3, 660));
}
QByteArray silenceFile()
{
    return makeWav({1, 2, 44100, 16}, QByteArray(44100 * 4 / 3, '\0'));
}

qint64 framesOf(QByteArray file)
{
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<WavLayout> layout = ReadWavLayout(buffer);
    return layout ? layout->frames : -1;
}

} // namespace

class TestSound : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void playsInALoopUntilStopped_data();
    void playsInALoopUntilStopped();
    void startReplacesWhatPlays();
    void replacedFilePlaysTheNewSound();
    void unplayableFileGivesSilence_data();
    void unplayableFileGivesSilence();
    void longFilePlaysInSmallMemory();
    void cleanup();
};

void TestSound::initTestCase()
{
    // The sound engine of the built book, as the program loads it from its own folder.
    setEngineFolderForTesting(QStringLiteral(LEXIVO_BOOK_DIR "/engine"));
    QVERIFY2(!server().isEmpty(), "PULSE_SERVER is not set: run this test through ctest, "
                                  "whose pulse_server fixture starts the server");
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("-s"), server(), QStringLiteral("info")});
    QVERIFY2(pactl.waitForFinished(5000) && pactl.exitCode() == 0,
             "the test's PulseAudio server does not answer");
    QVERIFY2(loudnessAtSink() >= 0, "cannot record from the null sink's monitor");
    StopMusic(); // harmless when nothing plays
}

void TestSound::cleanup()
{
    StopMusic();
    QTRY_VERIFY(ourStreams().isEmpty());
}

void TestSound::playsInALoopUntilStopped_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::newRow("16-bit PCM") << toneFile16();
    QTest::newRow("Extensible 32-bit float") << toneFileExtensibleFloat();
}

void TestSound::playsInALoopUntilStopped()
{
    QFETCH(QByteArray, file);
    TestEnvironment env;
    env.addFile(QStringLiteral("Music.mus"), file);

    StartMusic();
    QTRY_VERIFY_WITH_TIMEOUT(onePlayingStream(), 10000);
    QVERIFY(sinkTurnsLoud());
    // Ten times the file's length later it still plays, in the same stream.
    const QMap<int, bool> first = ourStreams();
    QVERIFY(!QTest::qWaitFor([&] { return ourStreams() != first; }, 3000));
    QVERIFY(loudnessAtSink() > Loud);

    StopMusic();
    QTRY_VERIFY(ourStreams().isEmpty());
    QVERIFY(sinkTurnsSilent());
}

void TestSound::startReplacesWhatPlays()
{
    TestEnvironment env;
    env.addFile(QStringLiteral("Music.mus"), toneFile16());
    StartMusic();
    QTRY_VERIFY_WITH_TIMEOUT(onePlayingStream(), 10000);
    const int firstStream = ourStreams().firstKey();

    env.addFile(QStringLiteral("Music.mus"), toneFileExtensibleFloat());
    StartMusic();
    QTRY_VERIFY(onePlayingStream() && ourStreams().firstKey() != firstStream);
    QVERIFY(!QTest::qWaitFor([] { return ourStreams().size() > 1; }, 1000));
}

// The options dialog overwrites "Music.mus" in place and starts it again: what plays then
// has to be the new file, never a remembered copy of the old one.
void TestSound::replacedFilePlaysTheNewSound()
{
    TestEnvironment env;
    const QString path = env.addFile(QStringLiteral("Music.mus"), toneFile16());

    // The player itself: the sound it loops is the file's content at each start.
    {
        MusicPlayer player;
        player.play(path);
        QVERIFY(player.current());
        QCOMPARE(player.current()->frames, framesOf(toneFile16()));
        writeFile(path, silenceFile());
        player.play(path);
        QVERIFY(player.current());
        QCOMPARE(player.current()->frames, framesOf(silenceFile()));
    }
    QTRY_VERIFY(ourStreams().isEmpty());

    // The program's service, heard at the sink: a tone replaced by silence is silent.
    writeFile(path, toneFile16());
    StartMusic();
    QTRY_VERIFY_WITH_TIMEOUT(onePlayingStream(), 10000);
    QVERIFY(sinkTurnsLoud());
    const int toneStream = ourStreams().firstKey();
    writeFile(path, silenceFile());
    StartMusic();
    QTRY_VERIFY(onePlayingStream() && ourStreams().firstKey() != toneStream);
    QVERIFY(sinkTurnsSilent());
}

void TestSound::unplayableFileGivesSilence_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("Text typed in as music") << "text";
    QTest::newRow("Broken WAV") << "broken";
    QTest::newRow("Folder named Music.mus") << "folder";
    QTest::newRow("Missing file") << "missing";
}

void TestSound::unplayableFileGivesSilence()
{
    QFETCH(QString, kind);
    TestEnvironment env;
    const QString path = env.addFile(QStringLiteral("Music.mus"), toneFile16());
    StartMusic();
    QTRY_VERIFY_WITH_TIMEOUT(onePlayingStream(), 10000);

    QFile::remove(path);
    if (kind == QLatin1String("text"))
        writeFile(path, "C:\\Music\\song.mp3\r\n");
    else if (kind == QLatin1String("broken"))
        writeFile(path, toneFile16().first(40));
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    StartMusic();
    // What played stops, and nothing takes its place.
    QTRY_VERIFY(ourStreams().isEmpty());
    QVERIFY(!QTest::qWaitFor([] { return !ourStreams().isEmpty(); }, 1000));
    QVERIFY(loudnessAtSink() < Silent);
}

// The music is read from the file as it plays: a file of over 200 MB (its first seconds a
// tone, the rest silence) plays in a program whose memory stays far below that size.
void TestSound::longFilePlaysInSmallMemory()
{
    TestEnvironment env;
    const qint64 size = 230'000'000;
    QVERIFY(size < MaxWavFileBytes);
    QByteArray wav = makeWav({1, 2, 44100, 16}, toneInt16(44100, 2, 8, 440));
    // The data chunk claims the whole file; what follows the tone is a hole in the file
    // (silence that takes no disk space).
    qToLittleEndian(quint32(size - 8), wav.data() + 4);
    qToLittleEndian(quint32(size - 44), wav.data() + 40);
    QCOMPARE(wav.mid(36, 4), QByteArray("data"));
    const QString path = env.addFile(QStringLiteral("Music.mus"), wav);
    QVERIFY(QFile(path).resize(size));

    QProcess program;
    program.start(QStringLiteral(MUSIC_MEMORY_PROGRAM), {env.book(), QStringLiteral("8")});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(streamsOf(program.processId()).size() == 1, 10000);
    QVERIFY(!streamsOf(program.processId()).first()); // playing, not corked
    QVERIFY(sinkTurnsLoud());
    QVERIFY2(program.waitForFinished(30000), "the music program did not end");
    QCOMPARE(program.exitCode(), 0);

    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    const QRegularExpressionMatch peak =
        QRegularExpression(QStringLiteral("peak_kib=([0-9]+)")).match(output);
    QVERIFY2(peak.hasMatch(), qPrintable(output));
    const qint64 peakBytes = peak.captured(1).toLongLong() * 1024;
    qInfo("peak memory while playing a %lld MB file: %lld MB", size / 1000000, peakBytes / 1000000);
    QVERIFY2(peakBytes < size / 4, qPrintable(QString::number(peakBytes)));
}

QTEST_GUILESS_MAIN(TestSound)
#include "tst_sound.moc"
