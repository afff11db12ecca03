/*
 * Tests StartWindow, the full-screen start screen. The checks cover its layout in twips, the
 * silver version picture and the two timers that first wait and then slide the five buttons in
 * from beyond the right edge. They also cover what its load does before the window is first shown
 * and what each button does when clicked. Most cases build the window with shownForm or
 * StartWindow::showNew inside a TestEnvironment and Recorders. They then call activate, startSlide
 * and slideStep by hand, so positions can be checked tick by tick, and read Recorders' log for the
 * calls the window made. Two cases start a separate click program as a process, one to reach a
 * real browser and one to use the real sound engine.
 */
#include "support/recorders.h"
#include "support/testenv.h"
#include "support/testmain.h"

#include "outside/moviecontrol.h"
#include "startup/firstframe.h"
#include "windows/startwindow.h"
#include "windows/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <buildsettings.h>

namespace {

// The address the Update button must open: the site from the build settings with the program's
// version 2.3.0.
const QString UpdateAddress =
    QString::fromUtf8(BuildSettings::Website) + QStringLiteral("/update.php?version=2.3.0");

// The five buttons in the order every pass of the window handles them.
QList<QPushButton *> buttons(StartWindow *form)
{
    // The index into this list matches the rows of the tops column in placementAndSlide.
    return {form->enterButton, form->exitButton, form->aboutButton, form->updateButton,
            form->optionsButton};
}

// A loaded start window of the given size in pixels, shown and active, as the full-screen
// window is on a screen of that size.
StartWindow *shownForm(QSize pixels)
{
    // load() comes before the resize and show, as in loadOrder. A failed activation only warns, so
    // the case's own checks still report what is wrong.
    auto *form = new StartWindow;
    form->load();
    form->resize(pixels);
    form->show();
    if (!QTest::qWaitForWindowActive(form))
        qWarning("the start window did not become active");
    return form;
}

// Runs slideTick's ticks by hand until the slide stops; checks that the picture stays hidden
// until the last tick. Gives the number of ticks.
int slideToTheEnd(StartWindow *form, bool *pictureHiddenUntilLastTick)
{
    *pictureHiddenUntilLastTick = true;
    int ticks = 0;
    // The 100000 cap ends a slide that never stops, and the tick count then fails the caller's
    // comparison.
    while (form->slideTick->isActive() && ticks < 100000) {
        // Checked before each step, so a picture shown by the very last step still counts as
        // hidden until then.
        if (!form->versionPicture->isHidden())
            *pictureHiddenUntilLastTick = false;
        form->slideStep();
        ++ticks;
    }
    return ticks;
}

} // namespace

class TestStartWindow : public QObject {
    Q_OBJECT
private slots:
    void opensAsDesigned();
    void versionPicture();
    void placementAndSlide_data();
    void placementAndSlide();
    void laterActivation_data();
    void laterActivation();
    void realTimersRunTheSlideOnce();
    void loadOrder_data();
    void loadOrder();
    void firstFrameIsTheWhiteWindowAlone();
    void commandsAlsoWhileSliding_data();
    void commandsAlsoWhileSliding();
    void enterShowsTheChapterWindowFirst();
    void dialogsAreModal_data();
    void dialogsAreModal();
    void updateReachesTheDesktopBrowser();
    void exitWhileSlidingEndsTheProcess();
};

