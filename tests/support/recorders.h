#pragma once

#include "outside/messagebox.h"
#include "outside/moviecontrol.h"
#include "outside/printers.h"
#include "outside/programend.h"
#include "outside/readerstart.h"
#include "outside/shellopen.h"
#include "outside/skin.h"
#include "outside/sound.h"

#include <QList>
#include <QString>
#include <QStringList>

// Recorders that stand in for the outside services in window tests. Every call is written,
// in order, into one shared log, so a test can check both what was asked and in which order
// across services:
//   "MsgBox 16 This chapter is not existent, please reinstall the program."
//   "StartReader /opt/reader [/p, /h, /book/Chapters/C3.pdf]"
//   "ShellOpen http://..."   "SkinWindow ChapterWindow"   "SkinAsElement enterButton Button"
//   "PlayLoop /book/Music.mus"   "StopMusic"   "Movie /book/Tov2.swf"   "Loop true"
//   "PrinterCount"   "EndProgram"
class Recorders {
public:
    Recorders();  // puts every recorder in place
    ~Recorders(); // puts the real services back

    QStringList log;

    // Answers for the next message boxes, taken in order; when none is left a box answers
    // Yes to a question and OK otherwise.
    QList<int> answers;
    // Every message box shown: its text and its style.
    struct Box {
        QString text;
        int style;
    };
    QList<Box> boxes;

    // The printer count's answer: given at once, or, with holdPrinterCount, only when
    // answerPrinterCount() is called (a print system that takes its time).
    int printerCount = 1;
    bool holdPrinterCount = false;
    void answerPrinterCount();
    bool readerStarts = true;
    struct Start {
        QString program;
        QStringList arguments;
    };
    QList<Start> starts;
    QStringList opened; // ShellOpen targets
    QStringList openedBy; // object name of each ShellOpen's owner window
    int ends = 0;       // EndProgram calls

    // Entries of the log that start with `prefix`.
    QStringList entries(const QString &prefix) const;

private:
    struct Impl;
    Impl *d;
};
