/*
 * Keeps a movie control's settings and forwards each one to an engine made once at construction;
 * without an engine the settings are only kept.
 */
#include "outside/moviecontrol.h"

#include "outside/seam.h"

MovieControl::MovieControl(QWidget *parent)
    : QWidget(parent), m_engine(Seam<MovieEngines>::get().create(this))
{
    // A white window, so white shows wherever no movie draws.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

MovieControl::~MovieControl() = default;

void MovieControl::setMovie(const QString &file)
{
    // Stored first, so the getter holds the value even without an engine.
    m_movie = file;
    if (m_engine)
        m_engine->setMovie(file);
}

void MovieControl::setLoop(bool loop)
{
    m_loop = loop;
    if (m_engine)
        m_engine->setLoop(loop);
}

void MovieControl::setPlay(bool play)
{
    m_play = play;
    if (m_engine)
        m_engine->setPlay(play);
}