void TestStartWindow::opensAsDesigned()
{
    TestEnvironment env;
    Recorders recorders;
    QPointer<StartWindow> form = StartWindow::showNew();
    // The first frame already has the buttons parked beyond the right edge, before the window
    // system gets round to the activation.
    const float screenWidth = Twips::fromPixels(form->screen()->geometry().width());
    // At this point the window has not been activated yet, so the parked place comes from the
    // screen's width: 200 twips past it.
    for (QPushButton *button : buttons(form))
        QCOMPARE(Twips::left(button), screenWidth + 200);
    QVERIFY(QTest::qWaitForWindowActive(form));

    QCOMPARE(form->windowTitle(), QStringLiteral("Lexivo"));
    QVERIFY(form->windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(form->isFullScreen());
    QCOMPARE(form->frameGeometry(), form->screen()->geometry());
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(form->autoFillBackground());

    const QStringList captions = {"Enter", "Exit", "About", "Check for an update", "Options"};
    const QStringList names = {"enterButton", "exitButton", "aboutButton", "updateButton",
                               "optionsButton"};
    for (int i = 0; i < 5; ++i) {
        QPushButton *button = buttons(form)[i];
        QVERIFY2(button, qPrintable(QStringLiteral("no button %1").arg(i + 1)));
        QCOMPARE(button->objectName(), names[i]);
        QCOMPARE(button->text(), captions[i]);
        // A bitmap cursor means each button carries its own cursor picture rather than a standard
        // shape.
        QCOMPARE(button->cursor().shape(), Qt::BitmapCursor);
        // In pixels, at 15 twips each: 201 by 33 for the buttons, and 450 by 416 for the movie
        // below.
        QCOMPARE(Twips::width(button), 3015.f);
        QCOMPARE(Twips::height(button), 495.f);
    }
    QCOMPARE(form->introMovie->objectName(), QStringLiteral("introMovie"));
    QCOMPARE(Twips::width(form->introMovie), 6750.f);
    QCOMPARE(Twips::height(form->introMovie), 6240.f);
    QCOMPARE(form->versionPicture->objectName(), QStringLiteral("versionPicture"));
    QVERIFY(form->versionPicture->isHidden());
    // The picture's size is checked in pixels, not twips.
    QCOMPARE(form->versionPicture->size(), QSize(130, 114));

    QVERIFY(form->slideDelay->isActive());
    QCOMPARE(form->slideDelay->interval(), 5000);
    // Never early: a coarse timer may end up to 5 % before its time.
    QCOMPARE(form->slideDelay->timerType(), Qt::PreciseTimer);
    QVERIFY(!form->slideTick->isActive());
    // The slide ticks every millisecond once the 5-second delay has fired.
    QCOMPARE(form->slideTick->interval(), 1);
    QCOMPARE(form->slideTick->timerType(), Qt::PreciseTimer);

    // The real activation placed everything for the screen: the buttons wait out of sight.
    const float w = Twips::windowWidth(form);
    // Worked at 1024 pixels: W = 15360, the movie left is (15360 - 6750) / 2 = 4305 and the
    // picture left is 15360 - 2550 = 12810.
    QCOMPARE(Twips::left(form->introMovie), (w - 6750) / 2);
    for (QPushButton *button : buttons(form))
        QCOMPARE(Twips::left(button), w + 200);
    QCOMPARE(Twips::left(form->versionPicture), w - 1950 - 600);

    // Focus starts on "Enter", out of sight as it is; the tab order runs down the column
    // with the movie after "Enter".
    QCOMPARE(QApplication::focusWidget(), form->enterButton);
    const QList<QWidget *> expectedOrder = {form->enterButton,   form->introMovie,
                                            form->optionsButton, form->updateButton,
                                            form->aboutButton,   form->exitButton};
    QList<QWidget *> order;
    QWidget *widget = form->enterButton;
    // Walks the whole focus chain once, from Enter back to Enter, and keeps only the six widgets
    // of interest, so other focusable children do not affect the order.
    do {
        if (expectedOrder.contains(widget))
            order << widget;
        widget = widget->nextInFocusChain();
    } while (widget != form->enterButton);
    QCOMPARE(order, expectedOrder);
}

void TestStartWindow::versionPicture()
{
    TestEnvironment env;
    Recorders recorders;
    StartWindow form;
    // Grabbed without showing the window, so the picture must be drawn on its own.
    const QImage picture = form.versionPicture->grab().toImage();
    QCOMPARE(picture.size(), QSize(130, 114));
    QCOMPARE(picture.pixelColor(0, 0), QColor(Qt::white));
    QCOMPARE(picture.pixelColor(129, 113), QColor(Qt::white));

    // Silver: grey lettering in the upper part, a fainter grey reflection beneath it.
    int lettering = 255, reflection = 255, colourfulness = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            colourfulness = qMax(colourfulness, c.hsvSaturation());
            // Rows above 72 count as lettering and the rest as reflection; each part keeps its
            // darkest HSV value.
            int &darkest = y < 72 ? lettering : reflection;
            darkest = qMin(darkest, c.value());
        }
    }
    // Saturation runs from 0 to 255, so under 40 means nearly grey everywhere.
    QVERIFY2(colourfulness < 40, "the picture is not silver grey");
    QVERIFY2(lettering < 180, "no lettering");
    QVERIFY2(reflection < 250, "no reflection");
    // The reflection's darkest pixel must be at least 40 brighter than the lettering's.
    QVERIFY2(reflection > lettering + 40, "the reflection is not fainter than the lettering");
}

