#pragma once

#include "outside/movieengineplugin.h"

#include <QObject>
#include <QPointer>

class MovieSchemeHandler;
class QWebEngineProfile;
class QWebEngineView;

// A Flash player page in a web view that covers its host widget. The view stays hidden, so the
// host's white shows, until the page has loaded, and again if the page's process dies.
class RufflePlayer final : public QObject, public MoviePlayer {
    Q_OBJECT
public:
    RufflePlayer(QWidget *host, QWebEngineProfile *profile, MovieSchemeHandler *movies);
    ~RufflePlayer() override;

    void showMovie(const QByteArray &swf, bool playing) override;
    void setPlaying(bool playing) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void runWhenReady(const QString &script);

    QWidget *m_host;
    QPointer<QWebEngineView> m_view;
    MovieSchemeHandler *m_movies;
    bool m_pageReady = false;
    QStringList m_waiting; // scripts for the page once it has loaded
};
