/*
 * Checks the keyboard behaviour of push buttons in five windows. A focused button is pressed
 * exactly once by Return, keypad Enter or Space, no button is ever default or auto-default, and
 * Enter typed into a path box or file list clicks nothing and only runs that control's own
 * handling. Each test opens one window through openWindow, moves the focus with focus, then
 * attaches ClickCounts spies before sending the key to the window handle. init builds a
 * TestEnvironment and Recorders for each row, and cleanup destroys them and fails the row if any
 * top-level widget outlives them.
 */
#include "startup/globals.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "windows/aboutbox.h"
#include "windows/chapterwindow.h"
#include "windows/optionsdialog.h"
#include "windows/pathpicker.h"
#include "windows/startwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <memory>
#include <utility>
#include <vector>

// Enter on a focused command button presses it, in every window; Enter typed into another
// control stays with that control, and no window has a default button.
class TestCommandButtons : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void keysPressTheFocusedButtonOnce_data();
    void keysPressTheFocusedButtonOnce();
    void noDefaultButton_data();
    void noDefaultButton();
    void enterInAnotherControlPressesNoButton_data();
    void enterInAnotherControlPressesNoButton();

private:
    // The window `name`, made ready so that its buttons' actions stay harmless, shown modeless
    // and active.
    QWidget *openWindow(const QString &name);
    // Gives the open window's control `name` the focus; false when it has none or takes none.
    bool focus(const QString &name);

    // Created in init and reset in cleanup, so each data row starts from a fresh environment.
    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Recorders> m_recorders;
    // QPointer reads null once the window is destroyed, for example when the environment closes
    // it, so it never dangles between rows.
    QPointer<QWidget> m_window;
};

namespace {

// Row names for noDefaultButton; openWindow builds an OptionsDialog for any name other than the
// first four, so each entry must match its spelling there.
const QStringList WindowNames{QStringLiteral("StartWindow"), QStringLiteral("ChapterWindow"),
                              QStringLiteral("PathPicker"), QStringLiteral("AboutBox"),
                              QStringLiteral("OptionsDialog")};

// Counts the clicks of every command button of a window.
struct ClickCounts {
    // Spies exist only from construction on, so clicks made earlier are not counted. The tests
    // therefore build this after moving the focus, just before the key.
    explicit ClickCounts(QWidget *window)
    {
        // findChildren searches recursively, so buttons inside nested widgets are counted too.
        for (QPushButton *button : window->findChildren<QPushButton *>())
            spies.emplace_back(button->objectName(),
                               std::make_unique<QSignalSpy>(button, &QPushButton::clicked));
    }
    // "openButton 1", one entry a button that was clicked.
    QStringList clicked() const
    {
        QStringList names;
        // Lists only buttons with at least one click, in findChildren order, as "name count". For
        // example, one press of okButton gives {"okButton 1"}, while a double press gives
        // {"okButton 2"}, which fails the comparison.
        for (const auto &[name, spy] : spies) {
            if (spy->count() > 0)
                names << QStringLiteral("%1 %2").arg(name).arg(spy->count());
        }
        return names;
    }
    // Each spy is held by unique_ptr because QSignalSpy, being a QObject, can be neither copied
    // nor moved inside the vector.
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
};

} // namespace

void TestCommandButtons::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_recorders = std::make_unique<Recorders>();
}

void TestCommandButtons::cleanup()
{
    m_recorders.reset();
    m_env.reset(); // closes the window a test left open
    // Runs after both resets, so a window or dialog that survives the environment's teardown fails
    // the row that created it.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

QWidget *TestCommandButtons::openWindow(const QString &name)
{
    if (name == QLatin1String("StartWindow")) {
        m_window = new StartWindow;
    } else if (name == QLatin1String("ChapterWindow")) {
        m_recorders->printerCount = 0; // "Print" only tells that there is no printer
        m_window = new ChapterWindow;
    } else if (name == QLatin1String("PathPicker")) {
        BrowseTarget = QStringLiteral("AR");
        auto *picker = new PathPicker;
        // The path box is filled after load, so the test's path is the text present when keys
        // arrive.
        picker->load();
        // "OK" is enabled by a path; this one fails the file test and only brings a message.
        picker->pathBox->setText(m_env->scratch() + QStringLiteral("no such reader"));
        m_window = picker;
    } else if (name == QLatin1String("AboutBox")) {
        auto *about = new AboutBox;
        about->load();
        m_window = about;
    } else {
        auto *options = new OptionsDialog;
        options->load();
        // OK stops at the reader box: an empty box would search the current folder.
        options->readerPathBox->setText(m_env->scratch() + QStringLiteral("no such reader"));
        m_window = options;
    }
    // Activation is needed for key events sent to the window handle to reach the focus widget. If
    // activation times out, the row goes on with only the warning.
    m_window->show();
    QApplication::setActiveWindow(m_window);
    if (!QTest::qWaitForWindowActive(m_window))
        qWarning("%s never became active", qPrintable(name));
    return m_window;
}

bool TestCommandButtons::focus(const QString &name)
{
    // Finds the first descendant with that object name at any depth, or null when none has it.
    auto *control = m_window->findChild<QWidget *>(name);
    if (!control)
        return false;
    control->setFocus();
    // Focus may arrive after setFocus returns, so this polls hasFocus until qWaitFor's default
    // timeout; false when it never arrives.
    return QTest::qWaitFor([control] { return control->hasFocus(); });
}

void TestCommandButtons::keysPressTheFocusedButtonOnce_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    // One button per window whose press openWindow's setup keeps harmless; caption is used only to
    // build row names.
    const struct {
        const char *window;
        const char *button;
        const char *caption;
    } buttons[] = {
        {"StartWindow", "updateButton", "Check for an update"},
        {"ChapterWindow", "printButton", "Print"},
        {"PathPicker", "okButton", "OK"},
        {"AboutBox", "backButton", "Back"},
        {"OptionsDialog", "cancelButton", "Cancel"},
    };
    // Three rows per button, fifteen in all: Return with no modifier, keypad Enter with
    // KeypadModifier as a keypad sends it, and Space.
    for (const auto &b : buttons) {
        QTest::addRow("%s: Return ignored by \"%s\"", b.window, b.caption)
            << b.window << b.button << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::addRow("%s: keypad Enter ignored by \"%s\"", b.window, b.caption)
            << b.window << b.button << int(Qt::Key_Enter) << int(Qt::KeypadModifier);
        QTest::addRow("%s: Space no longer presses \"%s\" once", b.window, b.caption)
            << b.window << b.button << int(Qt::Key_Space) << int(Qt::NoModifier);
    }
}