void TestStartWindow::placementAndSlide_data()
{
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<float>("movieLeft");
    QTest::addColumn<float>("movieTop");
    QTest::addColumn<QList<float>>("tops"); // enterButton to optionsButton
    QTest::addColumn<float>("imageLeft");
    QTest::addColumn<float>("imageTop");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<float>("finalLeft");

    // The rule is ceil((W - 300) / 200) + 1 ticks. At 1024 pixels that is ceil(15060 / 200) + 1 =
    // 77, with a rest at 100 + 15060 mod 200 = 160. At 1020 pixels it is 15000 / 200 + 1 = 76, and
    // the remainder 0 gives a rest at 300.
    QTest::newRow("Design size: 77 ticks, rest at 160")
        << QSize(1024, 768) << 4305.f << 2640.f << QList<float>{8425, 10825, 10225, 9625, 9025}
        << 12810.f << 6540.f << 77 << 160.f;
    QTest::newRow("Width 15300: a tick begins at exactly 500, rest at 300")
        << QSize(1020, 768) << 4275.f << 2640.f << QList<float>{8425, 10825, 10225, 9625, 9025}
        << 12750.f << 6540.f << 76 << 300.f;
    QTest::newRow("Width 300: the first tick stops, rest at W")
        << QSize(20, 768) << -3225.f << 2640.f << QList<float>{8425, 10825, 10225, 9625, 9025}
        << -2250.f << 6540.f << 1 << 300.f;
    QTest::newRow("Width 150: the first tick stops, rest at W")
        << QSize(10, 768) << -3300.f << 2640.f << QList<float>{8425, 10825, 10225, 9625, 9025}
        << -2400.f << 6540.f << 1 << 150.f;
    // 1921 by 1081 pixels is 28815 by 16215 twips. The movie sits at (28815 - 6750) / 2 = 11032.5
    // and (16215 - 6240) / 2 = 4987.5, and the picture top is 16215 * 2 / 3 - 1140 = 9670, as
    // 11520 * 2 / 3 - 1140 = 6540. Each button top keeps 3095 from the bottom.
    QTest::newRow("Wide screen, odd height: halves and thirds kept")
        << QSize(1921, 1081) << 11032.5f << 4987.5f
        << QList<float>{13120, 15520, 14920, 14320, 13720} << 26265.f << 9670.f << 144 << 215.f;
}

