/*
 * Tests the options dialog: its fixed size, twip layout, captions, cursors and tab order; how
 * showModal fills the boxes, centres and focuses the dialog, ignores Esc and attaches only through
 * the native transient parent; how each Browse button hands its target to the picker through
 * BrowseTarget; and every outcome of OK, Cancel, the close box, Return and Enter on real files.
 * Each test builds a TestEnvironment for its folders and a Recorders that logs message boxes and
 * music calls in order and supplies the listed answers. The checks then read the user's settings
 * file, the ReaderPath global, the book's Music.mus and that log.
 */
#include "outside/filecopy.h"
#include "outside/registryaccess.h"
#include "outside/seam.h"
#include "startup/globals.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "windows/handcursor.h"
#include "windows/optionsdialog.h"
#include "windows/twips.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {

// The two music contents differ, so musicNow tells which file ended up in the book. NotWritten
// marks a setting absent from the user's file, and Keep marks a box left as load() filled it.
const QByteArray OldMusic = "RIFF old music";
const QByteArray NewMusic = "RIFF new music, a little longer";
const QString NotWritten = QStringLiteral("<not written>");
const QString Keep = QStringLiteral("<as loaded>");

// Looks a widget up by object name and returns null with a warning instead of failing, so the
// caller decides whether a missing widget fails the test.
template <class T> T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no widget %s", name);
    return found;
}

QString rootOf(const TestEnvironment &env)
{
    // cleanPath resolves the "..", giving the parent of the scratch folder, where the settings
    // folders live; a scratch folder "/t/scratch/" gives "/t".
    return QDir::cleanPath(env.scratch() + QStringLiteral(".."));
}

// The system-wide settings file, where the reader path stands before the dialog writes
// the user's own.
QString systemSettingsFile(const TestEnvironment &env)
{
    return rootOf(env) + QStringLiteral("/etc-xdg/Dovrane/Lexivo.conf");
}

// The reader path in the user's settings file, if the dialog wrote one.
std::optional<QString> storedReaderPath(const TestEnvironment &env)
{
    // Reads the file as INI and matches the key without regard to letter case, so the lookup does
    // not depend on how the dialog cases it; the first match wins, and no match gives nullopt.
    QSettings settings(env.settingsFile(), QSettings::IniFormat);
    for (const QString &key : settings.allKeys()) {
        if (key.compare(QStringLiteral("SOFTWARE/Dovrane/Lexivo/Acrobat Reader Path"),
                        Qt::CaseInsensitive) == 0)
            return settings.value(key).toString();
    }
    return std::nullopt;
}

