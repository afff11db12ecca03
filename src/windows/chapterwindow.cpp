#include "windows/chapterwindow.h"

#include "buildsettings.h"
#include "outside/messagebox.h"
#include "outside/moviecontrol.h"
#include "outside/printers.h"
#include "outside/programend.h"
#include "outside/readerstart.h"
#include "outside/skin.h"
#include "startup/appfolder.h"
#include "startup/filetest.h"
#include "startup/globals.h"
#include "windows/chapterdocuments.h"
#include "windows/chapterwindowlayout.h"
#include "windows/commandbutton.h"
#include "windows/fixedsize.h"
#include "windows/handcursor.h"
#include "windows/programfocus.h"
#include "windows/twips.h"
#include "windows/windowsetup.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

namespace {

const QString ChapterMissingText =
    QStringLiteral("This chapter is not existent, please reinstall the program.");
const QString NoPrinterText = QStringLiteral("There is no a printer in your computer.");
const QString PrintQuestionText = QStringLiteral("Are you sure you want to print this chapter?");
const QString ReaderNotStartedText = QStringLiteral("The reader could not be started.");

QString readerMissingText()
{
    return QStringLiteral("Acrobat Reader\u00AE is not installed in this computer, you can install "
                          "it from:\r\n") +
           QString::fromUtf8(BuildSettings::ReaderVendorSite) +
           QStringLiteral("products/acrobat/readstep2.html");
}

const char *const ChapterCaptions[] = {
    "Chapter1: Basics of English",
    "Chapter2: English Pronouns",
    "Chapter3: Auxilialry Verbs",
    "Chapter4: English Verbs",
    "Chapter5: English Nouns",
    "Chapter6: English Adjectives",
    "Chapter7: English Conjunctions",
    "Chapter8: English Prepositions",
    "Chapter9: Passive",
    "Chapter10: Negative",
    "Chapter11: English Questions",
    "Chapter12: Additional Grammar",
    "Chapter13: Irregular Verbs",
};

QRadioButton *makeOption(QWidget *window, const QString &name, const QString &caption, float left,
                         float top)
{
    auto *option = addControl<QRadioButton>(window, name, {left, top, 2655, 495}, caption);
    setWhiteBackground(option);
    return option;
}

QPushButton *makeButton(QWidget *window, const char *name, const QString &caption, float top)
{
    return addControl<CommandButton>(window, name, {8040, top, 2895, 495}, caption);
}

} // namespace

ChapterWindow::ChapterWindow(QWidget *parent) : QWidget(parent, FixedSingleBorder)
{
    setUpWindow(this, "ChapterWindow", QStringLiteral("Lexivo"));
    setWhiteBackground(this);
    // The design size, fixed while the window is restored; the window opens maximized.
    keepFixedSize(this, QSize(Twips::toPixels(11400), Twips::toPixels(11010)));

    for (int index = 0; index < 13; ++index) {
        QRadioButton *option =
            makeOption(this, QStringLiteral("chapterOption_%1").arg(index),
                       QString::fromUtf8(ChapterCaptions[index]), 3720, 2400 + 480 * index);
        chapterOptions.append(option);
        connect(option, &QRadioButton::clicked, this, [this, index] { selectChapter(index); });
    }
    coverOption =
        makeOption(this, QStringLiteral("coverOption"), QStringLiteral("Cover"), 600, 4200);
    introductionOption = makeOption(this, QStringLiteral("introductionOption"),
                                    QStringLiteral("Introduction"), 600, 5160);
    indexOption =
        makeOption(this, QStringLiteral("indexOption"), QStringLiteral("Index"), 600, 6120);
    chapterOptions[0]->setChecked(true);

    openButton = makeButton(this, "openButton", QStringLiteral("Open"), 5160);
    printButton = makeButton(this, "printButton", QStringLiteral("Print"), 5760);
    connect(openButton, &QPushButton::clicked, this, &ChapterWindow::openDocument);
    connect(printButton, &QPushButton::clicked, this, &ChapterWindow::printDocument);

    headerMovie = addControl<MovieControl>(this, "headerMovie", {360, 0, 11625, 1500});
    // The movie is a tab stop of its own, the last one.
    headerMovie->setFocusPolicy(Qt::TabFocus);

    // Tab order: chapters 1 to 13, cover, introduction, index, the buttons, the movie.
    QList<QWidget *> order(chapterOptions.begin(), chapterOptions.end());
    order << coverOption << introductionOption << indexOption << openButton << printButton
          << headerMovie;
    chainTabOrder(order);

    // All sixteen options answer Enter and show the hand, as the buttons do.
    for (QWidget *control : order) {
        if (qobject_cast<QRadioButton *>(control)) {
            control->installEventFilter(this);
            control->setCursor(HandCursor());
        }
    }

    chapterOptions[0]->setFocus();
}

