#include "soundplugin/musicplayer.h"

#include "outside/soundengineplugin.h"

#include <QObject>

// The sound engine plugin: WAV files looped through Qt Multimedia.
class SoundEngine final : public QObject, public SoundEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID SoundEnginePlugin_iid)
    Q_INTERFACES(SoundEnginePlugin)

public:
    MusicLoop *createPlayer() override { return new MusicPlayer; }
};

#include "soundengine.moc"
