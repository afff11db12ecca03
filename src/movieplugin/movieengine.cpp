#include "enginestartconditions.h"
#include "moviescheme.h"
#include "ruffleplayer.h"

#include "outside/movieengineplugin.h"

#include <QFileInfo>
#include <QObject>
#include <QQuickWindow>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace QtWebEngineCore {
// The web engine's own start-up step (exported by Qt WebEngine Core, declared only in its
// private headers). It makes the OpenGL context that all web views share. The web engine runs
// it by itself when it is linked into a program; loaded later, as a plugin, it must be called
// before the first profile, or the engine crashes on the missing context.
void initialize();
} // namespace QtWebEngineCore

// The movie engine plugin: Flash movies played by Ruffle in Qt WebEngine.
class RuffleMovieEngine final : public QObject, public MovieEnginePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID MovieEnginePlugin_iid)
    Q_INTERFACES(MovieEnginePlugin)

public:
    bool start(const QString &folder) override
    {
        const QString playerFolder = folder + QStringLiteral("ruffle/");
        if (!QFileInfo(playerFolder + QStringLiteral("ruffle.js")).isFile())
            return false;
        EngineStartConditions conditions;
        const QString missing = conditions.prepare();
        if (!missing.isEmpty()) {
            qWarning("Lexivo: the movies are not shown: %s.", qPrintable(missing));
            return false;
        }

        // The web view draws with Qt Quick's software renderer into its own widget, like any
        // other widget. With Qt Quick's default (OpenGL) a web view turns the whole window it
        // joins into an OpenGL window: the native window is made anew (a black flash), and
        // every frame of the movie has the whole window composed again, which without a
        // graphics card costs most of a core. The movie's area alone is not worth that.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        QtWebEngineCore::initialize();
        MovieScheme::registerScheme();
        // Off the record: nothing of the player is written to the user's disk. The engine itself
        // starts with its first profile, and reads its switches then.
        m_profile = new QWebEngineProfile(this);
        m_guard = new MovieRequestGuard(m_profile);
        m_movies = new MovieSchemeHandler(playerFolder, m_profile);
        m_profile->setUrlRequestInterceptor(m_guard);
        m_profile->installUrlSchemeHandler(MovieScheme::Name, m_movies);
        m_profile->setHttpCacheType(QWebEngineProfile::NoCache);
        m_profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
        m_profile->setSpellCheckEnabled(false);

        QWebEngineSettings *settings = m_profile->settings();
        // A movie's sound plays as soon as the movie does, as in the Flash control.
        settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);
        settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        settings->setAttribute(QWebEngineSettings::PdfViewerEnabled, false);
        settings->setAttribute(QWebEngineSettings::ShowScrollBars, false);
        settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
        return true;
    }

    MoviePlayer *createPlayer(QWidget *host) override
    {
        if (!m_profile)
            return nullptr;
        return new RufflePlayer(host, m_profile, m_movies);
    }

    QStringList requests() const override { return m_guard ? m_guard->requests : QStringList(); }

private:
    QWebEngineProfile *m_profile = nullptr;
    MovieRequestGuard *m_guard = nullptr;
    MovieSchemeHandler *m_movies = nullptr;
};

#include "movieengine.moc"
