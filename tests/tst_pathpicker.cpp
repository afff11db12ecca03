/*
 * Drives the PathPicker form through its start-up, AR, Music and other modes, which the global
 * BrowseTarget selects before each form is built. It checks the form's layout in twips, the ways a
 * path is accepted, the checks on typed or empty paths, the drive, folder and file list chain, and
 * the picker's modal use from the options dialog. Each test first builds a World, so settings,
 * globals and the current folder start fresh and the recorders catch message boxes as log lines.
 * Depending on the mode, an accepted path lands in the options dialog's boxes or in the stored
 * reader path, which is read back through storedReaderPath, readerPathStored and the ReaderPath
 * global. Where drives matter, volumes are faked through a scoped seam. The last two tests run
 * Main inside the real event loop and end it with exit codes of their own.
 */
#include "outside/registryaccess.h"
#include "outside/seam.h"
#include "outside/volumes.h"
#include "startup/globals.h"
#include "startup/mainroutine.h"
#include "support/fakevolumes.h"
#include "support/mouse.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "windows/drivelist.h"
#include "windows/filelist.h"
#include "windows/folderlist.h"
#include "windows/handcursor.h"
#include "windows/optionsdialog.h"
#include "windows/pathpicker.h"
#include "windows/twips.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Compared exactly with the prompt label, CRLF break included, in the start-up and AR modes and in
// the fresh picker that Main shows.
const QString ReaderPrompt = QStringLiteral("Please select Acrobat Reader Path\r\nWarning: If you "
                                            "selected another program, Lexivo would not work.");

// Adds execute permission for the owner and hands the path back, so a World member can be
// initialised from it. In program mode the file list shows "reader" but not the plain "notes.txt",
// so these bits are what make a file count as a program here.
QString makeExecutable(const QString &path)
{
    QFile::setPermissions(path,
                          QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return path;
}

// The visible top-level windows with this object name.
QList<QWidget *> shownWindows(const QString &name)
{
    QList<QWidget *> found;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // Hidden windows are skipped, so a picker that was closed but not yet destroyed no longer
        // counts.
        if (window->objectName() == name && window->isVisible())
            found << window;
    }
    return found;
}

// A missing value and a stored empty string both come back empty here, which is why
// readerPathStored also looks at the settings file.
QString storedReaderPath()
{
    qint32 type = RegistryAccess::StringValue;
    return RegistryAccess().ReadValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue,
                                      type);
}

bool readerPathStored(const TestEnvironment &env)
{
    QFile file(env.settingsFile());
    // Counts the value as present once the settings file holds the text "Acrobat"; a missing or
    // unreadable file counts as nothing stored.
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("Acrobat");
}

// One test's world: fresh settings and globals, recorders for the outside services, and a
// current folder of its own (the lists start there) holding an executable "reader" and a
// file "notes.txt".
struct World {
    // Declared first because the members below build their paths from it, and members are
    // initialised in declaration order.
    TestEnvironment env;
    Recorders recorders;
    // Taken before the constructor moves to the test folder, so the destructor can put the process
    // back where it was for the next test.
    QString previousFolder = QDir::currentPath();
    // cleanPath gives the same form the lists report, so path() compares equal to this as a plain
    // string.
    QString folder = QDir::cleanPath(env.scratch() + QStringLiteral("start"));
    QString reader = makeExecutable(env.scratchFile(QStringLiteral("start/reader")));
    QString notes = env.scratchFile(QStringLiteral("start/notes.txt"));

    // The lists start on the current folder, so a picker is only ever created after this switch.
    World() { QDir::setCurrent(folder); }
    ~World() { QDir::setCurrent(previousFolder); }

    // A picker loaded for `target` and shown modeless.
    PathPicker *picker(const QString &target)
    {
        // Set before showNew because the form takes its prompt, file pattern and OK behaviour from
        // this global; modes covers each value.
        BrowseTarget = target;
        PathPicker *form = PathPicker::showNew();
        form->activateWindow();
        return form;
    }
};

} // namespace

