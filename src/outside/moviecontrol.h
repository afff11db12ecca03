#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class MovieControl;

// What actually plays a movie inside a MovieControl control. The control forwards every
// setting as it changes; the engine applies them when it is ready.
class MovieEngine {
public:
    virtual ~MovieEngine() = default;
    virtual void setMovie(const QString &file) = 0;
    virtual void setLoop(bool loop) = 0;
    virtual void setPlay(bool play) = 0;
};

// Makes the engine for each movie control. The real one loads the Flash player lazily,
// after the window is on screen; tests put a recorder in its place.
class MovieEngines {
public:
    virtual ~MovieEngines() = default;
    virtual std::unique_ptr<MovieEngine> create(MovieControl *control) = 0;

    static MovieEngines &real();
};

// The movie control of the start and chapter windows. It keeps the control's settings
// (those of the windows' design: no movie, Play on, Loop off, Quality "High", Scale
// "ShowAll", WMode "Window", no menu, movie not embedded); setting Movie with Play on
// starts that movie at once.
class MovieControl : public QWidget {
    Q_OBJECT
public:
    explicit MovieControl(QWidget *parent = nullptr);
    ~MovieControl() override;

    QString movie() const { return m_movie; }
    void setMovie(const QString &file);
    bool loop() const { return m_loop; }
    void setLoop(bool loop);
    bool play() const { return m_play; }
    void setPlay(bool play);

    QString quality() const { return QStringLiteral("High"); }
    QString scale() const { return QStringLiteral("ShowAll"); }
    QString wmode() const { return QStringLiteral("Window"); }
    bool menu() const { return false; }
    bool embedMovie() const { return false; }

private:
    QString m_movie;
    bool m_loop = false;
    bool m_play = true;
    std::unique_ptr<MovieEngine> m_engine;
};

// Every address the movie players' pages asked for so far, served or refused.
QStringList MovieEngineRequests();