void TestStartWindow::placementAndSlide()
{
    QFETCH(QSize, pixels);
    QFETCH(QList<float>, tops);
    QFETCH(int, ticks);
    QFETCH(float, finalLeft);

    TestEnvironment env;
    Recorders recorders;
    StartWindow *form = shownForm(pixels);
    // 15 twips to the pixel, so the window's own width in twips drives every expected value.
    QCOMPARE(Twips::windowWidth(form), float(pixels.width() * 15));
    // Called by hand so the placement does not depend on when the window system delivers the
    // activation.
    form->activate();

    QTEST(Twips::left(form->introMovie), "movieLeft");
    QTEST(Twips::top(form->introMovie), "movieTop");
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Twips::left(buttons(form)[i]), float(pixels.width() * 15 + 200));
        QCOMPARE(Twips::top(buttons(form)[i]), tops[i]);
    }
    QTEST(Twips::left(form->versionPicture), "imageLeft");
    QTEST(Twips::top(form->versionPicture), "imageTop");
    QVERIFY(form->versionPicture->isHidden());

    // Starting the slide stops the delay timer and starts the tick timer, which the next two
    // checks prove.
    form->startSlide();
    QVERIFY(!form->slideDelay->isActive());
    QVERIFY(form->slideTick->isActive());

    bool pictureHiddenUntilLastTick = false;
    QCOMPARE(slideToTheEnd(form, &pictureHiddenUntilLastTick), ticks);
    QVERIFY(pictureHiddenUntilLastTick);
    // The picture appears at the end of the slide, and neither timer is left running.
    QVERIFY(form->versionPicture->isVisible());
    QVERIFY(!form->slideDelay->isActive());
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(Twips::left(buttons(form)[i]), finalLeft);
        QCOMPARE(Twips::top(buttons(form)[i]), tops[i]);
    }
}

void TestStartWindow::laterActivation_data()
{
    QTest::addColumn<int>("ticksBefore"); // -1: the slide still waits
    QTest::addColumn<bool>("buttonsParked");
    QTest::addColumn<bool>("pictureShown");

    QTest::newRow("Waiting: the buttons are parked again") << -1 << true << false;
    QTest::newRow("Sliding: the buttons keep their places") << 10 << false << false;
    QTest::newRow("Settled: the buttons and the shown picture stay") << 1000 << false << true;
}

void TestStartWindow::laterActivation()
{
    QFETCH(int, ticksBefore);
    QFETCH(bool, buttonsParked);
    QFETCH(bool, pictureShown);

    TestEnvironment env;
    Recorders recorders;
    StartWindow *form = shownForm(QSize(1024, 768));
    // A negative count leaves the slide waiting on its delay. The loop below stops early once the
    // slide has ended.
    if (ticksBefore >= 0) {
        form->startSlide();
        for (int i = 0; i < ticksBefore && form->slideTick->isActive(); ++i)
            form->slideStep();
    }
    // Disturb everything that an activation places, then activate again.
    QList<float> lefts;
    // Every control is moved 45 twips left and to top 30, so the checks can tell whether
    // activate() put it back.
    for (QPushButton *button : buttons(form)) {
        Twips::setLeft(button, Twips::left(button) - 45);
        Twips::setTop(button, 30);
        lefts << Twips::left(button);
    }
    Twips::setLeft(form->introMovie, 15);
    Twips::setTop(form->introMovie, 15);
    Twips::setLeft(form->versionPicture, 15);
    Twips::setTop(form->versionPicture, 15);
    form->activate();

    QCOMPARE(Twips::left(form->introMovie), 4305.f);
    QCOMPARE(Twips::top(form->introMovie), 2640.f);
    QCOMPARE(Twips::left(form->versionPicture), 12810.f);
    QCOMPARE(Twips::top(form->versionPicture), 6540.f);
    QCOMPARE(!form->versionPicture->isHidden(), pictureShown);
    const QList<float> parkedTops = {8425, 10825, 10225, 9625, 9025};
    for (int i = 0; i < 5; ++i) {
        // 15560 is 15360 + 200, the parked place at 1024 pixels. Only a slide that has not started
        // is reset. A running or finished slide keeps the disturbed places.
        QCOMPARE(Twips::left(buttons(form)[i]), buttonsParked ? 15560.f : lefts[i]);
        QCOMPARE(Twips::top(buttons(form)[i]), buttonsParked ? parkedTops[i] : 30.f);
    }
}

