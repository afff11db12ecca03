// The windows under a real window manager, as a user's desktop runs them: a private X display
// with openbox, the program's windows in this process on it (xcb), and a second X client that
// sees them from outside, as the window manager has them. What offscreen runs cannot show:
// frames, placement, the window manager's resizing, the focus coming and going.
#include "support/recorders.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "support/xclient.h"

#include "outside/moviecontrol.h"
#include "windows/aboutbox.h"
#include "windows/chapterwindow.h"
#include "windows/chapterwindowlayout.h"
#include "windows/dialog.h"
#include "windows/optionsdialog.h"
#include "windows/pathpicker.h"
#include "windows/startwindow.h"
#include "windows/twips.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTimer>

#include <memory>

namespace {

quint32 idOf(const QWidget *window)
{
    return quint32(window->winId());
}

// Twice the distance between the middles of `inner` and `outer` along each axis, so that a
// half pixel stays whole.
QPoint doubledOffCentre(const QRect &inner, const QRect &outer)
{
    return QPoint(2 * inner.x() + inner.width() - 2 * outer.x() - outer.width(),
                  2 * inner.y() + inner.height() - 2 * outer.y() - outer.height());
}

} // namespace

class TestWindowManager : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void dialogsAreCentredByTheirFrame_data();
    void dialogsAreCentredByTheirFrame();
    void chapterWindowKeepsItsSize();
    void chapterLayoutFollowsTheFrameAsItIsNow();
    void outerSizeFollowsTheFrameAfterMaximizingAgain();
    void noLayoutOnReturnFromAnotherProgram_data();
    void noLayoutOnReturnFromAnotherProgram();
    void chapterTabOrderEndsWithTheMovie();
    void slideNeverStartsEarly();

private:
    // Waits until the window manager has framed the window and put it where it stays.
    bool waitUntilFramed(QWidget *window);
    // Shows a modal dialog over `window` and closes it once it has the focus, as a user
    // would; returns when the focus is back in `window`.
    bool passFocusThroughADialog(QWidget *window);
    // Brings up another program's window, which takes the focus, and then activates
    // `window` again as a taskbar does.
    bool visitAnotherProgram(QWidget *window);

    std::unique_ptr<XClient> m_x;
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Recorders> m_recorders;
};

void TestWindowManager::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_x = std::make_unique<XClient>();
    QVERIFY2(m_x->isConnected(), "no second connection to the display");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty(),
             "xdotool is missing: run scripts/install-deps.sh");
}

void TestWindowManager::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_recorders = std::make_unique<Recorders>();
}

void TestWindowManager::cleanup()
{
    m_recorders.reset();
    m_env.reset();
    QTRY_VERIFY(QApplication::topLevelWidgets().isEmpty());
}

bool TestWindowManager::waitUntilFramed(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    // The frame is there once the window manager says how thick it is and stops changing
    // it (a fixed window loses its resize handle a moment after it is framed).
    QMargins last;
    int steady = 0;
    const bool settled = QTest::qWaitFor(
        [&] {
            const QMargins now = m_x->frameExtents(idOf(window));
            steady = (m_x->hasFrameExtents(idOf(window)) && now == last) ? steady + 1 : 0;
            last = now;
            return steady >= 5;
        },
        5000);
    return settled;
}

bool TestWindowManager::passFocusThroughADialog(QWidget *window)
{
    Dialog dialog(window);
    dialog.resize(200, 100);
    QTimer::singleShot(0, &dialog, [&dialog] {
        if (QTest::qWaitFor([&dialog] { return dialog.isActiveWindow(); }, 5000))
            dialog.close();
        else
            dialog.done(-1);
    });
    const int result = dialog.exec();
    return result != -1 && QTest::qWaitFor([window] { return window->isActiveWindow(); }, 5000);
}