ChapterWindow *ChapterWindow::showNew()
{
    auto *window = new ChapterWindow;
    window->load();
    window->showMaximized();
    return window;
}

void ChapterWindow::load()
{
    activate();
    SkinWindow(this);
    headerMovie->setMovie(AppFolder() + QStringLiteral("Tov2.swf"));
    headerMovie->setLoop(true);
}

void ChapterWindow::activate()
{
    using namespace ChapterWindowLayout;
    // Each size is read at the step that uses it.
    Twips::setLeft(headerMovie, movieLeft(Twips::scaleWidth(this), Twips::width(headerMovie)));
    Twips::setLeft(openButton, buttonLeft(Twips::windowWidth(this), Twips::width(openButton)));
    Twips::setLeft(printButton, buttonLeft(Twips::windowWidth(this), Twips::width(printButton)));
    Twips::setTop(openButton, openTop(Twips::windowHeight(this), Twips::height(openButton)));
    Twips::setTop(printButton, printTop(Twips::windowHeight(this), Twips::height(printButton)));
    for (QRadioButton *option : {introductionOption, indexOption, coverOption})
        Twips::setLeft(option, SideOptionsLeft);
    for (QRadioButton *option : chapterOptions)
        Twips::setLeft(option, ChapterOptionsLeft);
}

bool ChapterWindow::event(QEvent *event)
{
    // Only when the focus comes from another of the program's windows: a user coming back
    // from the reader must not have the window laid out again under their hands.
    if (event->type() == QEvent::WindowActivate && ProgramFocus::isSwitchWithinProgram(this))
        activate();
    return QWidget::event(event);
}

bool ChapterWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in any of the options opens the selected document; every other key (the space
    // bar too) keeps its usual meaning.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isEnterKey(key)) {
            openDocument();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChapterWindow::selectChapter(int index)
{
    ChapterIndex = qint16(index);
}

namespace {

ChapterSelection selectionOf(const ChapterWindow *window)
{
    return {window->introductionOption->isChecked(), window->indexOption->isChecked(),
            window->coverOption->isChecked(), window->ChapterIndex};
}

} // namespace

void ChapterWindow::openDocument()
{
    if (!FileTest(ReaderPath)) {
        MsgBox(readerMissingText(), MsgError, this);
        EndProgram();
        return;
    }
    const QString document = AppFolder() + ChooseDocument(selectionOf(this)).relative;
    if (!FileTest(document)) {
        MsgBox(ChapterMissingText, MsgError, this);
        return;
    }
    // A reader that exists but cannot be started is passed over without a word here.
    StartReader(ReaderPath, {document});
}

void ChapterWindow::printDocument()
{
    // The print system may take a while to count its printers: the window goes on drawing
    // and answering meanwhile, and a "Print" clicked again before the count is in is the same
    // print, not a second one.
    if (m_countingPrinters)
        return;
    m_countingPrinters = true;
    CountPrinters(this, [this](int printers) {
        m_countingPrinters = false;
        printCounted(printers);
    });
}

void ChapterWindow::printCounted(int printers)
{
    if (printers == 0) {
        MsgBox(NoPrinterText, MsgPlain, this);
        return;
    }
    if (MsgBox(PrintQuestionText, MsgQuestion, this) == AnswerNo)
        return;
    const ChapterDocument chosen = ChooseDocument(selectionOf(this));
    const QString document = AppFolder() + chosen.relative;
    if (chosen.testedBeforePrint && !FileTest(document)) {
        MsgBox(ChapterMissingText, MsgError, this);
        return;
    }
    // The reader path is not checked before printing, so this is where a missing or
    // broken reader shows up: tell the user rather than fail without a trace.
    if (!StartReader(ReaderPath, {QStringLiteral("/p"), QStringLiteral("/h"), document}))
        MsgBox(ReaderNotStartedText, MsgError, this);
}
