#include "windows/pathpicker.h"

#include "outside/messagebox.h"
#include "outside/registryaccess.h"
#include "startup/filetest.h"
#include "startup/globals.h"
#include "startup/mainroutine.h"
#include "windows/commandbutton.h"
#include "windows/drivelist.h"
#include "windows/filelist.h"
#include "windows/folderlist.h"
#include "windows/optionsdialog.h"
#include "windows/screencentre.h"
#include "windows/twips.h"
#include "windows/windowsetup.h"

#include <QEventLoopLocker>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {
const QString RootDrive = QStringLiteral("/");
}

PathPicker::PathPicker(QWidget *parent) : Dialog(parent, FixedSingleBorder)
{
    setUpWindow(this, "PathPicker", QStringLiteral("Lexivo"));
    Twips::setFixedClientSize(this, 7005, 5955);

    promptLabel = addControl<QLabel>(this, "promptLabel", {360, 240, 6495, 495});
    pathBox = addControl<QLineEdit>(this, "pathBox", {240, 1080, 5175, 495});
    // Not a default button: Enter in the path box or the file list takes the path itself.
    okButton =
        addControl<CommandButton>(this, "okButton", {5640, 1080, 1215, 495}, QStringLiteral("OK"));
    okButton->setEnabled(false);
    driveList = addControl<DriveList>(this, "driveList", {240, 1800, 6615, 315});
    folderList = addControl<FolderList>(this, "folderList", {240, 2160, 6615, 1665});
    fileList = addControl<FileList>(this, "fileList", {240, 3960, 6615, 1650});
    fileList->setPattern(QStringLiteral("*.exe"));

    // Ticks for as long as the picker is loaded; nothing listens.
    idleTimer = addTimer(this, "idleTimer", 2000);
    idleTimer->start();

    chainTabOrder({driveList, folderList, fileList, pathBox, okButton});
    driveList->setFocus();

    connect(driveList, &DriveList::driveChanged, this, &PathPicker::onDriveChanged);
    connect(folderList, &FolderList::pathChanged, this, &PathPicker::onFolderChanged);
    connect(fileList, &FileList::fileClicked, this, &PathPicker::onFileClicked);
    connect(fileList, &FileList::fileDoubleClicked, this, &PathPicker::onOk);
    connect(fileList, &FileList::returnPressed, this, &PathPicker::onOk);
    connect(pathBox, &QLineEdit::textChanged, this, &PathPicker::onPathEdited);
    connect(pathBox, &QLineEdit::returnPressed, this, &PathPicker::onOk);
    connect(okButton, &QPushButton::clicked, this, &PathPicker::onOk);
}

PathPicker *PathPicker::showNew()
{
    auto *window = new PathPicker;
    window->load();
    centreOnScreen(window);
    window->show();
    return window;
}

void PathPicker::showModal()
{
    auto *window = new PathPicker;
    window->load();
    centreOnScreen(window);
    window->exec();
}

void PathPicker::load()
{
    if (BrowseTarget == u"AR" || BrowseTarget.isEmpty()) {
        promptLabel->setText(
            QStringLiteral("Please select Acrobat Reader Path\r\n"
                           "Warning: If you selected another program, Lexivo would not work."));
        fileList->setPattern(QStringLiteral("*.exe"));
    } else if (BrowseTarget == u"Music") {
        promptLabel->setText(QStringLiteral("Please select Music Path"));
        fileList->setPattern(QStringLiteral("*.wav"));
    }
}

void PathPicker::onDriveChanged()
{
    const FolderList::Change result = folderList->setPath(driveList->drive());
    if (result == FolderList::Change::DeviceUnavailable) {
        MsgBox(QStringLiteral("Driver ") + driveList->drive() + QStringLiteral(" is unavailable"),
               MsgError, this);
        // Runs this handling once more, for "/"; when "/" is the drive shown already, the
        // list does not change and that is the end of it.
        driveList->setDrive(RootDrive);
    }
    // Any other failure leaves the folder and file lists where they were.
}

void PathPicker::onFolderChanged()
{
    fileList->setPath(folderList->path());
}

void PathPicker::onFileClicked()
{
    // The separator goes in even after "/", so a file in the root folder reads "//name".
    pathBox->setText(folderList->path() + u'/' + fileList->fileName());
}

void PathPicker::onPathEdited()
{
    okButton->setEnabled(!pathBox->text().isEmpty());
}

void PathPicker::onOk()
{
    const QString path = pathBox->text();
    if (!FileTest(path)) {
        MsgBox(QStringLiteral("The path is invalid"), MsgError, this);
        return;
    }
    if (BrowseTarget.isEmpty()) {
        qint32 type = RegistryAccess::StringValue;
        Registry().WriteValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue, path,
                              type);
        // For a moment no window is open: the program must not take that for its end.
        const QEventLoopLocker keepRunning;
        unload();
        Main();
    } else if (BrowseTarget == u"AR") {
        if (OptionsDialog *options = OptionsDialog::instance())
            options->readerPathBox->setText(path);
        unload();
    } else if (BrowseTarget == u"Music") {
        if (OptionsDialog *options = OptionsDialog::instance())
            options->musicPathBox->setText(path);
        unload();
    }
}

void PathPicker::unload()
{
    close();
}