bool TestWindowManager::visitAnotherProgram(QWidget *window)
{
    QProcess other;
    other.start(QStringLiteral(OTHER_WINDOW_PROGRAM), {});
    if (!other.waitForStarted() || !other.waitForReadyRead(10000))
        return false;
    const quint32 otherId = other.readLine().trimmed().toUInt();
    m_x->requestActivation(otherId);
    const bool left = QTest::qWaitFor(
        [&] { return m_x->activeWindow() == otherId && !QApplication::activeWindow(); }, 10000);
    m_x->requestActivation(idOf(window));
    // The window is active once its activation has been delivered.
    const bool back = QTest::qWaitFor([window] { return window->isActiveWindow(); }, 10000);
    other.terminate();
    other.waitForFinished();
    return left && back;
}

void TestWindowManager::dialogsAreCentredByTheirFrame_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::newRow("Path picker") << "PathPicker";
    QTest::newRow("Options dialog") << "OptionsDialog";
    QTest::newRow("About box") << "AboutBox";
}

// The whole outer frame, title bar included, in the middle of the screen (within a pixel,
// when frame and screen differ by an odd number of pixels), where the window manager put it.
void TestWindowManager::dialogsAreCentredByTheirFrame()
{
    QFETCH(QString, dialog);

    QStringList seen;
    QTimer::singleShot(0, this, [&] {
        QWidget *shown = QApplication::activeModalWidget();
        if (!shown || shown->objectName() != dialog) {
            seen << QStringLiteral("no modal %1").arg(dialog);
            return;
        }
        if (!waitUntilFramed(shown))
            seen << QStringLiteral("never framed");
        const QRect frame = m_x->frameGeometry(idOf(shown));
        const QPoint off = doubledOffCentre(frame, QRect(QPoint(), m_x->screenSize()));
        if (qAbs(off.x()) > 2 || qAbs(off.y()) > 2)
            seen << QStringLiteral("frame at %1,%2 %3x%4 is off the screen's middle by %5, %6 px")
                        .arg(frame.x())
                        .arg(frame.y())
                        .arg(frame.width())
                        .arg(frame.height())
                        .arg(off.x() / 2.0)
                        .arg(off.y() / 2.0);
        // The about box centres its controls on that same outer width.
        if (auto *about = qobject_cast<AboutBox *>(shown)) {
            const float left = (Twips::fromPixels(frame.width()) - Twips::width(about->errataNote)) / 2;
            if (Twips::left(about->errataNote) != left)
                seen << QStringLiteral("errataNote at %1, not %2")
                            .arg(Twips::left(about->errataNote))
                            .arg(left);
        }
        shown->close();
    });
    if (dialog == QLatin1String("PathPicker"))
        PathPicker::showModal();
    else if (dialog == QLatin1String("OptionsDialog"))
        OptionsDialog::showModal();
    else
        AboutBox::showModal();

    QCOMPARE(seen, QStringList());
}

// A fixed single border: nothing the window manager offers changes the window's size, neither
// while it is maximized nor once it is restored.
void TestWindowManager::chapterWindowKeepsItsSize()
{
    ChapterWindow *window = ChapterWindow::showNew();
    const quint32 id = idOf(window);
    QVERIFY(waitUntilFramed(window));
    QTRY_VERIFY(m_x->isMaximized(id));
    const QSize maximized = m_x->clientGeometry(id).size();
    // Limits while maximized would have the window manager take the maximized state back.
    QCOMPARE(m_x->sizeHints(id).maximum, QSize());

    // Maximized, the window manager holds the size.
    m_x->requestSize(id, QSize(500, 400));
    QVERIFY(m_x->waitForWindowManager(id));
    QCOMPARE(m_x->clientGeometry(id).size(), maximized);
    QVERIFY(m_x->isMaximized(id));

    // Restored (from the title bar or the window menu): back at its designed size, fixed.
    const QSize designed(Twips::toPixels(11400), Twips::toPixels(11010));
    m_x->requestMaximized(id, false);
    QTRY_VERIFY(!m_x->isMaximized(id));
    QTRY_COMPARE(m_x->clientGeometry(id).size(), designed);
    QVERIFY(waitUntilFramed(window));
    const XClient::SizeHints hints = m_x->sizeHints(id);
    QCOMPARE(hints.minimum, designed);
    QCOMPARE(hints.maximum, designed);
    const QStringList offered = m_x->allowedActions(id);
    QVERIFY2(!offered.contains(QLatin1String("_NET_WM_ACTION_RESIZE")), qPrintable(offered.join(' ')));
    QVERIFY2(!offered.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ")), qPrintable(offered.join(' ')));

    // A program asks for another size; the user drags the frame's lower right corner; the
    // window manager is asked to maximize it (there is no maximize button): nothing changes.
    m_x->requestSize(id, QSize(500, 400));
    QVERIFY(m_x->waitForWindowManager(id));
    QCOMPARE(m_x->clientGeometry(id).size(), designed);
    const QRect frame = m_x->frameGeometry(id);
    const QString x = QString::number(frame.right() - 2), y = QString::number(frame.bottom() - 1);
    QVERIFY(xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), x, y,
                     QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                     QStringLiteral("0.2"), QStringLiteral("mousemove"), QStringLiteral("--sync"),
                     QString::number(frame.right() - 120), QString::number(frame.bottom() - 90),
                     QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mouseup"),
                     QStringLiteral("1")}));
    QVERIFY(m_x->waitForWindowManager(id));
    QCOMPARE(m_x->clientGeometry(id).size(), designed);
    m_x->requestMaximized(id, true);
    QVERIFY(m_x->waitForWindowManager(id));
    QVERIFY(!m_x->isMaximized(id));
    QCOMPARE(m_x->clientGeometry(id).size(), designed);
}

