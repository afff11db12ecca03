/*
 * Tests Form3, the path picker: its layout and controls, what its OK action does in each mode
 * chosen through BrowseTarget, and the start-up road through Main. Each test builds a World with
 * fresh settings, recorders for message boxes, and a private current folder holding an executable
 * reader and a text file; the World puts the previous folder back when it ends. Pickers are opened
 * through World::picker and driven with QTest key and mouse events. Results are read back from the
 * stored settings, the options dialog's boxes, ReaderPath, the recorder log and the visible
 * top-level windows.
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
#include "windows/drivelist.h"
#include "windows/filelist.h"
#include "windows/folderlist.h"
#include "windows/form3.h"
#include "windows/frmoptions.h"
#include "windows/handcursor.h"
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

// The label text expected in the start-up and AR modes, compared exactly, with the carriage return
// and line feed included.
const QString ReaderPrompt = QStringLiteral("Please select Acrobat Reader Path\r\nWarning: If you "
                                            "selected another program, Lexivo would not work.");

// Adds the execute bits to whatever permissions the file already has. It returns the path so that
// it can be used inline, as in World's member initialisers; the program pattern of the file list
// then shows the file.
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
        if (window->objectName() == name && window->isVisible())
            found << window;
    }
    return found;
}

// Empty both when nothing was stored and when an empty text was stored; readerPathStored tells the
// two apart.
QString storedReaderPath()
{
    qint32 type = RegistryAccess::StringValue;
    return RegistryAccess().ReadValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue,
                                      type);
}

// Looks into the raw settings file, since the read-back value alone cannot show whether an empty
// path was stored.
bool readerPathStored(const TestEnvironment &env)
{
    QFile file(env.settingsFile());
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("Acrobat");
}

// One test's world: fresh settings and globals, recorders for the outside services, and a
// current folder of its own (the lists start there) holding an executable "reader" and a
// file "notes.txt".
struct World {
    // Members are built in declaration order, so env must come first: the scratch folder exists
    // before the later members build paths in it.
    TestEnvironment env;
    Recorders recorders;
    // Captured during member initialisation, before the constructor body changes the current
    // folder.
    QString previousFolder = QDir::currentPath();
    // cleanPath drops any trailing separator, so this compares equal to the lists' paths.
    QString folder = QDir::cleanPath(env.scratch() + QStringLiteral("start"));
    QString reader = makeExecutable(env.scratchFile(QStringLiteral("start/reader")));
    QString notes = env.scratchFile(QStringLiteral("start/notes.txt"));

    // Runs after every member, so the folder already holds both files when it becomes current.
    // Members are destroyed after the destructor body, so the folder is restored before env goes
    // away.
    World() { QDir::setCurrent(folder); }
    ~World() { QDir::setCurrent(previousFolder); }

    // A picker loaded for `target` and shown modeless.
    Form3 *picker(const QString &target)
    {
        // Form3 reads this global when it loads, so it must be set before showNew.
        BrowseTarget = target;
        Form3 *form = Form3::showNew();
        form->activateWindow();
        return form;
    }
};

} // namespace

class TestForm3 : public QObject {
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

void TestForm3::design()
{
    World world;
    Form3 *form = world.picker(QString());
    QVERIFY(QTest::qWaitForWindowExposed(form));

    QCOMPARE(form->objectName(), QStringLiteral("Form3"));
    QCOMPARE(form->windowTitle(), QStringLiteral("Lexivo"));
    QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QCOMPARE(Twips::scaleWidth(form), 7005.0f);
    QCOMPARE(Twips::scaleHeight(form), 5955.0f);
    QCOMPARE(form->frameGeometry().center(), form->screen()->geometry().center());

    struct Placed {
        const char *name;
        float left, top, width, height;
    };
    // Expected positions in twips for each control, as name, left, top, width and height.
    for (const Placed &p :
         {Placed{"Label1", 360, 240, 6495, 495}, Placed{"Text1", 240, 1080, 5175, 495},
          Placed{"Command1", 5640, 1080, 1215, 495}, Placed{"Drive1", 240, 1800, 6615, 315},
          Placed{"Dir1", 240, 2160, 6615, 1665}, Placed{"File1", 240, 3960, 6615, 1650}}) {
        auto *control = form->findChild<QWidget *>(QLatin1String(p.name));
        QVERIFY2(control, p.name);
        const QList<float> placed{Twips::left(control), Twips::top(control), Twips::width(control),
                                  Twips::height(control)};
        // Comparing all four values as one list lets the failure message name the control.
        QVERIFY2(placed == (QList<float>{p.left, p.top, p.width, p.height}), p.name);
    }

    QCOMPARE(form->Text1->text(), QString());
    QCOMPARE(form->Command1->text(), QStringLiteral("OK"));
    QVERIFY(!form->Command1->isEnabled());
    QVERIFY(!form->Command1->autoDefault() && !form->Command1->isDefault());
    QCOMPARE(form->Command1->cursor().shape(), Qt::BitmapCursor);
    QCOMPARE(form->Command1->cursor().hotSpot(), HandCursor().hotSpot());
    QCOMPARE(form->Timer1->objectName(), QStringLiteral("Timer1"));
    QCOMPARE(form->Timer1->interval(), 2000);
    QVERIFY(form->Timer1->isActive());

    // Focus starts in the drive list; Tab then visits folders, files, the path box and OK.
    QCOMPARE(form->focusWidget(), form->Drive1);
    QList<QWidget *> order;
    // Walks the focus chain from the drive list and keeps only widgets that take Tab focus,
    // stopping at the first four.
    for (QWidget *w = form->Drive1->nextInFocusChain(); order.size() < 4;
         w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w;
    }
    QCOMPARE(order, (QList<QWidget *>{form->Dir1, form->File1, form->Text1, form->Command1}));
    QCOMPARE(form->Label1->focusPolicy(), Qt::NoFocus);

    // The lists start on the current drive and folder.
    QCOMPARE(form->Dir1->path(), world.folder);
    QCOMPARE(form->File1->path(), world.folder);
}

// `<path>` stands for the reader's scratch path, which is known only at run time. The empty target
// stores the path and runs Main. AR and Music each fill one options box. Any other text, including
// `ar` in lower case, leaves OK without effect and the picker open.
void TestForm3::modes_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("stored");       // the path becomes the stored reader path
    QTest::addColumn<QString>("readerBox"); // the options dialog's boxes afterwards
    QTest::addColumn<QString>("musicBox");
    QTest::addColumn<bool>("stays"); // the picker is still open afterwards

    const QString path = QStringLiteral("<path>");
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
    QTest::newRow("Letter case counts in the mode") << "ar"
                                                    << ""
                                                    << "*.exe" << false << "old reader"
                                                    << "old music" << true;
}

void TestForm3::modes()
{
    QFETCH(QString, target);
    QFETCH(QString, label);
    QFETCH(QString, pattern);
    QFETCH(bool, stored);
    QFETCH(QString, readerBox);
    QFETCH(QString, musicBox);
    QFETCH(bool, stays);

    World world;
    // The options dialog exists before the picker, so OK in the AR and Music modes has boxes to
    // fill.
    auto *options = new FrmOptions;
    options->Text1->setText(QStringLiteral("old reader"));
    options->Text2->setText(QStringLiteral("old music"));
    QPointer<Form3> form = world.picker(target);

    QCOMPARE(form->Label1->text(), label);
    QCOMPARE(form->File1->pattern(), pattern);

    // Typing the reader's path enables OK; it also passes the file test, so no row expects a
    // message box.
    QTest::keyClicks(form->Text1, world.reader);
    QTest::mouseClick(form->Command1, Qt::LeftButton);

    QCOMPARE(world.recorders.boxes.size(), 0);
    QCOMPARE(storedReaderPath(), stored ? world.reader : QString());
    QCOMPARE(options->Text1->text(), readerBox == u"<path>" ? world.reader : readerBox);
    QCOMPARE(options->Text2->text(), musicBox == u"<path>" ? world.reader : musicBox);
    if (stays) {
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->Text1->text(), world.reader);
    } else {
        // The picker is deleted only as events are processed; QTRY_VERIFY keeps the loop running
        // until the QPointer turns null.
        QTRY_VERIFY(form.isNull());
    }
    // Only the start-up mode runs Main, which finds the stored reader and opens the start window.
    QCOMPARE(shownWindows(QStringLiteral("Form1")).size(), stored ? 1 : 0);
    // Only Main sets ReaderPath, so the other modes leave it empty.
    QCOMPARE(ReaderPath, stored ? world.reader : QString());
}

// Every row is a different way to set off OK. Enter and keypad Enter in the path box, and Enter
// and a double-click in the file list, must all act like a click on OK.
void TestForm3::okTriggers_data()
{
    QTest::addColumn<std::function<void(Form3 *)>>("trigger");

    QTest::newRow("Click on OK") << std::function<void(Form3 *)>(
        [](Form3 *f) { QTest::mouseClick(f->Command1, Qt::LeftButton); });
    QTest::newRow("Enter in the path box") << std::function<void(Form3 *)>(
        [](Form3 *f) { QTest::keyClick(f->Text1, Qt::Key_Return); });
    QTest::newRow("Keypad Enter in the path box") << std::function<void(Form3 *)>(
        [](Form3 *f) { QTest::keyClick(f->Text1, Qt::Key_Enter, Qt::KeypadModifier); });
    QTest::newRow("Enter in the file list") << std::function<void(Form3 *)>(
        [](Form3 *f) { QTest::keyClick(f->File1, Qt::Key_Return); });
    QTest::newRow("Double-click in the file list") << std::function<void(Form3 *)>([](Form3 *f) {
        const auto rows = f->File1->findItems(QStringLiteral("reader"), Qt::MatchExactly);
        // Clicks at the row's centre in viewport coordinates, where the list takes mouse input.
        doubleClick(f->File1->viewport(), f->File1->visualItemRect(rows.first()).center());
    });
}

void TestForm3::okTriggers()
{
    QFETCH(std::function<void(Form3 *)>, trigger);

    World world;
    auto *options = new FrmOptions;
    QPointer<Form3> form = world.picker(QStringLiteral("AR"));
    QVERIFY(QTest::qWaitForWindowExposed(form));

    // The reader is chosen in the file list; each trigger then takes it once.
    const auto rows = form->File1->findItems(QStringLiteral("reader"), Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    // A single click on the row alone fills the path box with the full path.
    QTest::mouseClick(form->File1->viewport(), Qt::LeftButton, {},
                      form->File1->visualItemRect(rows.first()).center());
    QCOMPARE(form->Text1->text(), world.reader);

    trigger(form);
    // In AR mode the chosen path lands in the options dialog's reader box.
    QCOMPARE(options->Text1->text(), world.reader);
    QCOMPARE(world.recorders.boxes.size(), 0);
    QTRY_VERIFY(form.isNull());
}

void TestForm3::emptyPathBox_data()
{
    QTest::addColumn<bool>("folderHasFile");
    QTest::addColumn<QString>("key"); // where Enter is pressed

    // The triggers work while OK is disabled; the file test then judges the empty text,
    // which searches the current folder.
    QTest::newRow("Empty text fails in a folder without files") << false << "Text1";
    QTest::newRow("Empty text passes in a folder with a file") << true << "Text1";
    // With no file chosen the path box stays empty, so Enter in the file list judges the empty
    // text too.
    QTest::newRow("Enter in the file list with nothing chosen") << false << "File1";
}

void TestForm3::emptyPathBox()
{
    QFETCH(bool, folderHasFile);
    QFETCH(QString, key);

    World world;
    const QString empty = world.env.scratch() + QStringLiteral("empty");
    QDir().mkpath(empty);
    if (folderHasFile)
        writeFile(empty + QStringLiteral("/any.txt"), "x");
    // No need to set it back here; World's destructor restores the folder that was current before
    // the test.
    QDir::setCurrent(empty);
    auto *options = new FrmOptions;
    options->Text1->setText(QStringLiteral("old reader"));
    QPointer<Form3> form = world.picker(QStringLiteral("AR"));
    QVERIFY(!form->Command1->isEnabled());

    // The control is looked up by the object name given in the row.
    QTest::keyClick(form->findChild<QWidget *>(key), Qt::Key_Return);

    if (folderHasFile) {
        QCOMPARE(world.recorders.boxes.size(), 0);
        // The empty text passes and replaces the old reader box's value with nothing.
        QCOMPARE(options->Text1->text(), QString());
        QTRY_VERIFY(form.isNull());
    } else {
        // A failing path gives one message box, keeps the old box value and leaves the picker
        // open.
        QCOMPARE(world.recorders.log, QStringList{"MsgBox 16 The path is invalid"});
        QCOMPARE(options->Text1->text(), QStringLiteral("old reader"));
        QVERIFY(form && form->isVisible());
    }
}

// OK follows any change to the text, including a single blank and a programmatic clear, not just
// key presses.
void TestForm3::okEnabledExactlyWhileThePathBoxHoldsText()
{
    World world;
    Form3 *form = world.picker(QStringLiteral("AR"));
    QTest::keyClick(form->Text1, Qt::Key_Space);
    QVERIFY2(form->Command1->isEnabled(), "a blank is text");
    QTest::keyClick(form->Text1, Qt::Key_Backspace);
    QVERIFY(!form->Command1->isEnabled());
    QTest::keyClicks(form->Text1, QStringLiteral("x"));
    QVERIFY(form->Command1->isEnabled());
    form->Text1->clear();
    QVERIFY(!form->Command1->isEnabled());
}

void TestForm3::escapeDoesNothing()
{
    World world;
    QPointer<Form3> form = world.picker(QStringLiteral("AR"));
    // Escape in each of the three controls must neither close nor cancel the picker.
    for (QWidget *control :
         {static_cast<QWidget *>(form->Text1), static_cast<QWidget *>(form->File1),
          static_cast<QWidget *>(form->Dir1)})
        QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(form && form->isVisible());
}

void TestForm3::fileClickFillsThePathBox()
{
    World world;
    Form3 *form = world.picker(QString());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // With the empty target the pattern is the program one, so only the executable reader is
    // listed.
    QCOMPARE(form->File1->count(), 1); // "notes.txt" is no program
    form->File1->setFocus();
    // Moving the current row with Down is enough to fill the path box; no click is needed.
    QTest::keyClick(form->File1, Qt::Key_Down);
    QCOMPARE(form->Text1->text(), world.folder + QStringLiteral("/reader"));
    QVERIFY(form->Command1->isEnabled());
}

void TestForm3::fileClickInTheRootFolder()
{
    // A program file of our own in "/", the one folder whose path ends in '/'.
    QTemporaryFile inRoot(QStringLiteral("/lexivo-picker-XXXXXX"));
    if (!inRoot.open())
        QSKIP("the root folder is not writable here");
    makeExecutable(inRoot.fileName());
    // Drops the leading slash to get the bare file name as the list shows it.
    const QString name = inRoot.fileName().mid(1);

    World world;
    Form3 *form = world.picker(QString());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QCOMPARE(form->Dir1->setPath(QStringLiteral("/")), FolderList::Change::Done);
    QCOMPARE(form->File1->path(), QStringLiteral("/"));
    const auto rows = form->File1->findItems(name, Qt::MatchExactly);
    QCOMPARE(rows.size(), 1);
    QTest::mouseClick(form->File1->viewport(), Qt::LeftButton, {},
                      form->File1->visualItemRect(rows.first()).center());
    // The folder `/` and the separator are joined as they stand. For a file `/lexivo-picker-X1`
    // this gives `//lexivo-picker-X1`.
    QCOMPARE(form->Text1->text(), QStringLiteral("//") + name);

    // The doubled slash is taken and stored as it stands.
    QTest::keyClick(form->File1, Qt::Key_Return);
    // Enter in the file list with the empty target stores the text unchanged, doubled slash
    // included.
    QCOMPARE(storedReaderPath(), QStringLiteral("//") + name);
}

void TestForm3::listChain()
{
    World world;
    // Makes `start/sub` and a program inside it, so the file list has something to show there.
    makeExecutable(world.env.scratchFile(QStringLiteral("start/sub/deeper-tool")));
    const QString mount = QDir::cleanPath(world.env.scratch());
    FakeVolumes volumes;
    // Two ready volumes: the root, and the scratch folder as a mount of its own.
    volumes.list = {{QStringLiteral("/"), true}, {mount, true}};
    ScopedSeam<Volumes> seam(&volumes);
    Form3 *form = world.picker(QString());
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The current folder lies under both volumes, and the drive list shows the more specific one,
    // the scratch mount.
    QCOMPARE(form->Drive1->drive(), mount);

    // Opening a folder in the folder list moves the file list there.
    const auto sub = form->Dir1->findItems(QStringLiteral("sub"), Qt::MatchExactly);
    QCOMPARE(sub.size(), 1);
    // Scrolled into view first, so its visual rect lies inside the viewport for the double-click.
    form->Dir1->scrollToItem(sub.first());
    doubleClick(form->Dir1->viewport(), form->Dir1->visualItemRect(sub.first()).center());
    QCOMPARE(form->Dir1->path(), world.folder + QStringLiteral("/sub"));
    QCOMPARE(form->File1->path(), world.folder + QStringLiteral("/sub"));
    QCOMPARE(form->File1->item(0)->text(), QStringLiteral("deeper-tool"));

    // A drive change moves both lists to the drive's root folder.
    form->Drive1->setFocus();
    // Up moves to the root volume listed first; Down moves back to the scratch mount.
    QTest::keyClick(form->Drive1, Qt::Key_Up);
    QCOMPARE(form->Drive1->drive(), QStringLiteral("/"));
    QCOMPARE(form->Dir1->path(), QStringLiteral("/"));
    QCOMPARE(form->File1->path(), QStringLiteral("/"));
    QTest::keyClick(form->Drive1, Qt::Key_Down);
    QCOMPARE(form->Dir1->path(), mount);
    QCOMPARE(form->File1->path(), mount);
    QCOMPARE(world.recorders.boxes.size(), 0);
}

void TestForm3::unavailableDrive_data()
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
    // The fallback to the root fails too; one more message appears, the lists stay where they
    // started, and nothing retries again.
    QTest::newRow("Root unavailable too: one more message and no loop")
        << false << "/media/cdrom"
        << QStringList{"MsgBox 16 Driver /media/cdrom is unavailable",
                       "MsgBox 16 Driver / is unavailable"}
        << "/"
        << "<start>";
    // The volume is ready, but its folder is missing: the drive list keeps showing it, no message
    // appears, and the lists do not move.
    QTest::newRow("Other failure: no message, the lists stay")
        << true << "/mnt/gone" << QStringList{} << "/mnt/gone"
        << "<start>";
}

void TestForm3::unavailableDrive()
{
    QFETCH(bool, rootReady);
    QFETCH(QString, choose);
    QFETCH(QStringList, messages);
    QFETCH(QString, driveShown);
    QFETCH(QString, folder);

    World world;
    FakeVolumes volumes;
    volumes.list = {{QStringLiteral("/"), rootReady},
                    {QStringLiteral("/media/cdrom"), false},
                    {QStringLiteral("/mnt/gone"), true}};
    ScopedSeam<Volumes> seam(&volumes);
    Form3 *form = world.picker(QString());
    // Of these volumes only `/` holds the scratch folder, so the root is shown at the start.
    QCOMPARE(form->Drive1->drive(), QStringLiteral("/"));

    // A programmatic index change is enough to set off the drive change.
    form->Drive1->setCurrentIndex(form->Drive1->findText(choose));

    const QString expected = folder == u"<start>" ? world.folder : folder;
    QCOMPARE(world.recorders.log, messages);
    QCOMPARE(form->Drive1->drive(), driveShown);
    QCOMPARE(form->Dir1->path(), expected);
    QCOMPARE(form->File1->path(), expected);
}

// Typed text is judged by the file test alone, not by the list's pattern, and a matching wildcard
// is kept as typed rather than expanded.
void TestForm3::typedPaths_data()
{
    QTest::addColumn<QString>("typed"); // relative to the current folder of the test
    QTest::addColumn<bool>("passes");

    QTest::newRow("File of any type, whatever the pattern") << "start/notes.txt" << true;
    QTest::newRow("Folder fails") << "start" << false;
    QTest::newRow("Missing file fails") << "start/missing" << false;
    QTest::newRow("Wildcard that matches is taken as typed") << "start/NOTES.*" << true;
    QTest::newRow("Wildcard that matches nothing fails") << "start/*.pdf" << false;
}

void TestForm3::typedPaths()
{
    QFETCH(QString, typed);
    QFETCH(bool, passes);

    World world;
    auto *options = new FrmOptions;
    options->Text1->setText(QStringLiteral("old reader"));
    QPointer<Form3> form = world.picker(QStringLiteral("AR"));
    // The scratch path already ends in a separator, so the relative text is simply appended.
    const QString path = world.env.scratch() + typed;
    QTest::keyClicks(form->Text1, path);
    QTest::keyClick(form->Text1, Qt::Key_Return);

    if (passes) {
        QCOMPARE(world.recorders.boxes.size(), 0);
        QCOMPARE(options->Text1->text(), path);
        QTRY_VERIFY(form.isNull());
    } else {
        QCOMPARE(world.recorders.log, QStringList{"MsgBox 16 The path is invalid"});
        QCOMPARE(options->Text1->text(), QStringLiteral("old reader"));
        QVERIFY(form && form->isVisible());
        QCOMPARE(form->Text1->text(), path);
    }
}

void TestForm3::modalShowingForTheOptionsDialog()
{
    World world;
    auto *options = new FrmOptions;
    options->show();
    BrowseTarget = QStringLiteral("Music");
    const QString song = world.env.scratchFile(QStringLiteral("start/Song.WAV"));

    bool typed = false;
    // A zero-delay timer fires inside the modal loop that showModal starts, which is the only way
    // to act while showModal blocks.
    QTimer::singleShot(0, this, [&] {
        auto *form = qobject_cast<Form3 *>(QApplication::activeModalWidget());
        QVERIFY2(form, "no modal Form3");
        // The Music pattern matches `Song.WAV` despite the letter case, and excludes both the
        // reader and the text file.
        QCOMPARE(form->File1->count(), 1);
        form->File1->setFocus();
        QTest::keyClick(form->File1, Qt::Key_Down);
        QTest::keyClick(form->File1, Qt::Key_Return);
        typed = true;
    });
    Form3::showModal(); // returns once the picker is unloaded
    QVERIFY(typed);
    QCOMPARE(options->Text2->text(), song);
    QCOMPARE(shownWindows(QStringLiteral("Form3")).size(), 0);
    QVERIFY(options->isVisible());
    // Showing the picker modally must neither close nor replace the options dialog.
    QCOMPARE(FrmOptions::instance(), options);
}

void TestForm3::startUpWithStoredValueThatFailsShowsAFreshPicker()
{
    // An empty path box passes the file test in a folder with files, is stored, and then
    // fails Main's own test (empty): Main shows a new picker.
    World world;
    QPointer<Form3> first = world.picker(QString());
    // The World's folder holds files, so the empty text passes the file test and is stored.
    QTest::keyClick(first->Text1, Qt::Key_Return);

    QTRY_VERIFY(first.isNull());
    QVERIFY(readerPathStored(world.env));
    QCOMPARE(storedReaderPath(), QString());
    // Exactly one picker is visible: the fresh one Main opens, since the first was deleted.
    const QList<QWidget *> pickers = shownWindows(QStringLiteral("Form3"));
    QCOMPARE(pickers.size(), 1);
    auto *fresh = qobject_cast<Form3 *>(pickers.first());
    QCOMPARE(fresh->Text1->text(), QString());
    QVERIFY(!fresh->Command1->isEnabled());
    QCOMPARE(fresh->Label1->text(), ReaderPrompt);
}

// The start-up road inside the application's own event loop, with the real settings file:
// Main finds no reader and opens the picker; the user types the reader's path and Enter; the
// path is stored, the picker goes, and Main opens the start window, which stays open.
void TestForm3::endToEndStartUpStoresTheReaderAndGoesOn()
{
    World world;
    // With no settings file Main finds no stored reader and must open the picker.
    QVERIFY(!QFile::exists(world.env.settingsFile()));
    // A program of this system stands in for the reader.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("sh"));
    QVERIFY2(!program.isEmpty(), "no sh on this system");
    bool startWindowStayed = false;

    // Fires only once exec has started the loop, so Main runs inside the application's own event
    // loop.
    QTimer::singleShot(0, this, [&] {
        QVERIFY(Main());
        const QList<QWidget *> pickers = shownWindows(QStringLiteral("Form3"));
        QVERIFY2(pickers.size() == 1, "Main did not open the picker");
        auto *text = pickers.first()->findChild<QLineEdit *>(QStringLiteral("Text1"));
        QVERIFY2(text, "no Text1");
        QTest::keyClicks(text, program);
        QTest::keyClick(text, Qt::Key_Return);
        QCOMPARE(shownWindows(QStringLiteral("Form1")).size(), 1);
        // Had the program taken the moment without windows for its end, it would be gone
        // before this check runs.
        QTimer::singleShot(300, this, [&] {
            startWindowStayed = shownWindows(QStringLiteral("Form1")).size() == 1;
            // A code of its own, so the result shows that this timer, not the program, ended the
            // loop.
            QCoreApplication::exit(7);
        });
    });
    const int result = QApplication::exec();

    QCOMPARE(result, 7);
    QVERIFY(startWindowStayed);
    QCOMPARE(shownWindows(QStringLiteral("Form3")).size(), 0);
    QCOMPARE(ReaderPath, program);
    QVERIFY(readerPathStored(world.env));
    QCOMPARE(storedReaderPath(), program);
}

void TestForm3::endToEndCloseBoxAtStartUpEndsTheProgram()
{
    World world;
    QTimer::singleShot(0, this, [&] {
        QVERIFY(Main());
        const QList<QWidget *> pickers = shownWindows(QStringLiteral("Form3"));
        QVERIFY2(pickers.size() == 1, "Main did not open the picker");
        QTest::keyClicks(pickers.first()->findChild<QLineEdit *>(QStringLiteral("Text1")),
                         world.reader);
        // Closing without OK must end the program with nothing stored.
        pickers.first()->close(); // what the close box does
    });
    // Exits with 9 after ten seconds, so a program that never ends fails the test instead of
    // hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, this, [] { QCoreApplication::exit(9); });
    guard.start(10000);
    const int result = QApplication::exec();

    QCOMPARE(result, 0); // the program ended by itself, not by the guard
    // The typed reader path was never confirmed, so it must not reach the settings file.
    QVERIFY(!readerPathStored(world.env));
    QCOMPARE(world.recorders.boxes.size(), 0);
}

QTEST_MAIN(TestForm3)
#include "tst_form3.moc"
