#pragma once

#include <QHash>
#include <QStringList>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineUrlSchemeHandler>

// The program's own address scheme: the only source of everything a player page loads.
//   lexivo-movie://player/             the player page (and its schemefetch.js)
//   lexivo-movie://player/ruffle/NAME  the Flash player's files, from the engine folder
//   lexivo-movie://player/movie/ID     a movie handed over by the program
namespace MovieScheme {
inline constexpr char Name[] = "lexivo-movie";
inline constexpr char PageUrl[] = "lexivo-movie://player/";
// Registers the scheme with the web engine; must run before the engine's first profile.
void registerScheme();
} // namespace MovieScheme

// Serves the scheme from the plugin's page, the player's folder and the movies in hand.
class MovieSchemeHandler : public QWebEngineUrlSchemeHandler {
    Q_OBJECT
public:
    MovieSchemeHandler(const QString &playerFolder, QObject *parent);
    void requestStarted(QWebEngineUrlRequestJob *job) override;

    // Makes `swf` available under a new address, which it returns; it replaces the movie
    // that `owner` put up before.
    QString putMovie(const void *owner, const QByteArray &swf);
    void dropMovie(const void *owner);

private:
    QString m_playerFolder;
    QHash<QString, QByteArray> m_movies;    // by address path
    QHash<const void *, QString> m_ownPaths; // each player's current movie
    quint64 m_serial = 0;
};

// Sees every request of the players' pages: keeps a list of them, and refuses any that
// would leave the program's own scheme.
class MovieRequestGuard : public QWebEngineUrlRequestInterceptor {
    Q_OBJECT
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
    QStringList requests;
};
