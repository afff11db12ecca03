#include "windows/form1.h"

#include "outside/moviecontrol.h"
#include "outside/programend.h"
#include "outside/shellopen.h"
#include "outside/skin.h"
#include "outside/sound.h"
#include "startup/appfolder.h"
#include "startup/filetest.h"
#include "windows/commandbutton.h"
#include "windows/form1layout.h"
#include "windows/form2.h"
#include "windows/form4.h"
#include "windows/frmoptions.h"
#include "windows/twips.h"
#include "windows/versionpicture.h"
#include "windows/windowsetup.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <buildsettings.h>

Form1::Form1(QWidget *parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
{
    setUpWindow(this, "Form1", QStringLiteral("Lexivo"));
    setWhiteBackground(this);
    // The design size; full screen replaces it when the window is shown.
    resize(Twips::toPixels(15360), Twips::toPixels(11520));

    Command1 = addButton("Command1", QStringLiteral("Enter"), 8160);
    Command5 = addButton("Command5", QStringLiteral("Options"), 8760);
    Command4 = addButton("Command4", QStringLiteral("Check for an update"), 9360);
    Command3 = addButton("Command3", QStringLiteral("About"), 9960);
    Command2 = addButton("Command2", QStringLiteral("Exit"), 10560);

    ShockwaveFlash1 = addControl<ShockwaveFlash>(this, "ShockwaveFlash1", {600, 240, 6750, 6240});
    // The movie is a tab stop of its own, between "Enter" and "Options".
    ShockwaveFlash1->setFocusPolicy(Qt::TabFocus);

    Image1 = addControl<VersionImage>(this, "Image1", {12000, 6240, 1950, 1710});
    Image1->hide();

    chainTabOrder({Command1, ShockwaveFlash1, Command5, Command4, Command3, Command2});
    // First in the tab order, so it has the focus even while it waits out of sight.
    Command1->setFocus();

    // Timer1 runs from the start: the slide begins five seconds after the window loads.
    Timer1 = addTimer(this, "Timer1", 5000);
    connect(Timer1, &QTimer::timeout, this, &Form1::timer1Timer);
    Timer1->start();
    // The slide steps as often as the system allows; the step fixes its path, not the clock.
    Timer2 = addTimer(this, "Timer2", 1);
    Timer2->setTimerType(Qt::PreciseTimer);
    connect(Timer2, &QTimer::timeout, this, &Form1::timer2Timer);

    connect(Command1, &QPushButton::clicked, this, &Form1::enterClick);
    connect(Command2, &QPushButton::clicked, this, &Form1::exitClick);
    connect(Command3, &QPushButton::clicked, this, &Form1::aboutClick);
    connect(Command4, &QPushButton::clicked, this, &Form1::updateClick);
    connect(Command5, &QPushButton::clicked, this, &Form1::optionsClick);
}

QPushButton *Form1::addButton(const char *name, const QString &caption, float top)
{
    return addControl<CommandButton>(this, name, {12000, top, 3015, 495}, caption);
}

Form1 *Form1::showNew()
{
    auto *window = new Form1;
    window->load();
    // Give the window the screen's size before it shows: the activation lays the controls out
    // for the size it finds, and the window system may report the activation before it has
    // resized the window to full screen.
    window->setGeometry(window->screen()->geometry());
    // The window system reports the activation only after the window is on screen; lay the
    // controls out for that size now, so the first frame already shows the buttons parked
    // out of sight rather than at their design places.
    window->activate();
    window->showFullScreen();
    return window;
}

void Form1::load()
{
    for (QPushButton *button : {Command1, Command2, Command3, Command4, Command5})
        SkinAsElement(button, QStringLiteral("Button"));
    ShockwaveFlash1->setMovie(AppFolder() + QStringLiteral("Tov1.swf"));
    ShockwaveFlash1->setLoop(false);
    if (FileTest(AppFolder() + QStringLiteral("Music.mus")))
        StartMusic();
}

bool Form1::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        activate();
    return QWidget::event(event);
}

void Form1::activate()
{
    using namespace Form1Layout;
    QPushButton *const buttons[ButtonCount] = {Command1, Command2, Command3, Command4, Command5};
    ButtonValues heights;
    for (int i = 0; i < ButtonCount; ++i)
        heights[i] = Twips::height(buttons[i]);
    const Placement place =
        placement(Twips::windowWidth(this), Twips::windowHeight(this),
                  {Twips::width(ShockwaveFlash1), Twips::height(ShockwaveFlash1)}, heights,
                  {Twips::width(Image1), Twips::height(Image1)});

    Twips::setLeft(ShockwaveFlash1, place.movieLeft);
    Twips::setTop(ShockwaveFlash1, place.movieTop);
    // Once the slide has begun the buttons keep their places.
    if (Timer1->isActive()) {
        for (int i = 0; i < ButtonCount; ++i) {
            Twips::setLeft(buttons[i], place.buttonLeft);
            Twips::setTop(buttons[i], place.buttonTops[i]);
        }
    }
    Twips::setLeft(Image1, place.imageLeft);
    Twips::setTop(Image1, place.imageTop);
}

void Form1::timer1Timer()
{
    Timer1->stop();
    Timer2->start();
}

void Form1::timer2Timer()
{
    // The progress lives in the buttons' own places: each tick reads them back.
    if (Form1Layout::slideStops(Twips::left(Command1))) {
        Timer2->stop();
        Image1->show();
    }
    for (QPushButton *button : {Command1, Command2, Command3, Command4, Command5})
        Twips::setLeft(button, Form1Layout::slid(Twips::left(button)));
}

void Form1::enterClick()
{
    // The chapter window is up before this one goes, so the program always has a window.
    Form2::showNew();
    close();
}

void Form1::optionsClick()
{
    FrmOptions::showModal();
}

void Form1::updateClick()
{
    // The version in the address is fixed: the update page expects this release's number.
    ShellOpen(this, QString::fromUtf8(BuildSettings::Website) +
                        QStringLiteral("/update.php?version=2.3.0"));
}

void Form1::aboutClick()
{
    Form4::showModal();
}

void Form1::exitClick()
{
    EndProgram();
}
