#pragma once

#include "windows/versionpicture.h"

#include <QWidget>

class QPushButton;
class QTimer;
class MovieControl;

// The start window: full screen and white, with the intro movie, five buttons that slide
// in from the right five seconds after it loads, and the picture of the version number
// that appears when they come to rest.
class StartWindow : public QWidget {
    Q_OBJECT
public:
    explicit StartWindow(QWidget *parent = nullptr);
    // Creates the window, loads it and shows it modeless, covering the whole screen.
    static StartWindow *showNew();

    // Skins the buttons, starts the intro movie and the background music.
    void load();
    // Centres the movie, places the version picture and, while the slide still waits,
    // parks the buttons beyond the right edge. Runs each time the window becomes active.
    void activate();
    // slideDelay: five seconds after loading, hands over to the slide.
    void startSlide();
    // slideTick: one step of the slide.
    void slideStep();

    QPushButton *enterButton = nullptr;   // "Enter"
    QPushButton *exitButton = nullptr;    // "Exit"
    QPushButton *aboutButton = nullptr;   // "About"
    QPushButton *updateButton = nullptr;  // "Check for an update"
    QPushButton *optionsButton = nullptr; // "Options"
    MovieControl *introMovie = nullptr;
    VersionPicture *versionPicture = nullptr;
    QTimer *slideDelay = nullptr;
    QTimer *slideTick = nullptr;

protected:
    bool event(QEvent *event) override;

private:
    QPushButton *addButton(const char *name, const QString &caption, float top);
    void showChapters();
    void showOptions();
    void openUpdatePage();
    void showAbout();
    void exitProgram();
};
