#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class QRadioButton;
class MovieControl;

// The chapter window: the book's sixteen documents as one group of options, "Open" and
// "Print", under a looping header movie.
class ChapterWindow : public QWidget {
    Q_OBJECT
public:
    explicit ChapterWindow(QWidget *parent = nullptr);
    // Creates the window, loads it and shows it modeless, maximized.
    static ChapterWindow *showNew();

    // Layout, window skin, then the header movie; runs before the window is first shown.
    void load();
    // The run-time layout; runs each time the window becomes the active window.
    void activate();

    // The chapter options: element i is chapter i + 1.
    void selectChapter(int index);
    // "Open": shows the selected document in the reader.
    void openDocument();
    // "Print": prints the selected document through the reader, once the printers are counted.
    void printDocument();

    QList<QRadioButton *> chapterOptions;       // "Chapter1: ..." to "Chapter13: ..."
    QRadioButton *introductionOption = nullptr; // "Introduction"
    QRadioButton *indexOption = nullptr;        // "Index"
    QRadioButton *coverOption = nullptr;        // "Cover"
    QPushButton *openButton = nullptr;          // "Open"
    QPushButton *printButton = nullptr;         // "Print"
    MovieControl *headerMovie = nullptr;

    // The chapter option last clicked (0 = chapter 1). Selecting the cover, introduction
    // or index leaves it as it was.
    qint16 ChapterIndex = 0;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The rest of "Print", with the number of printers installed.
    void printCounted(int printers);

    bool m_countingPrinters = false;
};
