// A sound server that takes the connection but never answers (a hung server): StartMusic
// and StopMusic must not wait for it, and when it goes away the music gives up cleanly.
#include "outside/enginefolder.h"
#include "outside/sound.h"
#include "support/testenv.h"
#include "support/wavmaker.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TestSoundHungServer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startAndStopReturnAtOnce();

private:
    QTemporaryDir m_dir;
    int m_socket = -1;
};

void TestSoundHungServer::initTestCase()
{
    // The sound engine of the built book, as the program loads it from its own folder.
    setEngineFolderForTesting(QStringLiteral(LEXIVO_BOOK_DIR "/engine"));
    // Listens, so connecting works, and never accepts or answers.
    const QByteArray path = QFile::encodeName(m_dir.path() + QStringLiteral("/native"));
    m_socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    QVERIFY(m_socket >= 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    QVERIFY(size_t(path.size()) < sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    QCOMPARE(::bind(m_socket, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    QCOMPARE(::listen(m_socket, 8), 0);
    qputenv("PULSE_SERVER", "unix:" + path);
}

void TestSoundHungServer::startAndStopReturnAtOnce()
{
    TestEnvironment env;
    env.addFile(QStringLiteral("Music.mus"), makeWav({}, toneInt16(8000, 1, 0.5, 440)));
    QElapsedTimer timer;
    timer.start();
    StartMusic();
    QVERIFY2(timer.elapsed() < 200, qPrintable(QString::number(timer.elapsed()) + " ms"));

    // The music's thread is now waiting for the server.
    pollfd pending{m_socket, POLLIN, 0};
    QCOMPARE(::poll(&pending, 1, 10000), 1);

    timer.restart();
    StopMusic();
    StartMusic();
    StopMusic();
    QVERIFY2(timer.elapsed() < 200, qPrintable(QString::number(timer.elapsed()) + " ms"));

    // The server goes away: the waiting connection fails, the music stays silent and the
    // test program ends normally.
    ::close(m_socket);
}

QTEST_GUILESS_MAIN(TestSoundHungServer)
#include "tst_soundhungserver.moc"