// The layout reads the window's outer size as the window manager has it at that moment,
// whatever the window manager did to the frame since Qt last looked: maximized, restored,
// the title bar taken away from the window menu. (Qt's own idea of the frame is only brought
// up to date when the window moves or changes its size.)
void TestWindowManager::chapterLayoutFollowsTheFrameAsItIsNow()
{
    ChapterWindow *window = ChapterWindow::showNew();
    const quint32 id = idOf(window);
    QVERIFY(waitUntilFramed(window));
    QTRY_VERIFY(m_x->isMaximized(id));

    const auto laidOutFor = [&](const QString &state) {
        QVERIFY2(passFocusThroughADialog(window), qPrintable(state + ": no dialog came and went"));
        using namespace ChapterWindowLayout;
        const QSize outer = m_x->frameGeometry(id).size();
        const float w = Twips::fromPixels(outer.width()), h = Twips::fromPixels(outer.height());
        const QPoint expected(Twips::toPixels(buttonLeft(w, 2895)), Twips::toPixels(openTop(h, 495)));
        QVERIFY2(window->openButton->pos() == expected,
                 qPrintable(QStringLiteral("%1, outer size %2 x %3: \"Open\" at %4,%5, not %6,%7")
                                .arg(state)
                                .arg(outer.width())
                                .arg(outer.height())
                                .arg(window->openButton->x())
                                .arg(window->openButton->y())
                                .arg(expected.x())
                                .arg(expected.y())));
        QCOMPARE(Twips::top(window->printButton), printTop(h, 495));
    };

    laidOutFor(QStringLiteral("maximized"));
    m_x->requestMaximized(id, false);
    QTRY_VERIFY(!m_x->isMaximized(id));
    QVERIFY(waitUntilFramed(window));
    laidOutFor(QStringLiteral("restored"));
    const QMargins decorated = m_x->frameExtents(id);
    m_x->requestUndecorated(id, true);
    QTRY_VERIFY(m_x->frameExtents(id) != decorated);
    QVERIFY(waitUntilFramed(window));
    laidOutFor(QStringLiteral("without title bar"));
}

