#pragma once

#include "windows/dialog.h"

class LinkLabel;
class QLabel;
class QPushButton;

// The about box: the product name, the version, links to the website's pages and to the
// support address, and "Back".
class Form4 : public Dialog {
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);
    // Creates the about box, loads it and shows it modally; returns once it is unloaded.
    static void showModal();

    // Centres every control across the window; run once before the window is first shown.
    void load();

    QLabel *Label1 = nullptr;        // "Lexivo"
    QLabel *Label8 = nullptr;        // the version
    QLabel *Label3 = nullptr;        // "To download last update, please visit:"
    LinkLabel *Label2 = nullptr;     // the website's home address
    QLabel *Label9 = nullptr;        // "If you found any erratum in this book, please"
    LinkLabel *Label10 = nullptr;    // the errata page
    QLabel *Label4 = nullptr;        // "For more information, please"
    LinkLabel *Label6 = nullptr;     // the information page
    QLabel *Label7 = nullptr;        // "OR"
    LinkLabel *Label5 = nullptr;     // the support mail address
    QPushButton *Command1 = nullptr; // "Back"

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
