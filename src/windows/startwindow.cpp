#include "windows/startwindow.h"

#include "outside/moviecontrol.h"
#include "outside/programend.h"
#include "outside/shellopen.h"
#include "outside/skin.h"
#include "outside/sound.h"
#include "startup/appfolder.h"
#include "startup/filetest.h"
#include "startup/firstframe.h"
#include "windows/aboutbox.h"
#include "windows/chapterwindow.h"
#include "windows/commandbutton.h"
#include "windows/optionsdialog.h"
#include "windows/programfocus.h"
#include "windows/startwindowlayout.h"
#include "windows/twips.h"
#include "windows/versionpicture.h"
#include "windows/windowsetup.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <buildsettings.h>

StartWindow::StartWindow(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setUpWindow(this, "StartWindow", QStringLiteral("Lexivo"));
    setWhiteBackground(this);
    // The design size; full screen replaces it when the window is shown.
    resize(Twips::toPixels(15360), Twips::toPixels(11520));

    enterButton = addButton("enterButton", QStringLiteral("Enter"), 8160);
    optionsButton = addButton("optionsButton", QStringLiteral("Options"), 8760);
    updateButton = addButton("updateButton", QStringLiteral("Check for an update"), 9360);
    aboutButton = addButton("aboutButton", QStringLiteral("About"), 9960);
    exitButton = addButton("exitButton", QStringLiteral("Exit"), 10560);

    introMovie = addControl<MovieControl>(this, "introMovie", {600, 240, 6750, 6240});
    // The movie is a tab stop of its own, between "Enter" and "Options".
    introMovie->setFocusPolicy(Qt::TabFocus);

    versionPicture = addControl<VersionPicture>(this, "versionPicture", {12000, 6240, 1950, 1710});
    versionPicture->hide();

    chainTabOrder({enterButton, introMovie, optionsButton, updateButton, aboutButton, exitButton});
    // First in the tab order, so it has the focus even while it waits out of sight.
    enterButton->setFocus();

    // slideDelay runs from the start: the slide begins five seconds after the window loads.
    slideDelay = addTimer(this, "slideDelay", 5000);
    // A coarse timer may run up to 5 % early; the slide must never begin before its time.
    slideDelay->setTimerType(Qt::PreciseTimer);
    connect(slideDelay, &QTimer::timeout, this, &StartWindow::startSlide);
    slideDelay->start();
    // The slide steps as often as the system allows; the step fixes its path, not the clock.
    slideTick = addTimer(this, "slideTick", 1);
    slideTick->setTimerType(Qt::PreciseTimer);
    connect(slideTick, &QTimer::timeout, this, &StartWindow::slideStep);

    connect(enterButton, &QPushButton::clicked, this, &StartWindow::showChapters);
    connect(exitButton, &QPushButton::clicked, this, &StartWindow::exitProgram);
    connect(aboutButton, &QPushButton::clicked, this, &StartWindow::showAbout);
    connect(updateButton, &QPushButton::clicked, this, &StartWindow::openUpdatePage);
    connect(optionsButton, &QPushButton::clicked, this, &StartWindow::showOptions);
}

QPushButton *StartWindow::addButton(const char *name, const QString &caption, float top)
{
    auto *button = addControl<CommandButton>(this, name, {12000, top, 3015, 495}, QString());
    // The buttons wait out of sight until the slide, so their captions can wait for the first
    // frame (see showNew): the first caption sets up the accessibility bridge, which takes a
    // moment.
    AfterFirstFrame([button = QPointer<QPushButton>(button), caption] {
        if (button)
            button->setText(caption);
    });
    return button;
}

StartWindow *StartWindow::showNew()
{
    auto *window = new StartWindow;
    window->load();
    // Give the window the screen's size before it shows: the activation lays the controls out
    // for the size it finds, and the window system may report the activation before it has
    // resized the window to full screen.
    window->setGeometry(window->screen()->geometry());
    // The window system reports the activation only after the window is on screen; lay the
    // controls out for that size now, so the first frame already shows the buttons parked
    // out of sight rather than at their design places.
    window->activate();
    // That first frame is white: the buttons are out of sight, the movie area is as white as
    // the window and the picture hidden. The controls are shown once it is out.
    showControlsAfterFirstFrame(window);
    window->showFullScreen();
    return window;
}

void StartWindow::load()
{
    for (QPushButton *button : {enterButton, exitButton, aboutButton, updateButton, optionsButton})
        SkinAsElement(button, QStringLiteral("Button"));
    introMovie->setMovie(AppFolder() + QStringLiteral("Tov1.swf"));
    introMovie->setLoop(false);
    if (FileTest(AppFolder() + QStringLiteral("Music.mus")))
        StartMusic();
}

bool StartWindow::event(QEvent *event)
{
    // Only when the focus comes from another of the program's windows, not on a return
    // from another program.
    if (event->type() == QEvent::WindowActivate && ProgramFocus::isSwitchWithinProgram(this))
        activate();
    return QWidget::event(event);
}

void StartWindow::activate()
{
    using namespace StartWindowLayout;
    QPushButton *const buttons[ButtonCount] = {enterButton, exitButton, aboutButton, updateButton,
                                               optionsButton};
    ButtonValues heights;
    for (int i = 0; i < ButtonCount; ++i)
        heights[i] = Twips::height(buttons[i]);
    const Placement place =
        placement(Twips::windowWidth(this), Twips::windowHeight(this),
                  {Twips::width(introMovie), Twips::height(introMovie)}, heights,
                  {Twips::width(versionPicture), Twips::height(versionPicture)});

    Twips::setLeft(introMovie, place.movieLeft);
    Twips::setTop(introMovie, place.movieTop);
    // Once the slide has begun the buttons keep their places.
    if (slideDelay->isActive()) {
        for (int i = 0; i < ButtonCount; ++i) {
            Twips::setLeft(buttons[i], place.buttonLeft);
            Twips::setTop(buttons[i], place.buttonTops[i]);
        }
    }
    Twips::setLeft(versionPicture, place.imageLeft);
    Twips::setTop(versionPicture, place.imageTop);
}

void StartWindow::startSlide()
{
    slideDelay->stop();
    slideTick->start();
}

void StartWindow::slideStep()
{
    // The progress lives in the buttons' own places: each tick reads them back.
    if (StartWindowLayout::slideStops(Twips::left(enterButton))) {
        slideTick->stop();
        versionPicture->show();
    }
    for (QPushButton *button : {enterButton, exitButton, aboutButton, updateButton, optionsButton})
        Twips::setLeft(button, StartWindowLayout::slid(Twips::left(button)));
}

void StartWindow::showChapters()
{
    // The chapter window is up before this one goes, so the program always has a window.
    ChapterWindow::showNew();
    close();
}

void StartWindow::showOptions()
{
    OptionsDialog::showModal();
}

void StartWindow::openUpdatePage()
{
    // The version in the address is fixed: the update page expects this release's number.
    ShellOpen(this, QString::fromUtf8(BuildSettings::Website) +
                        QStringLiteral("/update.php?version=2.3.0"));
}

void StartWindow::showAbout()
{
    AboutBox::showModal();
}

void StartWindow::exitProgram()
{
    EndProgram();
}