void TestCommandButtons::keysPressTheFocusedButtonOnce()
{
    QFETCH(QString, window);
    QFETCH(QString, button);
    QFETCH(int, key);
    QFETCH(int, modifiers);

    openWindow(window);
    QVERIFY2(focus(button), qPrintable(QStringLiteral("no focus on the button ") + button));
    // Counting starts after the focus has moved, so only the key below can add clicks.
    const ClickCounts counts(m_window);

    // Through the window, as the window system delivers a key: it goes to the focus.
    QTest::keyClick(m_window->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    // Requires exactly one click of the focused button and none of any other, e.g. {"printButton
    // 1"} for ChapterWindow.
    QCOMPARE(counts.clicked(), QStringList{button + QStringLiteral(" 1")});
}

void TestCommandButtons::noDefaultButton_data()
{
    QTest::addColumn<QString>("window");
    // One row per window name.
    for (const QString &name : WindowNames)
        QTest::addRow("%s: a focused button becomes the default", qPrintable(name)) << name;
}

void TestCommandButtons::noDefaultButton()
{
    QFETCH(QString, window);

    openWindow(window);
    // QPushButton turns an autoDefault button into the default while it holds focus in a dialog,
    // so both flags are checked with each button focused in turn.
    const QList<QPushButton *> buttons = m_window->findChildren<QPushButton *>();
    QVERIFY2(!buttons.isEmpty(), "no command button");
    for (QPushButton *focused : buttons) {
        // Disabled buttons cannot take focus and are not tried as the focused one, but the inner
        // loop still checks them as non-default.
        if (!focused->isEnabled())
            continue;
        QVERIFY2(focus(focused->objectName()), qPrintable(focused->objectName()));
        for (const QPushButton *button : buttons) {
            const QString which = button->objectName() + QStringLiteral(" with the focus on ") +
                                  focused->objectName();
            QVERIFY2(!button->isDefault(), qPrintable(QStringLiteral("default: ") + which));
            QVERIFY2(!button->autoDefault(), qPrintable(QStringLiteral("autoDefault: ") + which));
        }
    }
}

void TestCommandButtons::enterInAnotherControlPressesNoButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("log"); // what the control's own handling does, once

    // Both rows of a window expect the same single message, so a handler that ran twice would log
    // it twice and fail.
    const QStringList pathInvalid{QStringLiteral("MsgBox 16 The path is invalid")};
    const QStringList readerInvalid{QStringLiteral("MsgBox 16 Acrobat Reader path is invalid")};
    QTest::newRow("Picker: Return in the path box runs OK twice")
        << "PathPicker"
        << "pathBox" << int(Qt::Key_Return) << pathInvalid;
    QTest::newRow("Picker: keypad Enter in the file list runs OK twice")
        << "PathPicker"
        << "fileList" << int(Qt::Key_Enter) << pathInvalid;
    QTest::newRow("Options: Return in the reader box runs OK twice")
        << "OptionsDialog"
        << "readerPathBox" << int(Qt::Key_Return) << readerInvalid;
    QTest::newRow("Options: keypad Enter in the music box runs OK twice")
        << "OptionsDialog"
        << "musicPathBox" << int(Qt::Key_Enter) << readerInvalid;
}

void TestCommandButtons::enterInAnotherControlPressesNoButton()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QStringList, log);

    openWindow(window);
    QVERIFY2(focus(control), qPrintable(QStringLiteral("no focus on the control ") + control));
    const ClickCounts counts(m_window);
    // Cleared after opening and focusing, so the comparison sees only what the key triggers.
    m_recorders->log.clear();

    const Qt::KeyboardModifiers modifiers =
        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
    QTest::keyClick(m_window->windowHandle(), Qt::Key(key), modifiers);

    // With no click recorded, the logged message can only come from the control's own key
    // handling.
    QCOMPARE(counts.clicked(), QStringList());
    QCOMPARE(m_recorders->log, log);
}

QTEST_MAIN(TestCommandButtons)
#include "tst_commandbuttons.moc"
