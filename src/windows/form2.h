#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QRadioButton;
class ShockwaveFlash;

// The chapter window: the book's sixteen documents as one group of options, "Open" and
// "Print", under a looping header movie.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget *parent = nullptr);
    // Creates the window, loads it and shows it modeless, maximized.
    static Form2 *showNew();

    // Layout, window skin, then the header movie; runs before the window is first shown.
    void load();
    // The run-time layout; runs each time the window becomes the active window.
    void activate();

    // The chapter options: element i is chapter i + 1.
    void Option1_Click(int index);
    // "Open": shows the selected document in the reader.
    void Command1_Click();
    // "Print": prints the selected document through the reader.
    void Command2_Click();

    QList<QRadioButton *> Option1; // "Chapter1: ..." to "Chapter13: ..."
    QRadioButton *Option2 = nullptr; // "Introduction"
    QRadioButton *Option3 = nullptr; // "Index"
    QRadioButton *Option4 = nullptr; // "Cover"
    QPushButton *Command1 = nullptr; // "Open"
    QPushButton *Command2 = nullptr; // "Print"
    ShockwaveFlash *ShockwaveFlash1 = nullptr;

    // The chapter option last clicked (0 = chapter 1). Selecting the cover, introduction
    // or index leaves it as it was.
    qint16 ChapterIndex = 0;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
