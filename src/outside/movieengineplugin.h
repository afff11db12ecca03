#pragma once

#include <QByteArray>
#include <QStringList>
#include <QtPlugin>

class QWidget;

// One Flash player inside a host widget, made by the movie engine plugin. It fills the host
// and follows its size; until a movie shows, and whenever the player cannot start, the host's
// own white shows through.
class MoviePlayer {
public:
    virtual ~MoviePlayer() = default;
    // Shows `swf`, a checked and uncompressed movie, from its first frame, playing or held
    // on that frame; an empty movie clears the player.
    virtual void showMovie(const QByteArray &swf, bool playing) = 0;
    virtual void setPlaying(bool playing) = 0;
};

// The movie engine: a separate library, because the web engine behind the player is too heavy
// to be linked into the program (it would slow every start). The program loads it with
// QPluginLoader once its first window is on screen.
class MovieEnginePlugin {
public:
    virtual ~MovieEnginePlugin() = default;
    // Prepares the engine with the player's files in `folder`; false when it cannot run.
    virtual bool start(const QString &folder) = 0;
    // A player filling `host`; the caller owns it.
    virtual MoviePlayer *createPlayer(QWidget *host) = 0;
    // Every address the players' pages asked for, in order, whether served or refused.
    virtual QStringList requests() const = 0;
};

#define MovieEnginePlugin_iid "org.dovrane.lexivo.MovieEnginePlugin/1"
Q_DECLARE_INTERFACE(MovieEnginePlugin, MovieEnginePlugin_iid)
