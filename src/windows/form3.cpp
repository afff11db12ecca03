#include "windows/form3.h"

#include "outside/messagebox.h"
#include "outside/registryaccess.h"
#include "startup/filetest.h"
#include "startup/globals.h"
#include "startup/mainroutine.h"
#include "windows/commandbutton.h"
#include "windows/drivelist.h"
#include "windows/filelist.h"
#include "windows/folderlist.h"
#include "windows/frmoptions.h"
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

Form3::Form3(QWidget *parent) : Dialog(parent, FixedSingleBorder)
{
    setUpWindow(this, "Form3", QStringLiteral("Lexivo"));
    Twips::setFixedClientSize(this, 7005, 5955);

    Label1 = addControl<QLabel>(this, "Label1", {360, 240, 6495, 495});
    Text1 = addControl<QLineEdit>(this, "Text1", {240, 1080, 5175, 495});
    // Not a default button: Enter in the path box or the file list takes the path itself.
    Command1 = addControl<CommandButton>(this, "Command1", {5640, 1080, 1215, 495},
                                         QStringLiteral("OK"));
    Command1->setEnabled(false);
    Drive1 = addControl<DriveList>(this, "Drive1", {240, 1800, 6615, 315});
    Dir1 = addControl<FolderList>(this, "Dir1", {240, 2160, 6615, 1665});
    File1 = addControl<FileList>(this, "File1", {240, 3960, 6615, 1650});
    File1->setPattern(QStringLiteral("*.exe"));

    // Ticks for as long as the picker is loaded; nothing listens.
    Timer1 = addTimer(this, "Timer1", 2000);
    Timer1->start();

    chainTabOrder({Drive1, Dir1, File1, Text1, Command1});
    Drive1->setFocus();

    connect(Drive1, &DriveList::driveChanged, this, &Form3::drive1Change);
    connect(Dir1, &FolderList::pathChanged, this, &Form3::dir1Change);
    connect(File1, &FileList::fileClicked, this, &Form3::file1Click);
    connect(File1, &FileList::fileDoubleClicked, this, &Form3::okAction);
    connect(File1, &FileList::returnPressed, this, &Form3::okAction);
    connect(Text1, &QLineEdit::textChanged, this, &Form3::text1Change);
    connect(Text1, &QLineEdit::returnPressed, this, &Form3::okAction);
    connect(Command1, &QPushButton::clicked, this, &Form3::okAction);
}

Form3 *Form3::showNew()
{
    auto *window = new Form3;
    window->load();
    centreOnScreen(window);
    window->show();
    return window;
}

void Form3::showModal()
{
    auto *window = new Form3;
    window->load();
    centreOnScreen(window);
    window->exec();
}

void Form3::load()
{
    if (BrowseTarget == u"AR" || BrowseTarget.isEmpty()) {
        Label1->setText(
            QStringLiteral("Please select Acrobat Reader Path\r\n"
                           "Warning: If you selected another program, Lexivo would not work."));
        File1->setPattern(QStringLiteral("*.exe"));
    } else if (BrowseTarget == u"Music") {
        Label1->setText(QStringLiteral("Please select Music Path"));
        File1->setPattern(QStringLiteral("*.wav"));
    }
}

void Form3::drive1Change()
{
    const FolderList::Change result = Dir1->setPath(Drive1->drive());
    if (result == FolderList::Change::DeviceUnavailable) {
        MsgBox(QStringLiteral("Driver ") + Drive1->drive() + QStringLiteral(" is unavailable"),
               MsgError, this);
        // Runs this handling once more, for "/"; when "/" is the drive shown already, the
        // list does not change and that is the end of it.
        Drive1->setDrive(RootDrive);
    }
    // Any other failure leaves the folder and file lists where they were.
}

void Form3::dir1Change()
{
    File1->setPath(Dir1->path());
}

void Form3::file1Click()
{
    // The separator goes in even after "/", so a file in the root folder reads "//name".
    Text1->setText(Dir1->path() + u'/' + File1->fileName());
}

void Form3::text1Change()
{
    Command1->setEnabled(!Text1->text().isEmpty());
}

void Form3::okAction()
{
    const QString path = Text1->text();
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
        if (FrmOptions *options = FrmOptions::instance())
            options->Text1->setText(path);
        unload();
    } else if (BrowseTarget == u"Music") {
        if (FrmOptions *options = FrmOptions::instance())
            options->Text2->setText(path);
        unload();
    }
}

void Form3::unload()
{
    close();
}