class TestPathPicker : public QObject {
    Q_OBJECT
private slots:
    void design();
    void modes_data();
    void modes();
    void okTriggers_data();
    void okTriggers();
    void emptyPathBox_data();
    void emptyPathBox();
    void okEnabledExactlyWhileThePathBoxHoldsText();
    void escapeDoesNothing();
    void fileClickFillsThePathBox();
    void fileClickInTheRootFolder();
    void listChain();
    void unavailableDrive_data();
    void unavailableDrive();
    void typedPaths_data();
    void typedPaths();
    void modalShowingForTheOptionsDialog();
    void startUpWithStoredValueThatFailsShowsAFreshPicker();
    void endToEndStartUpStoresTheReaderAndGoesOn();
    void endToEndCloseBoxAtStartUpEndsTheProgram();
};

void TestPathPicker::design()
{
    World world;
    PathPicker *form = world.picker(QString());
    QVERIFY(QTest::qWaitForWindowExposed(form));

    QCOMPARE(form->objectName(), QStringLiteral("PathPicker"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Lexivo"));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    // The client area measures 7005 by 5955 twips, and minimum equal to maximum size above means
    // the user cannot resize it.
    QCOMPARE(Twips::scaleWidth(form), 7005.0f);
    QCOMPARE(Twips::scaleHeight(form), 5955.0f);
    // Frame centre equal to screen centre means the whole window, title bar included, is centred.
    QCOMPARE(form->frameGeometry().center(), form->screen()->geometry().center());

    struct Placed {
        const char *name;
        float left, top, width, height;
    };
    // Each control's left, top, width and height in twips, compared as one list so a failure names
    // the control.
    for (const Placed &p :
         {Placed{"promptLabel", 360, 240, 6495, 495}, Placed{"pathBox", 240, 1080, 5175, 495},
          Placed{"okButton", 5640, 1080, 1215, 495}, Placed{"driveList", 240, 1800, 6615, 315},
          Placed{"folderList", 240, 2160, 6615, 1665}, Placed{"fileList", 240, 3960, 6615, 1650}}) {
        auto *control = form->findChild<QWidget *>(QLatin1String(p.name));
        QVERIFY2(control, p.name);
        const QList<float> placed{Twips::left(control), Twips::top(control), Twips::width(control),
                                  Twips::height(control)};
        QVERIFY2(placed == (QList<float>{p.left, p.top, p.width, p.height}), p.name);
    }

    QCOMPARE(form->pathBox->text(), QString());
    QCOMPARE(form->okButton->text(), QStringLiteral("OK"));
    QVERIFY(!form->okButton->isEnabled());
    QVERIFY(!form->okButton->autoDefault() && !form->okButton->isDefault());
    // A bitmap cursor whose hot spot matches HandCursor's shows that OK uses the hand cursor
    // rather than a stock shape.
    QCOMPARE(form->okButton->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(form->okButton->cursor().hotSpot(), HandCursor().hotSpot());
    QCOMPARE(form->idleTimer->objectName(), QStringLiteral("idleTimer"));
    // The idle timer ticks every 2000 ms and is already running once the form is exposed.
    QCOMPARE(form->idleTimer->interval(), 2000);
    QVERIFY(form->idleTimer->isActive());

    // Focus starts in the drive list; Tab then visits folders, files, the path box and OK.
    QCOMPARE(form->focusWidget(), form->driveList);
    QList<QWidget *> order;
    // Walks the focus chain from the drive list and keeps the first four widgets that take Tab
    // focus; the size bound ends the walk, since the chain is circular.
    for (QWidget *w = form->driveList->nextInFocusChain(); order.size() < 4;
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    }
    QCOMPARE(order,
             (QList<QWidget *>{form->folderList, form->fileList, form->pathBox, form->okButton}));
    QCOMPARE(form->promptLabel->focusPolicy(), Qt::NoFocus);

    // The lists start on the current drive and folder.
    QCOMPARE(form->folderList->path(), world.folder);
    QCOMPARE(form->fileList->path(), world.folder);
}

void TestPathPicker::modes_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("stored");       // the path becomes the stored reader path
    QTest::addColumn<QString>("readerBox"); // the options dialog's boxes afterwards
    QTest::addColumn<QString>("musicBox");
    QTest::addColumn<bool>("stays"); // the picker is still open afterwards

    const QString path = QStringLiteral("<path>");
    // An empty target is start-up mode: the path is stored and Main runs, while the options
    // dialog's boxes keep their old text.
    QTest::newRow("Start-up stores the reader and runs Main")
        << "" << ReaderPrompt << "*.exe" << true << "old reader"
        << "old music" << false;
    QTest::newRow("AR fills only the options dialog's reader box")
        << "AR" << ReaderPrompt << "*.exe" << false << path << "old music" << false;
    QTest::newRow("Music fills only the options dialog's music box")
        << "Music"
        << "Please select Music Path"
        << "*.wav" << false << "old reader" << path << false;
    QTest::newRow("Other text: no prompt, program pattern, OK does nothing")
        << "Options"
        << ""
        << "*.exe" << false << "old reader"
        << "old music" << true;
    // "ar" differs from "AR" only in letter case and lands in the other mode, so the mode
    // comparison is case-sensitive.
    QTest::newRow("Letter case counts in the mode") << "ar"
                                                    << ""
                                                    << "*.exe" << false << "old reader"
                                                    << "old music" << true;
}

void TestPathPicker::modes()
{
    QFETCH(QString, target);
    QFETCH(QString, label);
    QFETCH(QString, pattern);
    QFETCH(bool, stored);
    QFETCH(QString, readerBox);
    QFETCH(QString, musicBox);
    QFETCH(bool, stays);

    World world;
    auto *options = new OptionsDialog;
    // Both boxes start with known text, so a row can show which one the accepted path replaced, if
    // any.
    options->readerPathBox->setText(QStringLiteral("old reader"));
    options->musicPathBox->setText(QStringLiteral("old music"));
    QPointer<PathPicker> form = world.picker(target);

    QCOMPARE(form->promptLabel->text(), label);
    QCOMPARE(form->fileList->pattern(), pattern);

    QTest::keyClicks(form->pathBox, world.reader);
    // The reader path was typed rather than chosen in the list, so OK works on the path box text
    // alone.
    QTest::mouseClick(form->okButton, Qt::LeftButton);

    // No row shows a message box: the executable reader passes wherever it is checked, and the
    // other mode ignores OK.
    QCOMPARE(world.recorders.boxes.size(), 0);
    QCOMPARE(storedReaderPath(), stored ? world.reader : QString());
    QCOMPARE(options->readerPathBox->text(), readerBox == u"<path>" ? world.reader : readerBox);
    QCOMPARE(options->musicPathBox->text(), musicBox == u"<path>" ? world.reader : musicBox);
    if (stays) {
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->pathBox->text(), world.reader);
    } else {
        // The picker goes away through the event loop, so QTRY_VERIFY keeps polling until the
        // QPointer turns null.
        QTRY_VERIFY(form.isNull());
    }
    // Only the start-up mode runs Main, which finds the stored reader and opens the start window.
    QCOMPARE(shownWindows(QStringLiteral("StartWindow")).size(), stored ? 1 : 0);
    // ReaderPath is the global Main fills from the stored value; it stays empty in every mode but
    // start-up.
    QCOMPARE(ReaderPath, stored ? world.reader : QString());
}

void TestPathPicker::okTriggers_data()
{
    // Each row holds a lambda that accepts the picker's path in one of five ways, by keyboard or
    // by mouse.
    QTest::addColumn<std::function<void(PathPicker *)>>("trigger");

    QTest::newRow("Click on OK") << std::function<void(PathPicker *)>(
        [](PathPicker *f) { QTest::mouseClick(f->okButton, Qt::LeftButton); });
    QTest::newRow("Enter in the path box") << std::function<void(PathPicker *)>(
        [](PathPicker *f) { QTest::keyClick(f->pathBox, Qt::Key_Return); });
    QTest::newRow("Keypad Enter in the path box") << std::function<void(PathPicker *)>(
        [](PathPicker *f) { QTest::keyClick(f->pathBox, Qt::Key_Enter, Qt::KeypadModifier); });
    QTest::newRow("Enter in the file list") << std::function<void(PathPicker *)>(
        [](PathPicker *f) { QTest::keyClick(f->fileList, Qt::Key_Return); });
    QTest::newRow("Double-click in the file list")
        << std::function<void(PathPicker *)>([](PathPicker *f) {
               const auto rows = f->fileList->findItems(QStringLiteral("reader"), Qt::MatchExactly);
               doubleClick(f->fileList->viewport(),
                           f->fileList->visualItemRect(rows.first()).center());
           });
}

void TestPathPicker::okTriggers()
{
    QFETCH(std::function<void(PathPicker *)>, trigger);

    World world;
    auto *options = new OptionsDialog;
    QPointer<PathPicker> form = world.picker(QStringLiteral("AR"));
    // Exposure is needed so the item rectangles used for the click below are real screen
    // positions.
    QVERIFY(QTest::qWaitForWindowExposed(form));

    // The reader is chosen in the file list; each trigger then takes it once.
    const auto rows = form->fileList->findItems(QStringLiteral("reader"), Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    QTest::mouseClick(form->fileList->viewport(), Qt::LeftButton, {},
                      form->fileList->visualItemRect(rows.first()).center());
    QCOMPARE(form->pathBox->text(), world.reader);

    // The AR target copies the accepted path into the options dialog's reader box and then closes
    // the picker.
    trigger(form);
    QCOMPARE(options->readerPathBox->text(), world.reader);
    QCOMPARE(world.recorders.boxes.size(), 0);
    QTRY_VERIFY(form.isNull());
}

void TestPathPicker::emptyPathBox_data()
{
    QTest::addColumn<bool>("folderHasFile");
    QTest::addColumn<QString>("key"); // where Enter is pressed

    // The triggers work while OK is disabled; the file test then judges the empty text,
    // which searches the current folder.
    QTest::newRow("Empty text fails in a folder without files") << false << "pathBox";
    QTest::newRow("Empty text passes in a folder with a file") << true << "pathBox";
    QTest::newRow("Enter in the file list with nothing chosen") << false << "fileList";
}

void TestPathPicker::emptyPathBox()
{
    QFETCH(bool, folderHasFile);
    QFETCH(QString, key);

    World world;
    // A folder of its own, with or without one file, becomes the current folder, so the empty text
    // is judged against it; World's destructor still restores the folder from before the test.
    const QString empty = world.env.scratch() + QStringLiteral("empty");
    QDir().mkpath(empty);
    if (folderHasFile)
        writeFile(empty + QStringLiteral("/any.txt"), "x");
    QDir::setCurrent(empty);
    auto *options = new OptionsDialog;
    options->readerPathBox->setText(QStringLiteral("old reader"));
    QPointer<PathPicker> form = world.picker(QStringLiteral("AR"));
    // OK is disabled for empty text, yet Enter in the named control still reaches the accept step.
    QVERIFY(!form->okButton->isEnabled());

    QTest::keyClick(form->findChild<QWidget *>(key), Qt::Key_Return);

    if (folderHasFile) {
        QCOMPARE(world.recorders.boxes.size(), 0);
        // Accepted empty text replaces "old reader" with an empty string.
        QCOMPARE(options->readerPathBox->text(), QString());
        QTRY_VERIFY(form.isNull());
    } else {
        // The recorders log each message box as one line holding its style number and text.
        QCOMPARE(world.recorders.log, QStringList{"MsgBox 16 The path is invalid"});
        QCOMPARE(options->readerPathBox->text(), QStringLiteral("old reader"));
        QVERIFY(form && form->isVisible());
    }
}

void TestPathPicker::okEnabledExactlyWhileThePathBoxHoldsText()
{
    World world;
    PathPicker *form = world.picker(QStringLiteral("AR"));
    // A single space is enough to enable OK; the button follows whether the text is empty, not
    // whether it is blank.
    QTest::keyClick(form->pathBox, Qt::Key_Space);
    QVERIFY2(form->okButton->isEnabled(), "a blank is text");
    QTest::keyClick(form->pathBox, Qt::Key_Backspace);
    QVERIFY(!form->okButton->isEnabled());
    QTest::keyClicks(form->pathBox, QStringLiteral("x"));
    QVERIFY(form->okButton->isEnabled());
    // clear() changes the text without key events, so OK also follows edits made from code.
    form->pathBox->clear();
    QVERIFY(!form->okButton->isEnabled());
}

void TestPathPicker::escapeDoesNothing()
{
    World world;
    QPointer<PathPicker> form = world.picker(QStringLiteral("AR"));
    // Escape in each of these three controls leaves the picker open.
    for (QWidget *control :
         {static_cast<QWidget *>(form->pathBox), static_cast<QWidget *>(form->fileList),
          static_cast<QWidget *>(form->folderList)})
        QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(form && form->isVisible());
}

void TestPathPicker::fileClickFillsThePathBox()
{
    World world;
    PathPicker *form = world.picker(QString());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->fileList->count(), 1); // "notes.txt" is no program
    form->fileList->setFocus();
    // With nothing selected, Down selects the first and only row, and that change of selection
    // alone fills the path box with the folder plus "/reader" and enables OK.
    QTest::keyClick(form->fileList, Qt::Key_Down);
    QCOMPARE(form->pathBox->text(), world.folder + QStringLiteral("/reader"));
    QVERIFY(form->okButton->isEnabled());
}

void TestPathPicker::fileClickInTheRootFolder()
{
    // A program file of our own in "/", the one folder whose path ends in '/'.
    QTemporaryFile inRoot(QStringLiteral("/lexivo-picker-XXXXXX"));
    if (!inRoot.open())
        QSKIP("the root folder is not writable here");
    // Made executable so it appears in the program-pattern file list, as "reader" does.
    makeExecutable(inRoot.fileName());
    // The list shows bare names, so the leading '/' of the temporary path is dropped.
    const QString name = inRoot.fileName().mid(1);

    World world;
    PathPicker *form = world.picker(QString());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // setPath reports Done when the folder list moved, and the file list follows it to "/".
    QCOMPARE(form->folderList->setPath(QStringLiteral("/")), FolderList::Change::Done);
    QCOMPARE(form->fileList->path(), QStringLiteral("/"));
    const auto rows = form->fileList->findItems(name, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    QTest::mouseClick(form->fileList->viewport(), Qt::LeftButton, {},
                      form->fileList->visualItemRect(rows.first()).center());
    // The path box joins folder, '/' and name, so in "/" the text begins with two slashes, for
    // example "//lexivo-picker-abc123".
    QCOMPARE(form->pathBox->text(), QStringLiteral("//") + name);

    // The doubled slash is taken and stored as it stands.
    QTest::keyClick(form->fileList, Qt::Key_Return);
    // Enter in the file list accepts in start-up mode, so the stored value is compared character
    // for character, doubled slash included.
    QCOMPARE(storedReaderPath(), QStringLiteral("//") + name);
}

void TestPathPicker::listChain()
{
    World world;
    // A program one level down, so the file list can be checked after the folder change.
    makeExecutable(world.env.scratchFile(QStringLiteral("start/sub/deeper-tool")));
    const QString mount = QDir::cleanPath(world.env.scratch());
    FakeVolumes volumes;
    // Two ready volumes, the root and the scratch area; the drive list starts on the scratch one
    // because the current folder lies under it.
    volumes.list = {{QStringLiteral("/"), true}, {mount, true}};
    ScopedSeam<Volumes> seam(&volumes);
    PathPicker *form = world.picker(QString());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->driveList->drive(), mount);

    // Opening a folder in the folder list moves the file list there.
    const auto sub = form->folderList->findItems(QStringLiteral("sub"), Qt::MatchExactly);
    QCOMPARE(sub.size(), 1);
    // Scrolled into view first, since the double-click goes to the row's rectangle in the
    // viewport.
    form->folderList->scrollToItem(sub.first());
    doubleClick(form->folderList->viewport(),
                form->folderList->visualItemRect(sub.first()).center());
    QCOMPARE(form->folderList->path(), world.folder + QStringLiteral("/sub"));
    QCOMPARE(form->fileList->path(), world.folder + QStringLiteral("/sub"));
    QCOMPARE(form->fileList->item(0)->text(), QStringLiteral("deeper-tool"));

    // A drive change moves both lists to the drive's root folder.
    form->driveList->setFocus();
    // Up moves to the previous entry, "/", and both lists jump to its root; Down then returns to
    // the scratch volume's root, not to the folder that was left.
    QTest::keyClick(form->driveList, Qt::Key_Up);
    QCOMPARE(form->driveList->drive(), QStringLiteral("/"));
    QCOMPARE(form->folderList->path(), QStringLiteral("/"));
    QCOMPARE(form->fileList->path(), QStringLiteral("/"));
    QTest::keyClick(form->driveList, Qt::Key_Down);
    QCOMPARE(form->folderList->path(), mount);
    QCOMPARE(form->fileList->path(), mount);
    // No drive in this test is unavailable, so no message box appears.
    QCOMPARE(world.recorders.boxes.size(), 0);
}

void TestPathPicker::unavailableDrive_data()
{
    QTest::addColumn<bool>("rootReady");
    QTest::addColumn<QString>("choose");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("driveShown");
    QTest::addColumn<QString>("folder"); // "<start>" for the folder the lists started on

    // Volumes: "/", "/media/cdrom" (no medium), "/mnt/gone" (listed, but its folder is gone).
    QTest::newRow("No medium: one message, then back to the root")
        << true << "/media/cdrom" << QStringList{"MsgBox 16 Driver /media/cdrom is unavailable"}
        << "/"
        << "/";
    // With the root not ready either, the picker stops after the second message: the drive list
    // still shows "/" and the lists stay on the start folder.
    QTest::newRow("Root unavailable too: one more message and no loop")
        << false << "/media/cdrom"
        << QStringList{"MsgBox 16 Driver /media/cdrom is unavailable",
                       "MsgBox 16 Driver / is unavailable"}
        << "/"
        << "<start>";
    // "/mnt/gone" counts as ready but its folder is missing, so the change fails without a message
    // and the drive list keeps the new entry.
    QTest::newRow("Other failure: no message, the lists stay")
        << true << "/mnt/gone" << QStringList{} << "/mnt/gone"
        << "<start>";
}

void TestPathPicker::unavailableDrive()
{
    QFETCH(bool, rootReady);
    QFETCH(QString, choose);
    QFETCH(QStringList, messages);
    QFETCH(QString, driveShown);
    QFETCH(QString, folder);

    World world;
    FakeVolumes volumes;
    // The ready flags are what FakeVolumes reports; only the root's flag varies between rows.
    volumes.list = {{QStringLiteral("/"), rootReady},
                    {QStringLiteral("/media/cdrom"), false},
                    {QStringLiteral("/mnt/gone"), true}};
    ScopedSeam<Volumes> seam(&volumes);
    PathPicker *form = world.picker(QString());
    QCOMPARE(form->driveList->drive(), QStringLiteral("/"));

    // Changing the index from code triggers the same handling as a user's choice in the drive
    // list.
    form->driveList->setCurrentIndex(form->driveList->findText(choose));

    // The "<start>" marker is swapped for the folder World started in.
    const QString expected = folder == u"<start>" ? world.folder : folder;
    QCOMPARE(world.recorders.log, messages);
    QCOMPARE(form->driveList->drive(), driveShown);
    QCOMPARE(form->folderList->path(), expected);
    QCOMPARE(form->fileList->path(), expected);
}

void TestPathPicker::typedPaths_data()
{
    QTest::addColumn<QString>("typed"); // relative to the current folder of the test
    QTest::addColumn<bool>("passes");

    // The pattern only filters the list, so a typed text file passes even in program mode.
    QTest::newRow("File of any type, whatever the pattern") << "start/notes.txt" << true;
    QTest::newRow("Folder fails") << "start" << false;
    QTest::newRow("Missing file fails") << "start/missing" << false;
    // "NOTES.*" matches "notes.txt" despite the case difference, and the stored text keeps the
    // wildcard rather than the matched name.
    QTest::newRow("Wildcard that matches is taken as typed") << "start/NOTES.*" << true;
    QTest::newRow("Wildcard that matches nothing fails") << "start/*.pdf" << false;
}

void TestPathPicker::typedPaths()
{
    QFETCH(QString, typed);
    QFETCH(bool, passes);

    World world;
    auto *options = new OptionsDialog;
    options->readerPathBox->setText(QStringLiteral("old reader"));
    QPointer<PathPicker> form = world.picker(QStringLiteral("AR"));
    // Appending the relative text to scratch() gives a full path, the same way World builds its
    // folder.
    const QString path = world.env.scratch() + typed;
    QTest::keyClicks(form->pathBox, path);
    QTest::keyClick(form->pathBox, Qt::Key_Return);

    if (passes) {
        QCOMPARE(world.recorders.boxes.size(), 0);
        QCOMPARE(options->readerPathBox->text(), path);
        QTRY_VERIFY(form.isNull());
    } else {
        QCOMPARE(world.recorders.log, QStringList{"MsgBox 16 The path is invalid"});
        QCOMPARE(options->readerPathBox->text(), QStringLiteral("old reader"));
        QVERIFY(form && form->isVisible());
        // On failure the typed text stays in the box, so the user can correct it.
        QCOMPARE(form->pathBox->text(), path);
    }
}

void TestPathPicker::modalShowingForTheOptionsDialog()
{
    World world;
    auto *options = new OptionsDialog;
    options->show();
    BrowseTarget = QStringLiteral("Music");
    // "Song.WAV" is the only file the Music pattern "*.wav" lists, so its upper-case extension
    // still matches.
    const QString song = world.env.scratchFile(QStringLiteral("start/Song.WAV"));

    bool typed = false;
    // A zero timer fires once showModal's own event loop is running, which is where the form can
    // be driven; typed proves the lambda ran.
    QTimer::singleShot(0, this, [&] {
        auto *form = qobject_cast<PathPicker *>(QApplication::activeModalWidget());
        QVERIFY2(form, "no modal PathPicker");
        QCOMPARE(form->fileList->count(), 1);
        form->fileList->setFocus();
        QTest::keyClick(form->fileList, Qt::Key_Down);
        QTest::keyClick(form->fileList, Qt::Key_Return);
        typed = true;
    });
    PathPicker::showModal(); // returns once the picker is unloaded
    QVERIFY(typed);
    QCOMPARE(options->musicPathBox->text(), song);
    // The picker is gone, while the options dialog is still shown and is still the same instance.
    QCOMPARE(shownWindows(QStringLiteral("PathPicker")).size(), 0);
    QVERIFY(options->isVisible());
    QCOMPARE(OptionsDialog::instance(), options);
}

void TestPathPicker::startUpWithStoredValueThatFailsShowsAFreshPicker()
{
    // An empty path box passes the file test in a folder with files, is stored, and then
    // fails Main's own test (empty): Main shows a new picker.
    World world;
    QPointer<PathPicker> first = world.picker(QString());
    QTest::keyClick(first->pathBox, Qt::Key_Return);

    QTRY_VERIFY(first.isNull());
    // The settings file holds a value, yet it reads back empty, which storedReaderPath alone could
    // not tell from nothing stored.
    QVERIFY(readerPathStored(world.env));
    QCOMPARE(storedReaderPath(), QString());
    const QList<QWidget *> pickers = shownWindows(QStringLiteral("PathPicker"));
    QCOMPARE(pickers.size(), 1);
    auto *fresh = qobject_cast<PathPicker *>(pickers.first());
    // The fresh picker starts like a first one: empty box, OK disabled and the reader prompt.
    QCOMPARE(fresh->pathBox->text(), QString());
    QVERIFY(!fresh->okButton->isEnabled());
    QCOMPARE(fresh->promptLabel->text(), ReaderPrompt);
}

// The start-up road inside the application's own event loop, with the real settings file:
// Main finds no reader and opens the picker; the user types the reader's path and Enter; the
// path is stored, the picker goes, and Main opens the start window, which stays open.
void TestPathPicker::endToEndStartUpStoresTheReaderAndGoesOn()
{
    World world;
    // There is no settings file yet, so Main finds no stored reader and has to open the picker.
    QVERIFY(!QFile::exists(world.env.settingsFile()));
    // A program of this system stands in for the reader.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sh"));
    QVERIFY2(!program.isEmpty(), "no sh on this system");
    bool startWindowStayed = false;

    // Queued with a zero delay so Main runs inside QApplication::exec below, as it would at a real
    // start.
    QTimer::singleShot(0, this, [&] {
        QVERIFY(Main());
        const QList<QWidget *> pickers = shownWindows(QStringLiteral("PathPicker"));
        QVERIFY2(pickers.size() == 1, "Main did not open the picker");
        auto *text = pickers.first()->findChild<QLineEdit *>(QStringLiteral("pathBox"));
        QVERIFY2(text, "no pathBox");
        QTest::keyClicks(text, program);
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(shownWindows(QStringLiteral("StartWindow")).size(), 1);
        // Had the program taken the moment without windows for its end, it would be gone
        // before this check runs.
        QTimer::singleShot(300, this, [&] {
            startWindowStayed = shownWindows(QStringLiteral("StartWindow")).size() == 1;
            // Exit code 7 comes only from here, so the result shows the loop was ended by this
            // check and not by the program.
            QCoreApplication::exit(7);
        });
    });
    const int result = QApplication::exec();

    QCOMPARE(result, 7);
    QVERIFY(startWindowStayed);
    QCOMPARE(shownWindows(QStringLiteral("PathPicker")).size(), 0);
    // The typed program path ends up in the global, the settings file and the stored value alike.
    QCOMPARE(ReaderPath, program);
    QVERIFY(readerPathStored(world.env));
    QCOMPARE(storedReaderPath(), program);
}

void TestPathPicker::endToEndCloseBoxAtStartUpEndsTheProgram()
{
    World world;
    QTimer::singleShot(0, this, [&] {
        QVERIFY(Main());
        const QList<QWidget *> pickers = shownWindows(QStringLiteral("PathPicker"));
        QVERIFY2(pickers.size() == 1, "Main did not open the picker");
        // The reader is typed but never accepted, so closing must not store it.
        QTest::keyClicks(pickers.first()->findChild<QLineEdit *>(QStringLiteral("pathBox")),
                         world.reader);
        pickers.first()->close(); // what the close box does
    });
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(9); });
    // Ten seconds is the longest the test waits; an exit through the guard gives 9 and fails the
    // check below.
    guard.start(10000);
    const int result = QApplication::exec();

    QCOMPARE(result, 0); // the program ended by itself, not by the guard
    // Nothing is stored and no message box appears: closing counts neither as accepting nor as a
    // failed check.
    QVERIFY(!readerPathStored(world.env));
    QCOMPARE(world.recorders.boxes.size(), 0);
}

LEXIVO_TEST_MAIN(TestPathPicker)
#include "tst_pathpicker.moc"