// The outer size that layouts read (Width, Height) is the window manager's frame as it is
// now, also once a window has been restored and maximized again from outside. (The chapter
// window can no longer be maximized again from outside: a window with a resizable border
// stands in for it.)
void TestWindowManager::outerSizeFollowsTheFrameAfterMaximizingAgain()
{
    QWidget window;
    window.resize(600, 400);
    window.showMaximized();
    const quint32 id = idOf(&window);
    QVERIFY(waitUntilFramed(&window));

    for (const bool maximized : {true, false, true}) {
        const QString state = maximized ? QStringLiteral("maximized") : QStringLiteral("restored");
        m_x->requestMaximized(id, maximized);
        QTRY_COMPARE(m_x->isMaximized(id), maximized);
        QVERIFY(waitUntilFramed(&window));
        // Qt's own idea of the size may settle later than the window manager's frame; the
        // outer size read must come to match the frame as it stands.
        QSize outer;
        QTRY_VERIFY2((outer = m_x->frameGeometry(id).size(),
                      Twips::windowWidth(&window) == Twips::fromPixels(outer.width()) &&
                          Twips::windowHeight(&window) == Twips::fromPixels(outer.height())),
                 qPrintable(QStringLiteral("%1: read %2 x %3 px, the frame is %4 x %5")
                                .arg(state)
                                .arg(Twips::toPixels(Twips::windowWidth(&window)))
                                .arg(Twips::toPixels(Twips::windowHeight(&window)))
                                .arg(outer.width())
                                .arg(outer.height())));
    }
}

void TestWindowManager::noLayoutOnReturnFromAnotherProgram_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("Start window") << "StartWindow";
    QTest::newRow("Chapter window") << "ChapterWindow";
}

// The activation's layout belongs to the focus passing between the program's own windows
// (the first showing, a dialog closing); the user coming back from another program (the PDF
// reader, say) finds everything where it was, moved or not.
void TestWindowManager::noLayoutOnReturnFromAnotherProgram()
{
    QFETCH(QString, window);

    QWidget *shown = nullptr;
    QWidget *probe = nullptr; // a control that every layout puts back
    if (window == QLatin1String("StartWindow")) {
        auto *start = StartWindow::showNew();
        shown = start;
        probe = start->introMovie;
    } else {
        auto *chapters = ChapterWindow::showNew();
        shown = chapters;
        probe = chapters->openButton;
    }
    QVERIFY(waitUntilFramed(shown));
    QTRY_VERIFY(shown->isActiveWindow());
    const float laidOut = Twips::left(probe);

    Twips::setLeft(probe, 15);
    QVERIFY2(visitAnotherProgram(shown), "the focus did not go to the other program and back");
    QCOMPARE(Twips::left(probe), 15.f);

    QVERIFY(passFocusThroughADialog(shown));
    QCOMPARE(Twips::left(probe), laidOut);
}

// Tab goes on from "Print" to the header movie, the last stop, and back; with the real
// keyboard, in the window the window manager has focused.
void TestWindowManager::chapterTabOrderEndsWithTheMovie()
{
    ChapterWindow *window = ChapterWindow::showNew();
    QVERIFY(waitUntilFramed(window));
    QTRY_VERIFY(window->isActiveWindow());
    window->indexOption->setFocus();

    const QList<QWidget *> forward = {window->openButton, window->printButton, window->headerMovie};
    for (QWidget *next : forward) {
        QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("Tab")}));
        QTRY_COMPARE(QApplication::focusWidget(), next);
    }
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("shift+Tab")}));
    QTRY_COMPARE(QApplication::focusWidget(), window->printButton);
}

// The slide waits its full five seconds, never less. A coarse timer would round its end to
// a whole second of the system clock, so it is started just after one: the worst case.
void TestWindowManager::slideNeverStartsEarly()
{
    QVERIFY(QTest::qWaitFor(
        [] {
            QElapsedTimer now;
            now.start();
            const qint64 pastSecond = now.msecsSinceReference() % 1000;
            return pastSecond >= 150 && pastSecond < 250;
        },
        2000));
    QElapsedTimer sinceCreated;
    sinceCreated.start();
    StartWindow *window = StartWindow::showNew();
    qint64 startedAfter = -1;
    connect(window->slideDelay, &QTimer::timeout, this,
            [&] { startedAfter = sinceCreated.elapsed(); });

    QTRY_VERIFY_WITH_TIMEOUT(startedAfter >= 0, 15000);
    QVERIFY2(startedAfter >= 5000,
             qPrintable(QStringLiteral("the slide began %1 ms after the window was made").arg(startedAfter)));
    QVERIFY(window->slideTick->isActive() || window->versionPicture->isVisible());
}

LEXIVO_WINDOW_MANAGER_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
