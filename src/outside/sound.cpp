#include "outside/sound.h"

#include "outside/enginefolder.h"
#include "outside/seam.h"
#include "outside/soundengineplugin.h"
#include "startup/appfolder.h"
#include "startup/firstframe.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <memory>

namespace {

// Lives in the music thread: loads the sound engine there at the first request and hands
// every request to its player. Without the engine the music stays silent.
class MusicWorker final : public QObject {
public:
    void play(const QString &file)
    {
        if (MusicLoop *loop = player())
            loop->play(file);
    }

    void stop()
    {
        if (m_player)
            m_player->stop();
    }

private:
    MusicLoop *player()
    {
        if (!m_engineLoaded) {
            m_engineLoaded = true;
            if (auto *engine = LoadEnginePlugin<SoundEnginePlugin>(QStringLiteral("libsoundengine.so")))
                m_player.reset(engine->createPlayer());
        }
        return m_player.get();
    }

    bool m_engineLoaded = false;
    std::unique_ptr<MusicLoop> m_player;
};

// The music plays in a thread of its own: loading the engine, connecting to the sound server
// and reading the file all happen there, so StartMusic returns at once even when the server
// is slow or missing. Requests are handled in the order they were made, and none of them
// before the program's first frame is on screen: the music has no part in it.
class ThreadedSound final : public Sound {
public:
    void playLoop(const QString &file) override
    {
        AfterFirstFrame([this, file] {
            if (ensureThread())
                QMetaObject::invokeMethod(m_worker, [worker = m_worker, file] { worker->play(file); });
        });
    }

    void stop() override
    {
        AfterFirstFrame([this] {
            if (!m_worker)
                return; // nothing was ever played
            QMetaObject::invokeMethod(m_worker, [worker = m_worker] { worker->stop(); });
        });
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
        m_worker = nullptr;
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
        m_worker = new MusicWorker;
        m_worker->moveToThread(m_thread);
        // The player stops its sound and goes in its own thread as the thread ends.
        QObject::connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
        m_thread->start();
        qAddPostRoutine([] { static_cast<ThreadedSound &>(Sound::real()).shutDown(); });
        return true;
    }

    QThread *m_thread = nullptr;
    MusicWorker *m_worker = nullptr; // lives in m_thread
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
