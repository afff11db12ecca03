#include "outside/sound.h"

#include "outside/seam.h"
#include "startup/appfolder.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QUrl>

namespace {
class MediaPlayerSound final : public Sound {
public:
    void playLoop(const QString &file) override
    {
        ensurePlayer();
        m_player->stop();
        m_player->setSource(QUrl::fromLocalFile(file));
        m_player->setLoops(QMediaPlayer::Infinite);
        m_player->play();
    }
    void stop() override
    {
        if (m_player)
            m_player->stop();
    }

private:
    void ensurePlayer()
    {
        if (m_player)
            return;
        m_player = new QMediaPlayer;
        m_output = new QAudioOutput;
        m_player->setAudioOutput(m_output);
    }
    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_output = nullptr;
};
} // namespace

Sound &Sound::real()
{
    static MediaPlayerSound sound;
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