QByteArray musicNow(const TestEnvironment &env)
{
    QFile file(env.book() + QStringLiteral("Music.mus"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

QStringList bookEntries(const TestEnvironment &env)
{
    // Hidden and system entries are listed too, so any stray file left in the book folder makes
    // the comparison fail.
    return QDir(env.book())
        .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Log lines match exactly, or up to a final '*'.
bool logMatches(const QStringList &log, const QStringList &expected)
{
    // A different count fails at once. Otherwise each line must equal its pattern, or start with
    // it minus the '*' when the pattern ends in one; "MsgBox 16 The music could not be copied: *"
    // accepts any error text after the colon.
    if (log.size() != expected.size())
        return false;
    for (qsizetype i = 0; i < log.size(); ++i) {
        const QString &want = expected[i];
        const bool ok = want.endsWith(u'*') ? log[i].startsWith(want.chopped(1)) : log[i] == want;
        if (!ok)
            return false;
    }
    return true;
}

// A file service whose delete fails, as on a book folder that cannot be changed.
class UndeletableFiles final : public FileOperations {
public:
    FileResult copy(const QString &source, const QString &destination) override
    {
        return FileOperations::real().copy(source, destination);
    }
    // Copies go through the real service, so only removal fails; this text is what the dialog is
    // expected to show after "could not be removed: ".
    FileResult remove(const QString &path) override
    {
        return FileResult::failure(
            QStringLiteral("cannot delete \"%1\": Read-only file system").arg(path));
    }
};

} // namespace

class TestOptionsDialog : public QObject {
    Q_OBJECT
private slots:
    void design();
    void showModalLoadsFocusesAndIgnoresEsc();
    void showModalStaysApartFromTheWindowBeneath();
    void browse_data();
    void browse();
    void roads_data();
    void roads();
    void failedDeleteKeepsDialogOpen();
};

void TestOptionsDialog::design()
{
    TestEnvironment env;
    Recorders recorders;
    // Built without a parent and never shown; only its static layout is checked, and it is deleted
    // by hand at the end.
    auto *dialog = new OptionsDialog;

    QCOMPARE(dialog->objectName(), QStringLiteral("OptionsDialog"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Options"));
    const Qt::WindowFlags flags = dialog->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    // Equal minimum and maximum sizes fix the dialog's size.
    QCOMPARE(dialog->minimumSize(), QSize(466, 183));
    QCOMPARE(dialog->maximumSize(), QSize(466, 183));

    struct Control {
        const char *name;
        QString caption;
        QRectF twips;
    };
    // Each rectangle gives left, top, width and height in twips. A zero width, as for the hint,
    // means only its position is checked, because its size follows its text.
    const QList<Control> controls = {
        {"readerPathBox", {}, {2400, 360, 3735, 375}},
        {"readerBrowseButton", QStringLiteral("Browse..."), {6120, 360, 855, 375}},
        {"musicPathBox", {}, {2400, 960, 3735, 375}},
        {"musicBrowseButton", QStringLiteral("Browse..."), {6120, 960, 855, 375}},
        {"okButton", QStringLiteral("OK"), {240, 1440, 1215, 495}},
        {"cancelButton", QStringLiteral("Cancel"), {240, 2040, 1215, 495}},
        {"readerLabel", QStringLiteral("Acrobat Reader Path:"), {360, 360, 1695, 255}},
        {"musicLabel", QStringLiteral("Music Path:"), {360, 960, 1695, 255}},
        {"hintLabel",
         QStringLiteral("If you don't want a music, make it as empty."),
         {2400, 1440, 0, 0}},
    };
    for (const Control &c : controls) {
        auto *widget = child<QWidget>(dialog, c.name);
        QVERIFY2(widget, c.name);
        QCOMPARE(Twips::left(widget), float(c.twips.left()));
        QCOMPARE(Twips::top(widget), float(c.twips.top()));
        if (c.twips.width() > 0) {
            QCOMPARE(Twips::width(widget), float(c.twips.width()));
            QCOMPARE(Twips::height(widget), float(c.twips.height()));
        }
        if (auto *button = qobject_cast<QPushButton *>(widget)) {
            QCOMPARE(button->text(), c.caption);
            QVERIFY2(!button->autoDefault() && !button->isDefault(), c.name);
            // A bitmap cursor shape means the buttons carry a cursor built from an image rather
            // than a standard shape.
            QVERIFY2(button->cursor().shape() == Qt::BitmapCursor, c.name);
        } else if (auto *label = qobject_cast<QLabel *>(widget)) {
            QCOMPARE(label->text(), c.caption);
            QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width(),
                     "the whole caption shows");
        } else {
            // Any widget that is neither a button nor a label is taken to be a line edit. The cast
            // is unchecked, so a control of another kind added to the list needs its own branch.
            QVERIFY2(static_cast<QLineEdit *>(widget)->text().isEmpty(), "boxes start empty");
        }
    }
    // The hint is as wide as its text.
    auto *hint = child<QLabel>(dialog, "hintLabel");
    QCOMPARE(hint->width(), hint->sizeHint().width());

    // Tab order: the reader box, its button, the music box, its button, OK, Cancel.
    QStringList order;
    QWidget *w = dialog->readerPathBox;
    // Walks the focus chain once round, from the reader box back to itself, and keeps only widgets
    // that take Tab focus, so the labels drop out.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            order << w->objectName();
        w = w->nextInFocusChain();
    } while (w != dialog->readerPathBox);
    QCOMPARE(order, QStringList({"readerPathBox", "readerBrowseButton", "musicPathBox",
                                 "musicBrowseButton", "okButton", "cancelButton"}));
    delete dialog;
}

void TestOptionsDialog::showModalLoadsFocusesAndIgnoresEsc()
{
    TestEnvironment env;
    Recorders recorders;
    env.addFile(QStringLiteral("Music.mus"), OldMusic);
    ReaderPath = QStringLiteral("/opt/reader/acroread");

    QString text1, text2, oldMusicPath, focused;
    bool centred = false, openAfterEsc = false, modal = false;
    // Fires inside showModal's event loop once the dialog is up; the lambda records what it sees
    // and closes the dialog so showModal returns. A failing QVERIFY here only leaves the lambda,
    // and the checks after showModal then see the default values.
    QTimer::singleShot(0, this, [&] {
        OptionsDialog *dialog = OptionsDialog::instance();
        QVERIFY(dialog);
        modal = QApplication::activeModalWidget() == dialog;
        text1 = dialog->readerPathBox->text();
        text2 = dialog->musicPathBox->text();
        oldMusicPath = dialog->oldMusicPath;
        // Judged by the whole frame, once the window system has framed the window.
        const bool framed =
            QTest::qWaitFor([dialog] { return dialog->frameGeometry() != dialog->geometry(); });
        const QRect area = dialog->screen()->geometry();
        // Two pixels of slack allow for halving odd size differences when the centres are
        // computed.
        centred = framed && (dialog->frameGeometry().center() - area.center()).manhattanLength() <= 2;
        QApplication::setActiveWindow(dialog);
        focused = dialog->focusWidget() ? dialog->focusWidget()->objectName() : QString();
        // Esc is sent both to the box and to the dialog itself, and the dialog must stay open
        // after both; only the close box ends it.
        QTest::keyClick(dialog->readerPathBox, Qt::Key_Escape);
        QTest::keyClick(dialog, Qt::Key_Escape);
        openAfterEsc = dialog->isVisible();
        dialog->close(); // the close box
    });
    OptionsDialog::showModal();

    QVERIFY(modal);
    QCOMPARE(text1, ReaderPath);
    // The music box and oldMusicPath both name the Music.mus the test added to the book folder.
    QCOMPARE(text2, env.book() + QStringLiteral("Music.mus"));
    QCOMPARE(oldMusicPath, text2);
    QVERIFY(centred);
    QCOMPARE(focused, QStringLiteral("readerPathBox"));
    QVERIFY(openAfterEsc);
    // Polled rather than checked once, so the instance has time to clear after the event loop
    // runs.
    QTRY_VERIFY(!OptionsDialog::instance());
    // Leaving through the close box writes no settings and logs no message or sound.
    QVERIFY(!storedReaderPath(env));
    QVERIFY(recorders.log.isEmpty());
}

// The start window holds the movie's web view, which draws it through OpenGL. A dialog made a
// child widget of it joined that drawing, and from then on the start window no longer
// repainted (its buttons froze). The dialog keeps over it through its native window alone.
void TestOptionsDialog::showModalStaysApartFromTheWindowBeneath()
{
    TestEnvironment env;
    Recorders recorders;
    // An active top-level window is in place before showModal, so the dialog has a window beneath
    // it.
    QWidget beneath;
    beneath.show();
    QApplication::setActiveWindow(&beneath);
    QVERIFY(QTest::qWaitForWindowActive(&beneath));

    // Starts non-null, so a lambda that never runs also fails the parent check below.
    QWidget *parent = &beneath;
    QWindow *transientParent = nullptr;
    QTimer::singleShot(0, this, [&] {
        OptionsDialog *dialog = OptionsDialog::instance();
        QVERIFY(dialog);
        parent = dialog->parentWidget();
        transientParent = dialog->windowHandle()->transientParent();
        dialog->close();
    });
    OptionsDialog::showModal();

    QVERIFY2(!parent, "the options dialog is a child widget of the window beneath it");
    // The only link to the window beneath is the native transient parent.
    QCOMPARE(transientParent, beneath.windowHandle());
    QTRY_VERIFY(!OptionsDialog::instance());
}

void TestOptionsDialog::browse_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("pickerOk");  // left through its OK, or closed otherwise
    QTest::addColumn<QString>("reader"); // the boxes afterwards
    QTest::addColumn<QString>("music");

    // "AR" and "Music" are the BrowseTarget values the reader and music buttons are expected to
    // set.
    QTest::newRow("Reader button picks into the reader box") << "readerBrowseButton"
                                                             << "AR" << true << "/picked"
                                                             << "/book/Music.mus";
    QTest::newRow("Music button picks into the music box") << "musicBrowseButton"
                                                           << "Music" << true << "/reader"
                                                           << "/picked";
    QTest::newRow("Picker closed otherwise keeps the box") << "musicBrowseButton"
                                                           << "Music" << false << "/reader"
                                                           << "/book/Music.mus";
}

void TestOptionsDialog::browse()
{
    QFETCH(QString, button);
    QFETCH(QString, target);
    QFETCH(bool, pickerOk);
    QFETCH(QString, reader);
    QFETCH(QString, music);

    TestEnvironment env;
    Recorders recorders;
    auto *dialog = new OptionsDialog;
    // load() runs first and the boxes are then overwritten, so the expected texts do not depend on
    // what load found.
    dialog->load();
    dialog->readerPathBox->setText(QStringLiteral("/reader"));
    dialog->musicPathBox->setText(QStringLiteral("/book/Music.mus"));
    dialog->show();

    QString picker;
    // The picker runs modally inside click(); this lambda acts as the user, then closes the picker
    // so click() returns.
    QTimer::singleShot(0, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        QVERIFY(modal);
        picker = modal->objectName();
        // What the picker's OK does: write the matching box of the loaded dialog.
        if (pickerOk) {
            // Writes through OptionsDialog::instance(), so the test also shows that instance()
            // points at this dialog.
            QLineEdit *box = BrowseTarget == QLatin1String("AR")
                                 ? OptionsDialog::instance()->readerPathBox
                                 : OptionsDialog::instance()->musicPathBox;
            box->setText(QStringLiteral("/picked"));
        }
        modal->close();
    });
    child<QPushButton>(dialog, qPrintable(button))->click();

    QCOMPARE(picker, QStringLiteral("PathPicker"));
    QCOMPARE(BrowseTarget, target);
    QCOMPARE(dialog->readerPathBox->text(), reader);
    QCOMPARE(dialog->musicPathBox->text(), music);
    // Closing the picker leaves the options dialog open and stores nothing.
    QVERIFY(dialog->isVisible());
    QVERIFY(!storedReaderPath(env));
    QVERIFY(recorders.log.isEmpty());
}

// Every way through the dialog, on real files. Paths: "$S/" the scratch folder, "$B/" the
// book folder. The settings start with "$S/readers/old-reader" in the system-wide file.
void TestOptionsDialog::roads_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("musicAtLoad");
    QTest::addColumn<QString>("readerBox");
    QTest::addColumn<QString>("musicBox");
    // A change made on disk between load() and the action.
    QTest::addColumn<QString>("meanwhile"); // "vanish", "appear", "no-settings", "cwd-file"
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("stored");     // the user's settings value, or NotWritten
    QTest::addColumn<QString>("readerPath"); // ReaderPath afterwards
    QTest::addColumn<QByteArray>("music");   // Music.mus afterwards
    QTest::addColumn<QStringList>("log");    // messages and sound, in order
    // Whether the dialog is still visible afterwards.
    QTest::addColumn<bool>("open");

    const QString oldReader = QStringLiteral("$S/readers/old-reader");
    const QString newReader = QStringLiteral("$S/readers/new-reader");
    const QString newWav = QStringLiteral("$S/sounds/new.wav");
    const QByteArray none("<none>");
    // The named answers for the Yes/No questions. Recorders is given them in order, one list per
    // row.
    const QList<int> no{7}, yes{6};
    const QString removeQ = QStringLiteral("MsgBox 36 Do you want to remove the music?");
    const QString replaceQ = QStringLiteral("MsgBox 36 Do you want to replace the music?");
    const QString readerBad = QStringLiteral("MsgBox 16 Acrobat Reader path is invalid");
    const QString musicBad = QStringLiteral("MsgBox 16 Music path is invalid");
    // The trailing '*' lets logMatches accept any error text.
    const QString copyFailed = QStringLiteral("MsgBox 16 The music could not be copied: *");
    const QString stop = QStringLiteral("StopMusic");
    const QString play = QStringLiteral("PlayLoop $B/Music.mus");

    QTest::newRow("Cancel stores nothing")
        << "Cancel" << true << newReader << ""
        << "" << QList<int>() << NotWritten << oldReader << OldMusic << QStringList() << false;
    QTest::newRow("Close box stores nothing")
        << "Close" << true << newReader << newWav << "" << QList<int>() << NotWritten << oldReader
        << OldMusic << QStringList() << false;
    // Only readerBad is logged although the music path is also bad, so the music path is never
    // checked once the reader path fails.
    QTest::newRow("Reader path names a folder; tested before the music path")
        << "OK" << true << "$S/readers"
        << "$S/sounds/gone.wav"
        << "" << QList<int>() << NotWritten << oldReader << OldMusic << QStringList{readerBad}
        << true;
    QTest::newRow("Music path missing") << "OK" << true << newReader << "$S/sounds/gone.wav"
                                        << "" << QList<int>() << NotWritten << oldReader << OldMusic
                                        << QStringList{musicBad} << true;
    // A box of blanks counts as a music path, not as an empty one, and fails as invalid.
    QTest::newRow("Music path of blanks is not empty")
        << "OK" << false << newReader << "  "
        << "" << QList<int>() << NotWritten << oldReader << none << QStringList{musicBad} << true;
    // Both boxes keep load()'s values, yet OK still writes oldReader into the user's file and
    // leaves the music alone.
    QTest::newRow("Unchanged boxes still write the reader path; music left playing")
        << "OK" << true << Keep << Keep << "" << QList<int>() << oldReader << oldReader << OldMusic
        << QStringList() << false;
    QTest::newRow("No music before or after")
        << "OK" << false << newReader << ""
        << "" << QList<int>() << newReader << newReader << none << QStringList() << false;
    // No stops before any change to the music, but the reader path has already been written, so
    // stored and ReaderPath show newReader while the dialog stays open.
    QTest::newRow("Remove answered No keeps the dialog, reader path already stored")
        << "OK" << true << newReader << ""
        << "" << no << newReader << newReader << OldMusic << QStringList{removeQ} << true;
    QTest::newRow("Remove answered Yes")
        << "OK" << true << newReader << ""
        << "" << yes << newReader << newReader << none << QStringList{removeQ, stop} << false;
    QTest::newRow("Remove when the file vanished since load")
        << "OK" << true << newReader << ""
        << "vanish" << yes << newReader << newReader << none << QStringList{removeQ, stop} << false;
    QTest::newRow("Add without a question")
        << "OK" << false << newReader << newWav << "" << QList<int>() << newReader << newReader
        << NewMusic << QStringList{stop, play} << false;
    QTest::newRow("Replace answered No")
        << "OK" << true << newReader << newWav << "" << no << newReader << newReader << OldMusic
        << QStringList{replaceQ} << true;
    QTest::newRow("Replace answered Yes")
        << "OK" << true << newReader << newWav << "" << yes << newReader << newReader << NewMusic
        << QStringList{replaceQ, stop, play} << false;
    QTest::newRow("Replace question when the music appeared since load")
        << "OK" << false << newReader << newWav << "appear" << yes << newReader << newReader
        << NewMusic << QStringList{replaceQ, stop, play} << false;
    // "$B/./Music.mus" names the book's own music file. After Yes, the music is stopped and played
    // again, but the file keeps OldMusic and is not cut short by a copy onto itself.
    QTest::newRow("Music file itself under another spelling stays whole")
        << "OK" << true << newReader << "$B/./Music.mus"
        << "" << yes << newReader << newReader << OldMusic << QStringList{replaceQ, stop, play}
        << false;
    QTest::newRow("Wildcard reader pattern is stored as typed")
        << "OK" << false << "$S/readers/new-*"
        << ""
        << "" << QList<int>() << "$S/readers/new-*"
        << "$S/readers/new-*" << none << QStringList() << false;
    // The current folder is set to readers, which holds files, so an empty reader box is accepted
    // and stored empty.
    QTest::newRow("Empty reader box passes where the current folder holds a file")
        << "OK" << false << ""
        << ""
        << "cwd-file" << QList<int>() << ""
        << "" << none << QStringList() << false;
    // The wildcard cannot be copied after the music was stopped. The old file stays, its music is
    // played again, and the dialog stays open.
    QTest::newRow("Wildcard music pattern cannot be copied; earlier music kept and restarted")
        << "OK" << true << newReader << "$S/sounds/*.wav"
        << "" << yes << newReader << newReader << OldMusic
        << QStringList{replaceQ, stop, copyFailed, play} << true;
    QTest::newRow("Failed copy where no music was leaves none")
        << "OK" << false << newReader << "$S/sounds/*.wav"
        << "" << QList<int>() << newReader << newReader << none << QStringList{stop, copyFailed}
        << true;
    QTest::newRow("Return in the reader box runs OK")
        << "Return in readerPathBox" << true << newReader << newWav << "" << yes << newReader
        << newReader << NewMusic << QStringList{replaceQ, stop, play} << false;
    // The reader box names a folder, so only readerBad is logged, which shows Enter runs the same
    // checks as OK.
    QTest::newRow("Enter in the music box runs OK, messages included")
        << "Enter in musicPathBox" << true << "$S/readers" << newWav << "" << QList<int>()
        << NotWritten << oldReader << OldMusic << QStringList{readerBad} << true;
    // A plain file where the config folder belongs makes the user's settings unwritable.
    QTest::newRow("Settings that cannot be written are reported; music untouched")
        << "OK" << true << newReader << ""
        << "no-settings" << QList<int>() << NotWritten << oldReader << OldMusic
        << QStringList{QStringLiteral(
               "MsgBox 16 The reader path could not be saved in the settings file *")}
        << true;
}

