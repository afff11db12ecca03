/*
 * Shows the book's chapter window: sixteen radio options in one group (thirteen chapters, cover,
 * introduction, index), "Open" and "Print", and a looping header movie. The constructor builds
 * every control at its design place in twips and chains the tab order; load runs activate, then
 * skins the window and starts the movie, and event reruns activate on each activation. Clicking a
 * chapter stores its index in ChapterIndex, which the side options never change. Both buttons turn
 * the checked state plus ChapterIndex into one document through ChooseDocument, check that the
 * file exists, then hand it to the reader.
 */
#include "windows/form2.h"

#include "outside/messagebox.h"
#include "outside/moviecontrol.h"
#include "outside/printers.h"
#include "outside/programend.h"
#include "outside/readerstart.h"
#include "outside/skin.h"
#include "startup/appfolder.h"
#include "buildsettings.h"
#include "startup/filetest.h"
#include "startup/globals.h"
#include "windows/chapterdocuments.h"
#include "windows/commandbutton.h"
#include "windows/form2layout.h"
#include "windows/handcursor.h"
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

// Built at each call, so the vendor site from the build settings and the fixed page path are
// joined only when the message is shown.
QString readerMissingText()
{
    return QStringLiteral("Acrobat Reader\u00AE is not installed in this computer, you can install "
                          "it from:\r\n") +
           QString::fromUtf8(BuildSettings::ReaderVendorSite) +
           QStringLiteral("products/acrobat/readstep2.html");
}

// Thirteen captions: the entry at index i names chapter i + 1, and that same index reaches
// Option1_Click and ChapterIndex.
const char *const ChapterCaptions[] = {
    "Chapter1: Basics of English",    "Chapter2: English Pronouns",
    "Chapter3: Auxilialry Verbs",     "Chapter4: English Verbs",
    "Chapter5: English Nouns",        "Chapter6: English Adjectives",
    "Chapter7: English Conjunctions", "Chapter8: English Prepositions",
    "Chapter9: Passive",              "Chapter10: Negative",
    "Chapter11: English Questions",   "Chapter12: Additional Grammar",
    "Chapter13: Irregular Verbs",
};

// Left and top are in twips; every option gets the same 2655 by 495 twips size and a white
// background.
QRadioButton *makeOption(QWidget *window, const QString &name, const QString &caption,
                         float left, float top)
{
    auto *option = addControl<QRadioButton>(window, name, {left, top, 2655, 495}, caption);
    setWhiteBackground(option);
    return option;
}

// Every button is created at left 8040 twips; activate later replaces that left and the design
// top.
QPushButton *makeButton(QWidget *window, const char *name, const QString &caption, float top)
{
    return addControl<CommandButton>(window, name, {8040, top, 2895, 495}, caption);
}

} // namespace

Form2::Form2(QWidget *parent) : QWidget(parent, FixedSingleBorder)
{
    setUpWindow(this, "Form2", QStringLiteral("Lexivo"));
    setWhiteBackground(this);
    // The design size; the window opens maximized.
    resize(Twips::toPixels(11400), Twips::toPixels(11010));

    // Each chapter sits 480 twips below the one before: index 12 (chapter 13) gets top 2400 + 480
    // × 12 = 8160.
    for (int index = 0; index < 13; ++index) {
        QRadioButton *option =
            makeOption(this, QStringLiteral("Option1_%1").arg(index),
                       QString::fromUtf8(ChapterCaptions[index]), 3720, 2400 + 480 * index);
        Option1.append(option);
        // The index is captured by value, so each option reports its own chapter.
        connect(option, &QRadioButton::clicked, this, [this, index] { Option1_Click(index); });
    }
    Option4 = makeOption(this, QStringLiteral("Option4"), QStringLiteral("Cover"), 600, 4200);
    Option2 =
        makeOption(this, QStringLiteral("Option2"), QStringLiteral("Introduction"), 600, 5160);
    Option3 = makeOption(this, QStringLiteral("Option3"), QStringLiteral("Index"), 600, 6120);
    // Checking in code does not emit clicked, so ChapterIndex keeps its default 0, which matches
    // this option.
    Option1[0]->setChecked(true);

    Command1 = makeButton(this, "Command1", QStringLiteral("Open"), 5160);
    Command2 = makeButton(this, "Command2", QStringLiteral("Print"), 5760);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);

    ShockwaveFlash1 = addControl<ShockwaveFlash>(this, "ShockwaveFlash1", {360, 0, 11625, 1500});

    // Tab order: chapters 1 to 13, cover, introduction, index, the buttons, the movie.
    QList<QWidget *> order(Option1.begin(), Option1.end());
    order << Option4 << Option2 << Option3 << Command1 << Command2 << ShockwaveFlash1;
    chainTabOrder(order);

    // All sixteen options answer Enter and show the hand, as the buttons do.
    for (QWidget *control : order) {
        // Only the radio buttons are filtered; the command buttons and the movie in the same list
        // are passed over.
        if (qobject_cast<QRadioButton *>(control)) {
            control->installEventFilter(this);
            control->setCursor(HandCursor());
        }
    }

    Option1[0]->setFocus();
}

