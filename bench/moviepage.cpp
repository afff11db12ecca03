// The yardstick for the chapter window's header movie: the same movie played by the same Flash
// player (Ruffle, with its default settings) in a plain web view of its own size, and nothing
// else. The web view draws as the launcher's does, with Qt Quick's software renderer; without
// it a web view composes its window through OpenGL, which on a display without a graphics
// card costs far more than the movie.
//
//   moviepage <player folder> <movie.swf>
//
// Everything the page loads comes from the program (the scheme "yardstick"), as in the launcher.
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QQuickWindow>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>
#include <QWebEngineView>

#include <cstdio>

#include <unistd.h>

namespace {

const char Page[] = R"(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<style>html, body { margin: 0; width: 100%; height: 100%; overflow: hidden; }</style>
<script src="schemefetch.js"></script>
<script>window.RufflePlayer = { config: { publicPath: "yardstick://files/ruffle/", polyfills: false } };</script>
<script src="ruffle/ruffle.js"></script>
</head>
<body>
<script>
const player = window.RufflePlayer.newest().createPlayer();
player.style.width = "100%";
player.style.height = "100%";
document.body.appendChild(player);
player.ruffle().load("movie.swf");
</script>
</body>
</html>
)";

// yardstick://files/ is the page, ruffle/NAME the player's files, movie.swf the movie.
class FileScheme final : public QWebEngineUrlSchemeHandler {
public:
    FileScheme(const QString &playerFolder, const QString &movie)
        : m_playerFolder(playerFolder), m_movie(movie)
    {
    }

    void requestStarted(QWebEngineUrlRequestJob *job) override
    {
        const QString path = job->requestUrl().path();
        if (path == QLatin1String("/")) {
            auto *page = new QBuffer(job);
            page->setData(Page);
            job->reply("text/html", page);
            return;
        }
        QString file;
        QByteArray type = "application/octet-stream";
        if (path == QLatin1String("/schemefetch.js"))
            file = QStringLiteral(":/schemefetch.js");
        else if (path == QLatin1String("/movie.swf"))
            file = m_movie;
        else if (path.startsWith(QLatin1String("/ruffle/")) && !path.contains(QLatin1String("..")))
            file = m_playerFolder + path.mid(int(sizeof("/ruffle/")) - 1);
        if (file.endsWith(QLatin1String(".js")))
            type = "text/javascript";
        else if (file.endsWith(QLatin1String(".wasm")))
            type = "application/wasm";
        auto *data = new QFile(file, job);
        if (file.isEmpty() || !data->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(type, data);
    }

private:
    QString m_playerFolder;
    QString m_movie;
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: moviepage <player folder> <movie.swf>\n");
        return 2;
    }
    QWebEngineUrlScheme scheme("yardstick");
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Chromium refuses to run as root with its sandbox on; the launcher turns it off then, too.
    if ((getuid() == 0 || geteuid() == 0) &&
        !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);

    FileScheme files(QDir(QString::fromLocal8Bit(argv[1])).absolutePath() + QLatin1Char('/'),
                     QString::fromLocal8Bit(argv[2]));
    QWebEngineProfile profile;
    profile.installUrlSchemeHandler("yardstick", &files);
    // The movie may start without a click, as the launcher's do.
    profile.settings()->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);

    QWebEngineView view;
    view.setPage(new QWebEnginePage(&profile, &view));
    view.setWindowTitle(QStringLiteral("Movie page"));
    view.resize(775, 100); // the chapter window's movie control
    view.load(QUrl(QStringLiteral("yardstick://files/")));
    view.show();
    return QApplication::exec();
}