void TestOptionsDialog::roads()
{
    QFETCH(QString, action);
    QFETCH(bool, musicAtLoad);
    QFETCH(QString, readerBox);
    QFETCH(QString, musicBox);
    QFETCH(QString, meanwhile);
    QFETCH(QList<int>, answers);
    QFETCH(QString, stored);
    QFETCH(QString, readerPath);
    QFETCH(QByteArray, music);
    QFETCH(QStringList, log);
    QFETCH(bool, open);

    TestEnvironment env;
    Recorders recorders;
    recorders.answers = answers;
    // Expands the placeholders. Both include their slash because scratch() and book() end in one;
    // "$B/Music.mus" becomes book() + "Music.mus".
    const auto path = [&](QString text) {
        text.replace(QStringLiteral("$S/"), env.scratch());
        text.replace(QStringLiteral("$B/"), env.book());
        return text;
    };
    env.scratchFile(QStringLiteral("readers/old-reader"));
    env.scratchFile(QStringLiteral("readers/new-reader"));
    env.scratchFile(QStringLiteral("sounds/new.wav"), NewMusic);
    env.scratchFile(QStringLiteral("sounds/other.wav"), "RIFF other");
    qint32 type = RegistryAccess::StringValue;
    // The old reader path goes only into the system-wide file, and ReaderPath is read back through
    // Registry(), so the dialog starts from that value while the user's file holds none.
    RegistryAccess(systemSettingsFile(env), QString())
        .WriteValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue,
                    path(QStringLiteral("$S/readers/old-reader")), type);
    ReaderPath =
        Registry().ReadValue(RegistryAccess::LocalMachine, SettingsKey, ReaderPathValue, type);
    if (musicAtLoad)
        env.addFile(QStringLiteral("Music.mus"), OldMusic);

    // The QPointer turns null when the dialog is deleted, which is how rows that close it are
    // detected below.
    QPointer<OptionsDialog> dialog = new OptionsDialog;
    dialog->load();
    dialog->show();

    const QString previousFolder = QDir::currentPath();
    // Disk changes after load(): Music.mus removed or added, a file put where the config folder
    // goes, or a current folder full of files.
    if (meanwhile == QLatin1String("vanish"))
        QVERIFY(QFile::remove(env.book() + QStringLiteral("Music.mus")));
    else if (meanwhile == QLatin1String("appear"))
        env.addFile(QStringLiteral("Music.mus"), OldMusic);
    else if (meanwhile == QLatin1String("no-settings"))
        writeFile(rootOf(env) + QStringLiteral("/config/Dovrane"), "not a folder");
    else if (meanwhile == QLatin1String("cwd-file"))
        QDir::setCurrent(env.scratch() + QStringLiteral("readers"));

    // Keep rows leave the text load() put in the box.
    if (readerBox != Keep)
        dialog->readerPathBox->setText(path(readerBox));
    if (musicBox != Keep)
        dialog->musicPathBox->setText(path(musicBox));

    if (action == QLatin1String("OK"))
        dialog->okButton->click();
    else if (action == QLatin1String("Cancel"))
        dialog->cancelButton->click();
    else if (action == QLatin1String("Close"))
        dialog->close();
    else if (action == QLatin1String("Return in readerPathBox"))
        QTest::keyClick(dialog->readerPathBox, Qt::Key_Return);
    else if (action == QLatin1String("Enter in musicPathBox"))
        QTest::keyClick(dialog->musicPathBox, Qt::Key_Enter);
    // Restored straight after the action, so a "cwd-file" row cannot change the folder for the
    // checks below or for later rows.
    QDir::setCurrent(previousFolder);

    // Open rows check visibility at once; closing rows poll until the dialog has been deleted.
    if (open)
        QVERIFY(dialog && dialog->isVisible());
    else
        QTRY_VERIFY(!dialog);

    const std::optional<QString> written = storedReaderPath(env);
    QCOMPARE(written.value_or(NotWritten), path(stored));
    QCOMPARE(ReaderPath, path(readerPath));
    // QVERIFY2 prints the actual contents when they differ.
    QVERIFY2(musicNow(env) == music, musicNow(env).constData());
    // Exactly Music.mus when music is expected and nothing otherwise, so a failed copy or removal
    // may leave no other file behind.
    QCOMPARE(bookEntries(env),
             music == "<none>" ? QStringList() : QStringList{QStringLiteral("Music.mus")});
    QStringList expectedLog;
    for (const QString &line : log)
        expectedLog << path(line);
    // The expected log is expanded too, because the messages carry full paths.
    QVERIFY2(logMatches(recorders.log, expectedLog), qPrintable(recorders.log.join(u'\n')));
}