void TestStartWindow::realTimersRunTheSlideOnce()
{
    TestEnvironment env;
    Recorders recorders;
    StartWindow *form = StartWindow::showNew();
    QSignalSpy timer1Ticks(form->slideDelay, &QTimer::timeout);
    QSignalSpy timer2Ticks(form->slideTick, &QTimer::timeout);

    // Real timers: the 5-second delay and then the ticks, so the window is given up to 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(form->versionPicture->isVisible(), 30000);
    QVERIFY(!form->slideTick->isActive());
    // The delay fired exactly once before the slide began.
    QCOMPARE(timer1Ticks.count(), 1);
    // Expected from the screen's width, by the rule: ceil((W - 300) / 200) + 1 ticks, and a
    // rest at 100 + (W - 300) mod 200, or 300 when that is 0.
    const int w = int(Twips::windowWidth(form));
    const int r = (w - 300) % 200;
    // Adding 199 before the division rounds up. For example, W = 15360 gives 15259 / 200 = 76,
    // then 77 ticks, and r = 60 gives a rest at 160.
    QCOMPARE(timer2Ticks.count(), (w - 300 + 199) / 200 + 1);
    for (QPushButton *button : buttons(form))
        QCOMPARE(Twips::left(button), float(r == 0 ? 300 : 100 + r));
    // Nothing starts either timer again.
    form->activate();
    QVERIFY(!form->slideDelay->isActive());
    QVERIFY(!form->slideTick->isActive());
}

void TestStartWindow::loadOrder_data()
{
    QTest::addColumn<QString>("music"); // "", "file" or "folder"
    QTest::addColumn<bool>("plays");

    QTest::newRow("No music file: silent") << "" << false;
    QTest::newRow("A folder named Music.mus: silent") << "folder" << false;
    QTest::newRow("A music file: plays in a loop") << "file" << true;
}

void TestStartWindow::loadOrder()
{
    QFETCH(QString, music);
    QFETCH(bool, plays);

    TestEnvironment env;
    Recorders recorders;
    // Four bytes that are not playable music; the row only checks that PlayLoop is asked for.
    if (music == QLatin1String("file"))
        env.addFile(QStringLiteral("Music.mus"), "RIFF");
    else if (music == QLatin1String("folder"))
        QDir().mkpath(env.book() + QStringLiteral("Music.mus"));

    // Everything the load does happens before the window is first shown.
    QStringList beforeShown;
    auto *form = new StartWindow;
    form->load();
    // The log is taken before the first show, so only calls made by load() are compared.
    beforeShown = recorders.log;
    form->showFullScreen();

    QStringList expected = {"SkinAsElement enterButton Button",
                            "SkinAsElement exitButton Button",
                            "SkinAsElement aboutButton Button",
                            "SkinAsElement updateButton Button",
                            "SkinAsElement optionsButton Button",
                            "Movie " + env.book() + "Tov1.swf",
                            "Loop false"};
    if (plays)
        expected << "PlayLoop " + env.book() + "Music.mus";
    QStringList seen;
    for (const QString &line : beforeShown) {
        // StopMusic is among the prefixes, so any StopMusic before the show would appear in the
        // list and fail the comparison.
        for (const char *prefix : {"SkinAsElement ", "Movie ", "Loop ", "PlayLoop ", "StopMusic"}) {
            if (line.startsWith(QLatin1String(prefix)))
                seen << line;
        }
    }
    QCOMPARE(seen, expected);
    QCOMPARE(form->introMovie->movie(), env.book() + QStringLiteral("Tov1.swf"));
    QVERIFY(!form->introMovie->loop());
    // play() reports true after the load, with loop still off.
    QVERIFY(form->introMovie->play());
}

