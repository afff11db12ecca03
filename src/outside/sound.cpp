#include "outside/sound.h"

#include "outside/musicplayer.h"
#include "outside/seam.h"
#include "startup/appfolder.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

namespace {

// The music plays in a thread of its own: connecting to the sound server, reading and
// decoding the file all happen there, so StartMusic returns at once even when the server
// is slow or missing. Requests are handled in the order they were made.
class ThreadedSound final : public Sound {
public:
    void playLoop(const QString &file) override
    {
        if (!ensureThread())
            return;
        QMetaObject::invokeMethod(m_player, [player = m_player, file] { player->play(file); });
    }

    void stop() override
    {
        if (!m_player)
            return; // nothing was ever played
        QMetaObject::invokeMethod(m_player, [player = m_player] { player->stop(); });
    }

    // Ends the music and its thread before the application object goes away.
    void shutDown()
    {
        if (!m_thread)
            return;
        m_thread->quit();
        // Unbounded on purpose: Qt Multimedia's own exit code waits for a connection in
        // progress anyway (at most its 30-second connect limit, for a server that never
        // answers), and a thread left running would race with it.
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        m_player = nullptr;
    }

private:
    bool ensureThread()
    {
        if (m_thread)
            return true;
        if (!QCoreApplication::instance())
            return false;
        m_thread = new QThread;
        m_thread->setObjectName(QStringLiteral("Music"));
        m_player = new MusicPlayer;
        m_player->moveToThread(m_thread);
        // The player stops its sound and goes in its own thread as the thread ends.
        QObject::connect(m_thread, &QThread::finished, m_player, &QObject::deleteLater);
        m_thread->start();
        qAddPostRoutine([] { static_cast<ThreadedSound &>(Sound::real()).shutDown(); });
        return true;
    }

    QThread *m_thread = nullptr;
    MusicPlayer *m_player = nullptr; // lives in m_thread
};

} // namespace

Sound &Sound::real()
{
    static ThreadedSound sound;
    return sound;
}

void StartMusic()
{
    Seam<Sound>::get().playLoop(AppFolder() + QStringLiteral("Music.mus"));
}

void StopMusic()
{
    Seam<Sound>::get().stop();
}
