#include "windows/optionsdialog.h"

#include "outside/filecopy.h"
#include "outside/messagebox.h"
#include "outside/registryaccess.h"
#include "outside/sound.h"
#include "startup/appfolder.h"
#include "startup/filetest.h"
#include "startup/globals.h"
#include "windows/autosize.h"
#include "windows/commandbutton.h"
#include "windows/pathpicker.h"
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

OptionsDialog *s_loaded = nullptr;

QString musicFile()
{
    return AppFolder() + QStringLiteral("Music.mus");
}

} // namespace

OptionsDialog::OptionsDialog(QWidget *parent) : Dialog(parent, Qt::Dialog | FixedBorderHints)
{
    setUpWindow(this, "OptionsDialog", QStringLiteral("Options"));
    Twips::setFixedClientSize(this, 6990, 2745);

    // Created in tab order.
    readerPathBox = addControl<QLineEdit>(this, "readerPathBox", {2400, 360, 3735, 375});
    readerBrowseButton = addControl<CommandButton>(
        this, "readerBrowseButton", {6120, 360, 855, 375}, QStringLiteral("Browse..."));
    musicPathBox = addControl<QLineEdit>(this, "musicPathBox", {2400, 960, 3735, 375});
    musicBrowseButton = addControl<CommandButton>(this, "musicBrowseButton", {6120, 960, 855, 375},
                                                  QStringLiteral("Browse..."));
    okButton =
        addControl<CommandButton>(this, "okButton", {240, 1440, 1215, 495}, QStringLiteral("OK"));
    cancelButton = addControl<CommandButton>(this, "cancelButton", {240, 2040, 1215, 495},
                                             QStringLiteral("Cancel"));
    readerLabel = addControl<QLabel>(this, "readerLabel", {360, 360, 1695, 255},
                                     QStringLiteral("Acrobat Reader Path:"));
    musicLabel = addControl<QLabel>(this, "musicLabel", {360, 960, 1695, 255},
                                    QStringLiteral("Music Path:"));
    hintLabel = addControl<QLabel>(this, "hintLabel", {2400, 1440, 3075, 195},
                                   QStringLiteral("If you don't want a music, make it as empty."));
    chainTabOrder({readerPathBox, readerBrowseButton, musicPathBox, musicBrowseButton, okButton,
                   cancelButton});

    // The hint sizes itself to its text; the two box names keep their designed width, which is
    // narrow for this platform's fonts.
    AutoSize(hintLabel);
    FitCaption(readerLabel);
    FitCaption(musicLabel);

    connect(readerBrowseButton, &QPushButton::clicked, this,
            [this] { browse(QStringLiteral("AR")); });
    connect(musicBrowseButton, &QPushButton::clicked, this,
            [this] { browse(QStringLiteral("Music")); });
    connect(okButton, &QPushButton::clicked, this, &OptionsDialog::onOk);
    connect(cancelButton, &QPushButton::clicked, this, &QWidget::close);
    // Enter in either box runs OK's action itself: no button is the default.
    readerPathBox->installEventFilter(this);
    musicPathBox->installEventFilter(this);

    readerPathBox->setFocus();
    s_loaded = this;
}

OptionsDialog::~OptionsDialog()
{
    if (s_loaded == this)
        s_loaded = nullptr;
}

void OptionsDialog::showModal()
{
    auto *window = new OptionsDialog;
    window->load();
    centreOnScreen(window);
    // Kept over the window beneath it and out of the taskbar through its native window
    // alone. As a child widget of the start window it would join that window's drawing, which
    // the movie's web view has switched to OpenGL, and the start window would stop repainting.
    if (const QWidget *beneath = QApplication::activeWindow())
        window->windowHandle()->setTransientParent(beneath->windowHandle());
    window->exec();
}

OptionsDialog *OptionsDialog::instance()
{
    return s_loaded;
}

void OptionsDialog::load()
{
    readerPathBox->setText(ReaderPath);
    if (FileTest(musicFile()))
        musicPathBox->setText(musicFile());
    oldMusicPath = musicPathBox->text();
}

void OptionsDialog::browse(const QString &target)
{
    BrowseTarget = target;
    PathPicker::showModal();
}

void OptionsDialog::onOk()
{
    const QString readerBox = readerPathBox->text();
    if (!FileTest(readerBox)) {
        MsgBox(QStringLiteral("Acrobat Reader path is invalid"), MsgError, this);
        return;
    }
    const QString musicBox = musicPathBox->text();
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
    ReaderPath =
        Registry().ReadValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue, type);
    if (!stored) {
        MsgBox(QStringLiteral("The reader path could not be saved in the settings file %1.")
                   .arg(Registry().userFile()),
               MsgError, this);
        return;
    }

    if (musicBox.isEmpty() && !oldMusicPath.isEmpty()) {
        if (MsgBox(QStringLiteral("Do you want to remove the music?"), MsgQuestion, this) ==
            AnswerNo)
            return;
        StopMusic();
        if (FileTest(musicFile())) {
            if (const FileResult removed = FileDelete(musicFile()); !removed) {
                reportMusicFailure(QStringLiteral("removed"), removed.reason);
                return;
            }
        }
    } else if (!musicBox.isEmpty() && musicBox != oldMusicPath) {
        // Asked whenever a music file is there now, whatever the box held at load.
        if (FileTest(musicFile()) && MsgBox(QStringLiteral("Do you want to replace the music?"),
                                            MsgQuestion, this) == AnswerNo)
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

void OptionsDialog::reportMusicFailure(const QString &what, const QString &reason)
{
    MsgBox(QStringLiteral("The music could not be %1: %2.").arg(what, reason), MsgError, this);
    if (FileTest(musicFile()))
        StartMusic();
}

bool OptionsDialog::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == readerPathBox || watched == musicPathBox) &&
        event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isEnterKey(key)) {
            onOk();
            return true;
        }
    }
    return Dialog::eventFilter(watched, event);
}