// In the program, the start window's first frame is the white window alone: its controls
// are shown, and its buttons captioned, once that frame is out, with the focus on "Enter".
void TestStartWindow::firstFrameIsTheWhiteWindowAlone()
{
    TestEnvironment env;
    Recorders recorders;
    // Records the controls shown and the Enter caption at the first paint of a StartWindow only;
    // the seen flag ignores later paints.
    struct FirstPaint : QObject {
        bool seen = false;
        QStringList shownControls;
        QString enterCaption;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *window = qobject_cast<StartWindow *>(watched);
            if (window && event->type() == QEvent::Paint && !seen) {
                seen = true;
                for (QWidget *control : window->findChildren<QWidget *>()) {
                    if (control->isVisible())
                        shownControls << control->objectName();
                }
                enterCaption = window->enterButton->text();
            }
            // Returns false so every event still reaches its receiver.
            return false;
        }
    } firstPaint;

    qApp->installEventFilter(&firstPaint);
    // Called before showNew, in the same order as the program's start.
    ExpectFirstFrame(); // as the program's start does
    QPointer<StartWindow> form = StartWindow::showNew();
    QTRY_VERIFY(firstPaint.seen);
    qApp->removeEventFilter(&firstPaint);
    // At the first paint no child is visible yet and Enter has no caption.
    QCOMPARE(firstPaint.shownControls, QStringList());
    QCOMPARE(firstPaint.enterCaption, QString());

    QTRY_VERIFY(form->enterButton->isVisible());
    // The captions are checked in the column's order, which differs from the order of buttons().
    const QStringList captions = {"Enter", "Options", "Check for an update", "About", "Exit"};
    const QList<QPushButton *> inOrder = {form->enterButton, form->optionsButton,
                                          form->updateButton, form->aboutButton, form->exitButton};
    for (int i = 0; i < inOrder.size(); ++i) {
        QVERIFY(inOrder[i]->isVisible());
        QCOMPARE(inOrder[i]->text(), captions[i]);
    }
    QVERIFY(form->introMovie->isVisible());
    QVERIFY(!form->versionPicture->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(form));
    QCOMPARE(QApplication::focusWidget(), form->enterButton);
}

void TestStartWindow::commandsAlsoWhileSliding_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("ticksBefore"); // ticks of the slide before the click
    QTest::addColumn<QString>("logged");

    const QString update = QStringLiteral("ShellOpen ") + UpdateAddress;
    QTest::newRow("Update, buttons at rest") << "updateButton" << 1000 << update;
    QTest::newRow("Update while sliding") << "updateButton" << 20 << update;
    QTest::newRow("Exit, buttons at rest") << "exitButton" << 1000 << "EndProgram";
    QTest::newRow("Exit while sliding") << "exitButton" << 20 << "EndProgram";
}

void TestStartWindow::commandsAlsoWhileSliding()
{
    QFETCH(QString, button);
    QFETCH(int, ticksBefore);
    QFETCH(QString, logged);

    TestEnvironment env;
    Recorders recorders;
    StartWindow *form = shownForm(QSize(1024, 768));
    form->startSlide();
    // At 1024 pixels the slide takes 77 ticks, so 20 ticks leaves it running and 1000 ends it.
    for (int i = 0; i < ticksBefore && form->slideTick->isActive(); ++i)
        form->slideStep();
    auto *target = form->findChild<QPushButton *>(button);
    QVERIFY2(target, qPrintable("no button " + button));
    // The button's centre must be inside the window, so the click lands on the button.
    QVERIFY2(form->rect().contains(target->geometry().center()), "the button is not in sight");
    // Cleared so only the click's own entries are compared.
    recorders.log.clear();

    QTest::mouseClick(target, Qt::LeftButton);

    QCOMPARE(recorders.log, QStringList{logged});
    // Neither command may show a message box.
    QVERIFY(recorders.boxes.isEmpty());
}

