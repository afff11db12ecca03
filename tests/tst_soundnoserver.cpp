// No sound server: ctest points PULSE_SERVER at a socket that does not exist. The music is
// silent, and nothing waits for the server or breaks.
#include "outside/enginefolder.h"
#include "outside/sound.h"
#include "soundplugin/musicplayer.h"
#include "support/testenv.h"
#include "support/wavmaker.h"

#include <QElapsedTimer>
#include <QTest>

class TestSoundNoServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startAndStopReturnAtOnce();
    void playerStaysSilent();
};

void TestSoundNoServer::initTestCase()
{
    // The sound engine of the built book, as the program loads it from its own folder.
    setEngineFolderForTesting(QStringLiteral(LEXIVO_BOOK_DIR "/engine"));
    QVERIFY2(qEnvironmentVariable("PULSE_SERVER").contains(QStringLiteral("no-pulse-server")),
             "run this test through ctest, which points PULSE_SERVER at a missing socket");
}

void TestSoundNoServer::startAndStopReturnAtOnce()
{
    TestEnvironment env;
    env.addFile(QStringLiteral("Music.mus"), makeWav({}, toneInt16(8000, 1, 0.5, 440)));
    QElapsedTimer timer;
    timer.start();
    StartMusic();
    StopMusic();
    StartMusic();
    QVERIFY2(timer.elapsed() < 200, qPrintable(QString::number(timer.elapsed()) + " ms"));
}

void TestSoundNoServer::playerStaysSilent()
{
    TestEnvironment env;
    const QString path =
        env.addFile(QStringLiteral("Music.mus"), makeWav({}, toneInt16(8000, 1, 0.5, 440)));
    MusicPlayer player;
    player.play(path);
    QVERIFY(!player.current());
    QCOMPARE(player.state(), QAudio::StoppedState);
    player.stop();
}

QTEST_GUILESS_MAIN(TestSoundNoServer)
#include "tst_soundnoserver.moc"