Form2 *Form2::showNew()
{
    auto *window = new Form2;
    // load runs before the window is maximized, so its layout uses the design size; the activation
    // that follows showing lays it out again.
    window->load();
    window->showMaximized();
    return window;
}

void Form2::load()
{
    // Layout comes first, before the skin and the movie.
    activate();
    SkinWindow(this);
    ShockwaveFlash1->setMovie(AppFolder() + QStringLiteral("Tov2.swf"));
    ShockwaveFlash1->setLoop(true);
}

void Form2::activate()
{
    using namespace Form2Layout;
    // Each size is read at the step that uses it.
    Twips::setLeft(ShockwaveFlash1,
                   movieLeft(Twips::scaleWidth(this), Twips::width(ShockwaveFlash1)));
    // The buttons are placed against the window's outer width and height, while the movie above
    // uses the scaled client width.
    Twips::setLeft(Command1, buttonLeft(Twips::windowWidth(this), Twips::width(Command1)));
    Twips::setLeft(Command2, buttonLeft(Twips::windowWidth(this), Twips::width(Command2)));
    Twips::setTop(Command1, openTop(Twips::windowHeight(this), Twips::height(Command1)));
    Twips::setTop(Command2, printTop(Twips::windowHeight(this), Twips::height(Command2)));
    // The option columns take fixed lefts, whatever the window size.
    for (QRadioButton *option : {Option2, Option3, Option4})
        Twips::setLeft(option, SideOptionsLeft);
    for (QRadioButton *option : Option1)
        Twips::setLeft(option, ChapterOptionsLeft);
}

bool Form2::event(QEvent *event)
{
    // Handled in addition to, not instead of, the usual processing.
    if (event->type() == QEvent::WindowActivate)
        activate();
    return QWidget::event(event);
}

bool Form2::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in any of the options opens the selected document; every other key (the space
    // bar too) keeps its usual meaning.
    if (event->type() == QEvent::KeyPress) {
        // The KeyPress check above makes this a QKeyEvent.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isEnterKey(key)) {
            // Returning true consumes Enter, so the option itself never sees it.
            Command1_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form2::Option1_Click(int index)
{
    // Indices run from 0 to 12, which fit in qint16.
    ChapterIndex = qint16(index);
}

namespace {

// Packs the three side options and the last chapter index; ChooseDocument decides which of them
// wins.
ChapterSelection selectionOf(const Form2 *window)
{
    return {window->Option2->isChecked(), window->Option3->isChecked(),
            window->Option4->isChecked(), window->ChapterIndex};
}

} // namespace

void Form2::Command1_Click()
{
    // Without the reader Open cannot work, so the message is followed by the end of the program.
    if (!FileTest(ReaderPath)) {
        MsgBox(readerMissingText(), MsgError, this);
        EndProgram();
        return;
    }
    // ChooseDocument gives a path relative to the program folder.
    const QString document = AppFolder() + ChooseDocument(selectionOf(this)).relative;
    if (!FileTest(document)) {
        MsgBox(ChapterMissingText, MsgError, this);
        return;
    }
    // A reader that exists but cannot be started is passed over without a word here.
    StartReader(ReaderPath, {document});
}

void Form2::Command2_Click()
{
    if (PrinterCount() == 0) {
        MsgBox(NoPrinterText, MsgPlain, this);
        return;
    }
    // Only AnswerNo cancels; any other answer goes on to print.
    if (MsgBox(PrintQuestionText, MsgQuestion, this) == AnswerNo)
        return;
    const ChapterDocument chosen = ChooseDocument(selectionOf(this));
    const QString document = AppFolder() + chosen.relative;
    // Documents whose testedBeforePrint is false reach the reader unchecked.
    if (chosen.testedBeforePrint && !FileTest(document)) {
        MsgBox(ChapterMissingText, MsgError, this);
        return;
    }
    // The reader path is not checked before printing, so this is where a missing or
    // broken reader shows up: tell the user rather than fail without a trace.
    if (!StartReader(ReaderPath, {QStringLiteral("/p"), QStringLiteral("/h"), document}))
        MsgBox(ReaderNotStartedText, MsgError, this);
}
