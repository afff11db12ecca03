#pragma once

#include "windows/versionpicture.h"

#include <QWidget>

class QPushButton;
class QTimer;
class ShockwaveFlash;

// The start window: full screen and white, with the intro movie, five buttons that slide
// in from the right five seconds after it loads, and the picture of the version number
// that appears when they come to rest.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    // Creates the window, loads it and shows it modeless, covering the whole screen.
    static Form1 *showNew();

    // Skins the buttons, starts the intro movie and the background music.
    void load();
    // Centres the movie, places the version picture and, while the slide still waits,
    // parks the buttons beyond the right edge. Runs each time the window becomes active.
    void activate();
    // Timer1: five seconds after loading, hands over to the slide.
    void timer1Timer();
    // Timer2: one step of the slide.
    void timer2Timer();

    QPushButton *Command1 = nullptr; // "Enter"
    QPushButton *Command2 = nullptr; // "Exit"
    QPushButton *Command3 = nullptr; // "About"
    QPushButton *Command4 = nullptr; // "Check for an update"
    QPushButton *Command5 = nullptr; // "Options"
    ShockwaveFlash *ShockwaveFlash1 = nullptr;
    VersionImage *Image1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    QPushButton *addButton(const char *name, const QString &caption, float top);
    void enterClick();
    void optionsClick();
    void updateClick();
    void aboutClick();
    void exitClick();
};