void TestStartWindow::enterShowsTheChapterWindowFirst()
{
    TestEnvironment env;
    Recorders recorders;
    QPointer<StartWindow> form = shownForm(QSize(1024, 768));
    form->startSlide();
    for (int i = 0; i < 20; ++i)
        form->slideStep();
    // The slide is still running when Enter is clicked.
    QVERIFY(form->slideTick->isActive());
    QVERIFY2(form->rect().contains(form->enterButton->geometry().center()),
             "the button is not in sight");

    // When the start window closes, the chapter window must already be on screen.
    struct CloseWatch : QObject {
        bool closed = false;
        bool chapterWindowShown = false;
        // Watches the start window only. At its Close event it checks whether a visible
        // ChapterWindow already exists.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Close) {
                closed = true;
                for (QWidget *window : QApplication::topLevelWidgets()) {
                    if (window->objectName() == QLatin1String("ChapterWindow") &&
                        window->isVisible())
                        chapterWindowShown = true;
                }
            }
            return false;
        }
    } watch;
    form->installEventFilter(&watch);

    QTest::mouseClick(form->enterButton, Qt::LeftButton);

    QVERIFY(watch.closed);
    QVERIFY(watch.chapterWindowShown);
    // The QPointer becomes null once the closed start window has been deleted.
    QTRY_VERIFY(form.isNull());
    QWidget *chapters = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("ChapterWindow"))
            chapters = window;
    }
    QVERIFY2(chapters && chapters->isVisible(), "no chapter window");
    // Entering the chapters must not end the program.
    QVERIFY(recorders.entries(QStringLiteral("EndProgram")).isEmpty());
}

void TestStartWindow::dialogsAreModal_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("dialog");

    QTest::newRow("Options") << "optionsButton"
                             << "OptionsDialog";
    QTest::newRow("About") << "aboutButton"
                           << "AboutBox";
}

void TestStartWindow::dialogsAreModal()
{
    QFETCH(QString, button);
    QFETCH(QString, dialog);

    TestEnvironment env;
    Recorders recorders;
    StartWindow *form = shownForm(QSize(1024, 768));
    auto *target = form->findChild<QPushButton *>(button);
    QVERIFY2(target, qPrintable("no button " + button));

    bool clickReturned = false;
    QString shown;
    bool returnedWhileShown = true;
    bool hadTheFocus = false;
    // The click below does not return while the dialog is open, so this zero-time timer runs
    // inside the dialog's event loop. There it reads the modal widget and whether the click had
    // already returned.
    QTimer::singleShot(0, form, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal) {
            shown = modal->objectName();
            returnedWhileShown = clickReturned;
            // The user closes the dialog once it has the focus.
            hadTheFocus = QTest::qWaitFor([modal] { return modal->isActiveWindow(); });
            // Moved while the dialog is open: the activation after it puts the movie back.
            Twips::setLeft(form->introMovie, 15);
            modal->close();
        }
    });
    target->click();
    clickReturned = true;

    QCOMPARE(shown, dialog);
    QVERIFY2(!returnedWhileShown, "the click went on while the dialog was open");
    QVERIFY2(hadTheFocus, "the dialog never had the focus");

    // The window manager gives the activation back to the start window (offscreen, with no
    // window manager, the program asks for it); the start window then places its movie again.
    form->activateWindow();
    QTRY_VERIFY(form->isActiveWindow());
    // QTRY_COMPARE waits for the movie to return to 4305, its place at 1024 pixels.
    QTRY_COMPARE(Twips::left(form->introMovie), 4305.f);
}

