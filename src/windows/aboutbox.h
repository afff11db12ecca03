#pragma once

#include "windows/dialog.h"

class LinkLabel;
class QLabel;
class QPushButton;

// The about box: the product name, the version, links to the website's pages and to the
// support address, and "Back".
class AboutBox : public Dialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget *parent = nullptr);
    // Creates the about box, loads it and shows it modally; returns once it is unloaded.
    static void showModal();

    // Centres every control across the window; run once before the window is first shown.
    void load();

    QLabel *productLabel = nullptr;    // "Lexivo"
    QLabel *versionLabel = nullptr;    // the version
    QLabel *updateNote = nullptr;      // "To download last update, please visit:"
    LinkLabel *websiteLink = nullptr;  // the website's home address
    QLabel *errataNote = nullptr;      // "If you found any erratum in this book, please"
    LinkLabel *errataLink = nullptr;   // the errata page
    QLabel *infoNote = nullptr;        // "For more information, please"
    LinkLabel *infoLink = nullptr;     // the information page
    QLabel *orLabel = nullptr;         // "OR"
    LinkLabel *mailLink = nullptr;     // the support mail address
    QPushButton *backButton = nullptr; // "Back"

protected:
    bool event(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void centreControls();
    void highlight(LinkLabel *link);
    void resetLinks();
    void openLink(LinkLabel *link);

    float m_centredOnWidth = 0; // the window width the controls were last centred on
};
