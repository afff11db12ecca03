/*
 * Serves the movie player over the program's own scheme, from registering the scheme to answering
 * each request. The handler answers only GET requests to host "player": "/" and "/schemefetch.js"
 * come from the plugin's resources, "/ruffle/NAME" from the player folder, and movie paths from
 * in-memory copies that putMovie stores per owner and dropMovie removes. The guard records every
 * URL the engine asks for and blocks any whose scheme is not the movie scheme.
 */
#include "moviescheme.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>

void MovieScheme::registerScheme()
{
    // The engine's start calls this before it creates its first profile.
    QWebEngineUrlScheme scheme(Name);
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    // Secure: the page may run WebAssembly; CORS-enabled: it may read its own files.
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

MovieSchemeHandler::MovieSchemeHandler(const QString &playerFolder, QObject *parent)
    : QWebEngineUrlSchemeHandler(parent), m_playerFolder(playerFolder)
{
}

namespace {

QByteArray mimeTypeOf(const QString &name)
{
    if (name.endsWith(QLatin1String(".js")))
        return "text/javascript";
    if (name.endsWith(QLatin1String(".wasm")))
        return "application/wasm";
    return "application/octet-stream";
}

void replyWith(QWebEngineUrlRequestJob *job, const QByteArray &mimeType, const QByteArray &data)
{
    // Parented to the job, so the buffer lives as long as the job that reads it; it is opened
    // before the reply is handed over.
    auto *buffer = new QBuffer(job);
    buffer->setData(data);
    buffer->open(QIODevice::ReadOnly);
    job->reply(mimeType, buffer);
}

// The player page's own files, stored with the plugin.
void replyWithResource(QWebEngineUrlRequestJob *job, const QByteArray &mimeType,
                       const QString &name)
{
    QFile file(QStringLiteral(":/movieengine/") + name);
    file.open(QIODevice::ReadOnly);
    replyWith(job, mimeType, file.readAll());
}

} // namespace

void MovieSchemeHandler::requestStarted(QWebEngineUrlRequestJob *job)
{
    const QUrl url = job->requestUrl();
    // Other methods or hosts are denied outright, not reported as missing.
    if (job->requestMethod() != "GET" || url.host() != QLatin1String("player")) {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
        return;
    }
    const QString path = url.path();
    if (path == QLatin1String("/")) {
        replyWithResource(job, "text/html", QStringLiteral("player.html"));
        return;
    }
    if (path == QLatin1String("/schemefetch.js")) {
        replyWithResource(job, "text/javascript", QStringLiteral("schemefetch.js"));
        return;
    }
    // Only plain file names of the player's own folder: nothing above it, nothing hidden.
    static const QRegularExpression playerFile(QStringLiteral("^/ruffle/([A-Za-z0-9_][A-Za-z0-9_.-]*)$"));
    const QRegularExpressionMatch file = playerFile.match(path);
    if (file.hasMatch()) {
        // The file is owned by the job and is closed and freed with it.
        auto *data = new QFile(m_playerFolder + file.captured(1), job);
        if (!data->open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        job->reply(mimeTypeOf(file.captured(1)), data);
        return;
    }
    // Movies match by exact path only, such as "/movie/3.swf".
    const auto movie = m_movies.constFind(path);
    if (movie != m_movies.constEnd()) {
        replyWith(job, "application/x-shockwave-flash", movie.value());
        return;
    }
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
}

QString MovieSchemeHandler::putMovie(const void *owner, const QByteArray &swf)
{
    dropMovie(owner);
    const QString path = QStringLiteral("/movie/%1.swf").arg(++m_serial);
    m_movies.insert(path, swf);
    m_ownPaths.insert(owner, path);
    return QStringLiteral("lexivo-movie://player") + path;
}

void MovieSchemeHandler::dropMovie(const void *owner)
{
    // An owner without a movie yields an empty path, which matches no stored movie.
    m_movies.remove(m_ownPaths.take(owner));
}

void MovieRequestGuard::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    const QUrl url = info.requestUrl();
    // Recorded before the check, so blocked requests appear in the list too.
    requests.append(url.toString());
    if (url.scheme() != QLatin1String(MovieScheme::Name))
        info.block(true);
}