void TestStartWindow::updateReachesTheDesktopBrowser()
{
    TestEnvironment env;

    // A browser that writes down what it was asked to open.
    const QString received = env.scratch() + QStringLiteral("received.txt");
    // The script writes its arguments to a .part file and then renames it, so the test never reads
    // a half-written file.
    const QString browser = env.scratchFile(
        QStringLiteral("browser.sh"),
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.part' && mv '%1.part' '%1'\n")
            .arg(received)
            .toUtf8());
    // Owner read, write and execute, so the program can run the script as a browser.
    QFile::setPermissions(browser, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // Links need a real display platform (offscreen opens none): the program runs on a
    // virtual X display, with no desktop session, no browser registered for web pages and
    // the recording browser as $BROWSER.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name :
         {"DISPLAY", "WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP",
          "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
          "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG", "DESKTOP", "DEFAULT_BROWSER",
          "DBUS_SESSION_BUS_ADDRESS"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("BROWSER"), browser);
    // The XDG data folders point into scratch folders the test never fills, so no handler for web
    // pages is registered there.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), env.scratch() + QStringLiteral("data"));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       env.scratch() + QStringLiteral("data-dirs"));

    QProcess program;
    program.setProcessEnvironment(environment);
    // -a picks a free display number and -s passes the server a 1024x768 screen with 24-bit
    // colour. The arguments after the program's path go to the click program: the book folder, the
    // button to click, and "quit".
    program.start(QStringLiteral("xvfb-run"),
                  {QStringLiteral("-a"), QStringLiteral("-s"),
                   QStringLiteral("-screen 0 1024x768x24"),
                   QStringLiteral(START_WINDOW_CLICK_PROGRAM), env.book(),
                   QStringLiteral("updateButton"), QStringLiteral("quit")});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QVERIFY2(program.waitForFinished(120000), "the program did not end");
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    // The click program's standard output must report the click. If it does not, the message shows
    // both outputs.
    QVERIFY2(output.contains(QLatin1String("clicked updateButton")),
             qPrintable(output + QString::fromUtf8(program.readAllStandardError())));

    // The browser may still be writing after the program has ended, so the file is awaited for up
    // to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(received), 20000);
    QFile file(received);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Exactly one argument, the update address, on a line of its own.
    QCOMPARE(QString::fromUtf8(file.readAll()), UpdateAddress + QLatin1Char('\n'));
}

void TestStartWindow::exitWhileSlidingEndsTheProcess()
{
    TestEnvironment env;
    // Real music for the real sound service: it must not keep the process alive.
    QByteArray wav;
    {
        // 8000 single-byte samples, which play for one second at the 8000 Hz set below.
        const QByteArray samples(8000, char(0x90));
        QDataStream out(&wav, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.writeRawData("RIFF", 4);
        // The RIFF size counts the 36 header bytes after this field plus the data.
        out << quint32(36 + samples.size());
        out.writeRawData("WAVEfmt ", 8);
        // Standard PCM format chunk: 16 bytes long, format 1, one channel, 8000 Hz, 8000 bytes per
        // second, 1-byte blocks, 8 bits per sample.
        out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(8000)
            << quint16(1) << quint16(8);
        out.writeRawData("data", 4);
        out << quint32(samples.size());
        out.writeRawData(samples.constData(), samples.size());
    }
    env.addFile(QStringLiteral("Music.mus"), wav);
    QVERIFY(QDir().mkpath(env.book() + QStringLiteral("engine")));
    // Links the built sound engine into the book's engine folder, so the separate program uses the
    // real engine.
    QVERIFY(QFile::link(QStringLiteral(LEXIVO_BOOK_DIR "/engine/libsoundengine.so"),
                        env.book() + QStringLiteral("engine/libsoundengine.so")));

    QProcess program;
    program.start(QStringLiteral(START_WINDOW_CLICK_PROGRAM),
                  {env.book(), QStringLiteral("exitButton")});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    QVERIFY2(program.waitForFinished(120000), "the program did not end after Exit");
    const QString output = QString::fromUtf8(program.readAllStandardOutput());
    QVERIFY2(
        program.exitStatus() == QProcess::NormalExit,
        qPrintable("the program crashed:\n" + QString::fromUtf8(program.readAllStandardError())));

    // The click program reports the button's left when it clicks while the slide is running.
    const QRegularExpressionMatch click =
        QRegularExpression(QStringLiteral("clicked exitButton at left (-?[0-9.e+]+) while sliding"))
            .match(output);
    QVERIFY2(click.hasMatch(), qPrintable("no click while sliding:\n" + output));
    // A rest is never past 300 twips (100 plus a remainder under 200, or 300), so a left above 500
    // proves the click came before the buttons settled.
    QVERIFY(click.captured(1).toFloat() > 500);
    // The event loop must return 0 after Exit, and the process must end with code 0.
    QVERIFY2(output.contains(QLatin1String("event loop left with 0")), qPrintable(output));
    QCOMPARE(program.exitCode(), 0);
}

LEXIVO_TEST_MAIN(TestStartWindow)
#include "tst_startwindow.moc"
