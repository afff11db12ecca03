#include "outside/moviecontrol.h"

#include "outside/seam.h"

ShockwaveFlash::ShockwaveFlash(QWidget *parent)
    : QWidget(parent), m_engine(Seam<MovieEngines>::get().create(this))
{
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
}

ShockwaveFlash::~ShockwaveFlash() = default;

void ShockwaveFlash::setMovie(const QString &file)
{
    m_movie = file;
    if (m_engine)
        m_engine->setMovie(file);
}

void ShockwaveFlash::setLoop(bool loop)
{
    m_loop = loop;
    if (m_engine)
        m_engine->setLoop(loop);
}

void ShockwaveFlash::setPlay(bool play)
{
    m_play = play;
    if (m_engine)
        m_engine->setPlay(play);
}