// A delete that fails tells the user, keeps the music file and its sound, and the dialog.
void TestOptionsDialog::failedDeleteKeepsDialogOpen()
{
    TestEnvironment env;
    Recorders recorders;
    UndeletableFiles undeletable;
    // Sends the dialog's file operations to undeletable for this test, so removing Music.mus fails
    // while copying still works.
    ScopedSeam<FileOperations> seam(&undeletable);
    const QString reader = env.scratchFile(QStringLiteral("reader"));
    env.addFile(QStringLiteral("Music.mus"), OldMusic);

    QPointer<OptionsDialog> dialog = new OptionsDialog;
    dialog->load();
    dialog->show();
    dialog->readerPathBox->setText(reader);
    dialog->musicPathBox->clear();
    dialog->okButton->click();

    QVERIFY(dialog && dialog->isVisible());
    QCOMPARE(musicNow(env), OldMusic);
    const QString file = env.book() + QStringLiteral("Music.mus");
    // The music is stopped before the delete is tried and played again after it fails. The message
    // adds a final period to the service's error text.
    QCOMPARE(recorders.log,
             QStringList(
                 {QStringLiteral("MsgBox 36 Do you want to remove the music?"),
                  QStringLiteral("StopMusic"),
                  QStringLiteral("MsgBox 16 The music could not be removed: cannot delete \"%1\": "
                                 "Read-only file system.")
                      .arg(file),
                  QStringLiteral("PlayLoop ") + file}));
    // The reader path is stored before the music step, so it holds even though the removal failed.
    QCOMPARE(ReaderPath, reader);
}

LEXIVO_TEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
