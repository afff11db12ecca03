#include "windows/frmoptions.h"

#include "outside/filecopy.h"
#include "outside/messagebox.h"
#include "outside/registryaccess.h"
#include "outside/sound.h"
#include "startup/appfolder.h"
#include "startup/filetest.h"
#include "startup/globals.h"
#include "windows/autosize.h"
#include "windows/commandbutton.h"
#include "windows/form3.h"
#include "windows/screencentre.h"
#include "windows/twips.h"
#include "windows/windowsetup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWindow>

namespace {

FrmOptions *s_loaded = nullptr;

QString musicFile()
{
    return AppFolder() + QStringLiteral("Music.mus");
}

} // namespace

FrmOptions::FrmOptions(QWidget *parent) : Dialog(parent, Qt::Dialog | FixedBorderHints)
{
    setUpWindow(this, "FrmOptions", QStringLiteral("Options"));
    Twips::setFixedClientSize(this, 6990, 2745);

    // Created in tab order.
    Text1 = addControl<QLineEdit>(this, "Text1", {2400, 360, 3735, 375});
    Command4 = addControl<CommandButton>(this, "Command4", {6120, 360, 855, 375},
                                         QStringLiteral("Browse..."));
    Text2 = addControl<QLineEdit>(this, "Text2", {2400, 960, 3735, 375});
    Command3 = addControl<CommandButton>(this, "Command3", {6120, 960, 855, 375},
                                         QStringLiteral("Browse..."));
    Command1 = addControl<CommandButton>(this, "Command1", {240, 1440, 1215, 495},
                                         QStringLiteral("OK"));
    Command2 = addControl<CommandButton>(this, "Command2", {240, 2040, 1215, 495},
                                         QStringLiteral("Cancel"));
    Label1 = addControl<QLabel>(this, "Label1", {360, 360, 1695, 255},
                                QStringLiteral("Acrobat Reader Path:"));
    Label2 = addControl<QLabel>(this, "Label2", {360, 960, 1695, 255},
                                QStringLiteral("Music Path:"));
    Label3 = addControl<QLabel>(this, "Label3", {2400, 1440, 3075, 195},
                                QStringLiteral("If you don't want a music, make it as empty."));
    chainTabOrder({Text1, Command4, Text2, Command3, Command1, Command2});

    // The hint sizes itself to its text; the two box names keep their designed width, which is
    // narrow for this platform's fonts.
    AutoSize(Label3);
    FitCaption(Label1);
    FitCaption(Label2);

    connect(Command4, &QPushButton::clicked, this, [this] { browse(QStringLiteral("AR")); });
    connect(Command3, &QPushButton::clicked, this, [this] { browse(QStringLiteral("Music")); });
    connect(Command1, &QPushButton::clicked, this, &FrmOptions::okAction);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // Enter in either box runs OK's action itself: no button is the default.
    Text1->installEventFilter(this);
    Text2->installEventFilter(this);

    Text1->setFocus();
    s_loaded = this;
}

FrmOptions::~FrmOptions()
{
    if (s_loaded == this)
        s_loaded = nullptr;
}

void FrmOptions::showModal()
{
    auto *window = new FrmOptions;
    window->load();
    centreOnScreen(window);
    // Kept over the window beneath it and out of the taskbar through its native window
    // alone. As a child widget of the start window it would join that window's drawing, which
    // the movie's web view has switched to OpenGL, and the start window would stop repainting.
    if (const QWidget *beneath = QApplication::activeWindow())
        window->windowHandle()->setTransientParent(beneath->windowHandle());
    window->exec();
}

FrmOptions *FrmOptions::instance()
{
    return s_loaded;
}

void FrmOptions::load()
{
    Text1->setText(ReaderPath);
    if (FileTest(musicFile()))
        Text2->setText(musicFile());
    OldMusicPath = Text2->text();
}

void FrmOptions::browse(const QString &target)
{
    BrowseTarget = target;
    Form3::showModal();
}

void FrmOptions::okAction()
{
    const QString readerBox = Text1->text();
    if (!FileTest(readerBox)) {
        MsgBox(QStringLiteral("Acrobat Reader path is invalid"), MsgError, this);
        return;
    }
    const QString musicBox = Text2->text();
    if (!musicBox.isEmpty() && !FileTest(musicBox)) {
        MsgBox(QStringLiteral("Music path is invalid"), MsgError, this);
        return;
    }

    // Stored under one spelling of the key and read back under the other: the settings match
    // key names without regard to case, and ReaderPath then holds what the settings hold.
    qint32 type = RegistryAccess::StringValue;
    Registry().WriteValue(RegistryAccess::LocalMachine, SettingsKeyUpper, ReaderPathValue,
                          readerBox, type);
    const bool stored = Registry().lastWriteStored();
    type = RegistryAccess::StringValue;
    ReaderPath = Registry().ReadValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue, type);
    if (!stored) {
        MsgBox(QStringLiteral("The reader path could not be saved in the settings file %1.")
                   .arg(Registry().userFile()),
               MsgError, this);
        return;
    }

    if (musicBox.isEmpty() && !OldMusicPath.isEmpty()) {
        if (MsgBox(QStringLiteral("Do you want to remove the music?"), MsgQuestion, this) == AnswerNo)
            return;
        StopMusic();
        if (FileTest(musicFile())) {
            if (const FileResult removed = FileDelete(musicFile()); !removed) {
                reportMusicFailure(QStringLiteral("removed"), removed.reason);
                return;
            }
        }
    } else if (!musicBox.isEmpty() && musicBox != OldMusicPath) {
        // Asked whenever a music file is there now, whatever the box held at load.
        if (FileTest(musicFile()) &&
            MsgBox(QStringLiteral("Do you want to replace the music?"), MsgQuestion, this) == AnswerNo)
            return;
        StopMusic();
        if (const FileResult copied = FileCopy(musicBox, musicFile()); !copied) {
            reportMusicFailure(QStringLiteral("copied"), copied.reason);
            return;
        }
        StartMusic();
    }
    close();
}

void FrmOptions::reportMusicFailure(const QString &what, const QString &reason)
{
    MsgBox(QStringLiteral("The music could not be %1: %2.").arg(what, reason), MsgError, this);
    if (FileTest(musicFile()))
        StartMusic();
}

bool FrmOptions::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == Text1 || watched == Text2) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isEnterKey(key)) {
            okAction();
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}

