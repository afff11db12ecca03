/*
 * Runs a Flash player page in a web view laid over its host widget. Scripts for the page pass
 * through runWhenReady, which queues them until the page has loaded and then runs them in order.
 * Movie bytes reach the page as addresses from MovieSchemeHandler, held under this player's key
 * until the player drops them or is destroyed.
 */
#include "ruffleplayer.h"

#include "moviescheme.h"

#include "outside/swfplayback.h"

#include <QChildEvent>
#include <QEvent>
#include <QJsonDocument>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

// The player page stays where it is: links and movies cannot lead it anywhere else.
class PlayerPage final : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    // Only the main frame may navigate, and only to the player page itself; every other address
    // and every subframe navigation is refused.
    bool acceptNavigationRequest(const QUrl &url, NavigationType, bool isMainFrame) override
    {
        return isMainFrame && url == QUrl(QString::fromLatin1(MovieScheme::PageUrl));
    }
    // Returning no page refuses every request for a new window.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int,
                                  const QString &) override
    {
        // The player's own reports are of no use to the user.
    }
};

// Makes a quoted, escaped JavaScript string literal by wrapping the text in a one-element JSON
// array and cutting off the brackets: a"b gives ["a\"b"], returned as "a\"b".
QString jsText(const QString &text)
{
    return QString::fromUtf8(QJsonDocument::fromVariant(QVariantList{text}).toJson(QJsonDocument::Compact))
        .mid(1)
        .chopped(1);
}

QString jsBool(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

RufflePlayer::RufflePlayer(QWidget *host, QWebEngineProfile *profile, MovieSchemeHandler *movies)
    : m_host(host), m_view(new QWebEngineView(host)), m_movies(movies)
{
    m_view->hide();
    m_view->setContextMenuPolicy(Qt::NoContextMenu);
    // The movie takes no keyboard focus: Tab and Return stay with the window's buttons. The
    // widget that draws the page comes later, with a focus policy of its own (see eventFilter).
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->installEventFilter(this);
    m_view->setGeometry(host->rect());
    auto *page = new PlayerPage(profile, m_view);
    page->setBackgroundColor(Qt::white);
    m_view->setPage(page);
    host->installEventFilter(this);

    // A failed load leaves the view hidden and the scripts queued; a successful one shows the view
    // and runs the queue in order.
    connect(page, &QWebEnginePage::loadFinished, this, [this](bool ok) {
        if (!ok)
            return;
        m_pageReady = true;
        m_view->show();
        for (const QString &script : std::as_const(m_waiting))
            m_view->page()->runJavaScript(script);
        m_waiting.clear();
    });
    // From here scripts queue again until a later load finishes, and the host's white shows
    // meanwhile.
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] {
        m_pageReady = false;
        m_view->hide();
    });
    // Loading starts only after both connections exist, so the first loadFinished cannot be
    // missed.
    page->load(QUrl(QString::fromLatin1(MovieScheme::PageUrl)));
}

RufflePlayer::~RufflePlayer()
{
    // Releases the movie kept under this player's key in the handler before the view goes.
    m_movies->dropMovie(this);
    delete m_view;
}

void RufflePlayer::showMovie(const QByteArray &swf, bool playing)
{
    // An empty movie gets an empty address and drops the held one, so the page receives "" and
    // clears; a new movie replaces the one this player put up before.
    const QString url = swf.isEmpty() ? QString() : m_movies->putMovie(this, swf);
    if (swf.isEmpty())
        m_movies->dropMovie(this);
    const MoviePlayNeeds needs = PlayNeedsOf(swf);
    // Only the latest movie matters to a page that is still loading.
    m_waiting.clear();
    // For sound on, a rate of 12 and no rest this gives {sound: true, steadyFrameRate: 12,
    // comesToRest: false}.
    const QString needsObject =
        QStringLiteral("{sound: %1, steadyFrameRate: %2, comesToRest: %3}")
            .arg(jsBool(needs.sound), QString::number(needs.steadyFrameRate),
                 jsBool(needs.comesToRest));
    runWhenReady(QStringLiteral("lexivoShowMovie(%1, %2, %3)")
                     .arg(jsText(url), jsBool(playing), needsObject));
}

void RufflePlayer::setPlaying(bool playing)
{
    runWhenReady(QStringLiteral("lexivoSetPlaying(%1)").arg(jsBool(playing)));
}

bool RufflePlayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize && m_view)
        m_view->setGeometry(m_host->rect());
    // The widget that draws the page is added later, so each child widget loses its focus once it
    // is polished.
    if (watched == m_view && event->type() == QEvent::ChildPolished) {
        QObject *child = static_cast<QChildEvent *>(event)->child();
        if (child->isWidgetType())
            static_cast<QWidget *>(child)->setFocusPolicy(Qt::NoFocus);
    }
    return false;
}

void RufflePlayer::runWhenReady(const QString &script)
{
    if (m_pageReady)
        m_view->page()->runJavaScript(script);
    else
        m_waiting.append(script);
}
