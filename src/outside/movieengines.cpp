#include "outside/enginefolder.h"
#include "outside/moviecontrol.h"
#include "outside/movieengineplugin.h"
#include "outside/movieload.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QTimer>

namespace {

// The engine plugin, loaded on first need; nullptr when it is missing or cannot start, and
// then the movie controls stay white.
MovieEnginePlugin *enginePlugin()
{
    static MovieEnginePlugin *plugin = []() -> MovieEnginePlugin * {
        auto *engine = LoadEnginePlugin<MovieEnginePlugin>(QStringLiteral("libmovieengine.so"));
        if (!engine || !engine->start(EngineFolder()))
            return nullptr;
        return engine;
    }();
    return plugin;
}

// Keeps a control's settings until its window is first painted, then loads the engine and
// hands them on. The web engine takes a moment to start, and the window must not wait for it.
class PluginMovieEngine final : public QObject, public MovieEngine {
public:
    explicit PluginMovieEngine(MovieControl *control) : m_control(control)
    {
        control->installEventFilter(this);
    }

    void setMovie(const QString &file) override
    {
        m_movie = file;
        m_hasMovie = true;
        scheduleShow();
    }

    void setLoop(bool loop) override
    {
        if (loop == m_loop)
            return;
        m_loop = loop;
        if (m_hasMovie)
            scheduleShow();
    }

    void setPlay(bool play) override
    {
        m_play = play;
        if (m_player && !m_showPending)
            m_player->setPlaying(play);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_control && event->type() == QEvent::Paint) {
            m_control->removeEventFilter(this);
            // After this paint is on screen, not in the middle of it.
            QTimer::singleShot(0, this, &PluginMovieEngine::startPlayer);
        }
        return false;
    }

private:
    void startPlayer()
    {
        MovieEnginePlugin *engine = enginePlugin();
        if (!engine)
            return;
        m_player.reset(engine->createPlayer(m_control));
        if (m_hasMovie)
            show();
    }

    // Settings made in one go (a window sets Movie, then Loop) reach the player together.
    void scheduleShow()
    {
        if (m_showPending)
            return;
        m_showPending = true;
        QTimer::singleShot(0, this, &PluginMovieEngine::show);
    }

    void show()
    {
        m_showPending = false;
        if (!m_player)
            return;
        // The file is read away from the window; a newer setting drops the load under way.
        auto loading = std::make_unique<QFutureWatcher<QByteArray>>();
        QFutureWatcher<QByteArray> *watcher = loading.get();
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
            const QFuture<QByteArray> movie = watcher->future();
            m_player->showMovie(movie.resultCount() > 0 ? movie.result() : QByteArray(), m_play);
            m_loading.release()->deleteLater();
        });
        watcher->setFuture(LoadPlayableMovie(m_movie, m_loop));
        m_loading = std::move(loading);
    }

    MovieControl *m_control;
    QString m_movie;
    bool m_hasMovie = false;
    bool m_loop = false;
    bool m_play = true;
    bool m_showPending = false;
    std::unique_ptr<MoviePlayer> m_player;
    std::unique_ptr<QFutureWatcher<QByteArray>> m_loading; // the movie being read, if any
};

} // namespace

MovieEngines &MovieEngines::real()
{
    struct PluginEngines final : MovieEngines {
        std::unique_ptr<MovieEngine> create(MovieControl *control) override
        {
            return std::make_unique<PluginMovieEngine>(control);
        }
    };
    static PluginEngines engines;
    return engines;
}

QStringList MovieEngineRequests()
{
    MovieEnginePlugin *engine = enginePlugin();
    return engine ? engine->requests() : QStringList();
}
