/*
 * Drives the about box (Form4) as a Qt Test suite: each test opens a loaded box through
 * openAboutBox, then checks its layout in twips, the hover highlighting of the four link labels,
 * link clicks and the ways Back unloads the box. init builds a fresh TestEnvironment and Recorders
 * for each test, and cleanup tears them down and then demands that no top-level widget survives.
 * Pointer moves go through moveOver, which keeps the last global position across tests so that
 * each move really moves. watchWrites turns every colour or underline write on a link into a line
 * in m_writes, and the hover tests compare that list as a whole.
 */
#include "buildsettings.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "windows/colorvalue.h"
#include "windows/form4.h"
#include "windows/form4layout.h"
#include "windows/linklabel.h"
#include "windows/twips.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// Expected caption of Label2 and the base of every link target; Label5 shows the bare SupportMail
// as its caption, while its target wraps it in a mailto with a subject.
const QString Website = QString::fromUtf8(BuildSettings::Website);
const QString SupportMail = QString::fromUtf8(BuildSettings::SupportMail);
// The four labels that act as links, in the order the hover tests expect their reset writes and
// the order the modal test reports their state.
const QStringList LinkNames{QStringLiteral("Label2"), QStringLiteral("Label5"),
                            QStringLiteral("Label6"), QStringLiteral("Label10")};

// Formats a colour as 0x plus eight zero-padded uppercase hex digits, so written values compare as
// exact strings: 255 becomes 0x000000FF.
QString hex(quint32 value)
{
    return QString::asprintf("0x%08X", value);
}

} // namespace

class TestForm4 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void centredLeft_data();
    void centredLeft();
    void controls_data();
    void controls();
    void window();
    void hover_data();
    void hover();
    void hoverLook();
    void dragFromAControlLeavesTheLinks();
    void links_data();
    void links();
    void label2OpensItsCaptionAsReadAtTheClick();
    void back_data();
    void back();
    void freshAboutBoxAfterBack();

private:
    // A loaded about box on the screen, as the start window's "About" shows it (modeless
    // here, so the test keeps control).
    Form4 *openAboutBox();
    QWidget *control(const QString &name);
    LinkLabel *link(const QString &name);
    // Moves the pointer over `name` ("Form4": the bare window surface).
    void moveOver(const QString &name);
    void clickOn(QWidget *target);
    // Records every write of a link's colour or underline in `m_writes`.
    void watchWrites();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Recorders> m_recorders;
    // Guarded pointer that turns null once the box is destroyed; the Back tests detect an unload
    // this way.
    QPointer<Form4> m_window;
    // Filled only by the connections watchWrites makes; init empties it before each test.
    QStringList m_writes;
    QPoint m_lastPointer; // global position of the last move, kept across tests
};

void TestForm4::init()
{
    // Each test gets a fresh environment and fresh recorders, so opened links from one test never
    // show in the next; m_lastPointer is deliberately left as it was.
    m_env = std::make_unique<TestEnvironment>();
    m_recorders = std::make_unique<Recorders>();
    m_writes.clear();
}

void TestForm4::cleanup()
{
    // The recorders go first, then the environment; the final check fails any test whose windows
    // outlive the environment.
    m_recorders.reset();
    m_env.reset(); // closes the window a test left open
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

Form4 *TestForm4::openAboutBox()
{
    // The box is built, loaded and shown directly rather than through showModal, so the test's own
    // code keeps running; a failed exposure only warns, and the later checks fail instead.
    m_window = new Form4;
    m_window->load();
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning("the about box was never exposed");
    return m_window;
}

QWidget *TestForm4::control(const QString &name)
{
    // The name Form4 means the window itself; any other name is searched among its descendants,
    // and a destroyed box yields null.
    if (name == QLatin1String("Form4"))
        return m_window;
    return m_window ? m_window->findChild<QWidget *>(name) : nullptr;
}

LinkLabel *TestForm4::link(const QString &name)
{
    // Null when the widget is missing or is not a LinkLabel, as with Label3.
    return qobject_cast<LinkLabel *>(control(name));
}

void TestForm4::moveOver(const QString &name)
{
    QWidget *target = control(name);
    QVERIFY2(target, qPrintable(QStringLiteral("no widget ") + name));
    // The window surface is hit at (3,3), a point the childAt check below proves free of controls;
    // a control is hit at its centre.
    QPoint point =
        target == m_window.data() ? QPoint(3, 3) : target->mapTo(m_window, target->rect().center());
    // Fails the test if another widget covers the aimed point, so a move never lands on the wrong
    // control.
    QVERIFY2(m_window->childAt(point) == (target == m_window.data() ? nullptr : target),
             qPrintable(name + QStringLiteral(" is not under the pointer")));
    // A move to where the pointer already is (perhaps from an earlier test) is no move.
    if (m_window->mapToGlobal(point) == m_lastPointer)
        point += QPoint(1, 0);
    // Kept in global coordinates because this value outlives each test's window.
    m_lastPointer = m_window->mapToGlobal(point);
    QTest::mouseMove(m_window->windowHandle(), point);
}

void TestForm4::clickOn(QWidget *target)
{
    // Clicks at the target's centre through the window handle, so the press and release travel the
    // same route as real input.
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(m_window, target->rect().center()));
}

void TestForm4::watchWrites()
{
    // Call once per box: each call adds another pair of connections per link, and a second call
    // would record every write twice.
    for (const QString &name : LinkNames) {
        LinkLabel *label = link(name);
        QVERIFY2(label, qPrintable(QStringLiteral("no link label ") + name));
        connect(label, &LinkLabel::foreColorWritten, this,
                [this, name](quint32 value) { m_writes << name + " ForeColor " + hex(value); });
        connect(label, &LinkLabel::fontUnderlineWritten, this, [this, name](bool underline) {
            m_writes << name + " FontUnderline " + (underline ? "true" : "false");
        });
    }
}

void TestForm4::centredLeft_data()
{
    // Each row gives the outer window width, the control width and the expected left, all in
    // twips; the left is half the difference, e.g. (6705 - 4605) / 2 = 1050.
    QTest::addColumn<float>("windowWidth");
    QTest::addColumn<float>("controlWidth");
    QTest::addColumn<float>("left");

    // 6585 is the client width; a frame of 60 twips a side makes the outer width 6705.
    QTest::newRow("Outer width moves the title right of the client centre")
        << 6705.f << 4605.f << 1050.f;
    // (6585 - 4605) / 2 = 990, which is 60 twips left of the 1050 that the outer width gives.
    QTest::newRow("Client width alone would centre it exactly") << 6585.f << 4605.f << 990.f;
    QTest::newRow("Address box in the outer width") << 6705.f << 3135.f << 1785.f;
    // (6600 - 705) / 2 = 2947.5: the float result keeps the half twip instead of rounding it.
    QTest::newRow("Odd difference keeps the half twip") << 6600.f << 705.f << 2947.5f;
    QTest::newRow("Odd difference, narrow label") << 6720.f << 255.f << 3232.5f;
    // (3000 - 4605) / 2 = -802.5: there is no clamping at zero.
    QTest::newRow("Control wider than the window goes negative") << 3000.f << 4605.f << -802.5f;
}

void TestForm4::centredLeft()
{
    QFETCH(float, windowWidth);
    QFETCH(float, controlWidth);
    QFETCH(float, left);
    QCOMPARE(Form4Layout::centredLeft(windowWidth, controlWidth), left);
}

void TestForm4::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<float>("top");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("autoSize"); // else the design box 3135 x 255 (or the button's)
    QTest::addColumn<bool>("hand");

    // The alignment column of Command1 is 0 and is never read, because the button branch checks
    // size instead.
    const int centre = Qt::AlignHCenter, left = Qt::AlignLeft;
    QTest::newRow("Label1") << "Label1"
                            << "Lexivo" << 120.f << centre << true << false;
    QTest::newRow("Label8") << "Label8"
                            << "Version: 2.3.0" << 840.f << left << true << false;
    QTest::newRow("Label3") << "Label3"
                            << "To download last update, please visit:" << 1200.f << centre << true
                            << false;
    // Label2 and Label5 keep the fixed 3135 x 255 box; their captions come from the build
    // settings.
    QTest::newRow("Label2 shows the website")
        << "Label2" << Website << 1440.f << centre << false << true;
    QTest::newRow("Label9") << "Label9"
                            << "If you found any erratum in this book, please" << 2040.f << centre
                            << true << false;
    QTest::newRow("Label10") << "Label10"
                             << "click here" << 2280.f << centre << true << true;
    QTest::newRow("Label4") << "Label4"
                            << "For more information, please" << 2760.f << centre << true << false;
    QTest::newRow("Label6") << "Label6"
                            << "click here" << 3000.f << centre << true << true;
    QTest::newRow("Label7") << "Label7"
                            << "OR" << 3240.f << centre << true << false;
    QTest::newRow("Label5 shows the bare address")
        << "Label5" << SupportMail << 3480.f << centre << false << true;
    QTest::newRow("Command1") << "Command1"
                              << "Back" << 4080.f << 0 << false << true;
}

void TestForm4::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(float, top);
    QFETCH(int, alignment);
    QFETCH(bool, autoSize);
    QFETCH(bool, hand);

    Form4 *window = openAboutBox();
    QWidget *widget = control(name);
    QVERIFY2(widget, qPrintable(QStringLiteral("no widget ") + name));

    // A button must be 6135 x 495 twips; a label is checked for text, horizontal alignment, and a
    // size that is either its caption's font metrics converted to twips or the fixed design box.
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QCOMPARE(button->text(), caption);
        QCOMPARE(Twips::width(button), 6135.f);
        QCOMPARE(Twips::height(button), 495.f);
    } else {
        auto *label = qobject_cast<QLabel *>(widget);
        QVERIFY(label);
        QCOMPARE(label->text(), caption);
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        const QFontMetrics metrics(label->font());
        const float width =
            autoSize ? Twips::fromPixels(metrics.horizontalAdvance(caption)) : 3135.f;
        const float height = autoSize ? Twips::fromPixels(metrics.height()) : 255.f;
        QCOMPARE(Twips::width(label), width);
        QCOMPARE(Twips::height(label), height);
        // The whole caption shows.
        QVERIFY(label->width() >= metrics.horizontalAdvance(caption));
    }

    // Centred on the outer width; the top stays as designed.
    QCOMPARE(Twips::left(widget), (Twips::windowWidth(window) - Twips::width(widget)) / 2.f);
    QCOMPARE(Twips::top(widget), top);

    // Link labels and Back carry a bitmap pointer with its hot spot at (5,0); plain labels set
    // none and inherit the window's pointer.
    if (hand) {
        QCOMPARE(widget->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(widget->cursor().hotSpot(), QPoint(5, 0));
    } else {
        QVERIFY2(!widget->testAttribute(Qt::WA_SetCursor), "a plain label has its own pointer");
    }
}

void TestForm4::window()
{
    Form4 *window = openAboutBox();
    QCOMPARE(window->objectName(), QStringLiteral("Form4"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Lexivo"));
    // No maximize button, and equal minimum and maximum sizes, so the box cannot be resized.
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    // The client area is 6585 x 4740 twips.
    QCOMPARE(Twips::scaleWidth(window), 6585.f);
    QCOMPARE(Twips::scaleHeight(window), 4740.f);
    // Without a frame the centring below would not tell outer from inner width.
    QVERIFY(Twips::windowWidth(window) > Twips::scaleWidth(window));

    // Every control's left margin exceeds its right margin by the frame's width.
    const float frame = Twips::windowWidth(window) - Twips::scaleWidth(window);
    // Worked: with an outer width of 6705, a 4605-wide control sits at left 1050, its right margin
    // is 6585 - 1050 - 4605 = 930, and 1050 - 930 = 120, the frame.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const float right = Twips::scaleWidth(window) - Twips::left(widget) - Twips::width(widget);
        QCOMPARE(Twips::left(widget) - right, frame);
    }

    QCOMPARE(window->Label1->font().family(), QStringLiteral("Arial"));
    QCOMPARE(window->Label1->font().pointSizeF(), 29.25);
    QVERIFY(window->Label1->font().bold());
    QCOMPARE(window->Label1->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // "Back" is the only control that takes the focus, and holds it.
    QTRY_VERIFY(window->Command1->hasFocus());
    // Every other child must refuse focus, so nothing else can take it from Back.
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget != window->Command1)
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }

    // Before any hover, all four links carry the system button-text colour and no underline.
    for (const QString &name : LinkNames) {
        QCOMPARE(link(name)->foreColor(), ColorValue::SystemButtonText);
        QVERIFY(!link(name)->fontUnderline());
    }
}

void TestForm4::hover_data()
{
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("writes");

    // The reset list writes only colours because no link starts underlined, in the order Label2,
    // Label5, Label6, Label10.
    const QString l2blue = "Label2 ForeColor 0x00FF0000", l2under = "Label2 FontUnderline true";
    const QString l10blue = "Label10 ForeColor 0x00FF0000", l10under = "Label10 FontUnderline true";
    const QString l5blue = "Label5 ForeColor 0x00FF0000", l5under = "Label5 FontUnderline true";
    const QStringList resetFromStart{"Label2 ForeColor 0x00000000", "Label5 ForeColor 0x00000000",
                                     "Label6 ForeColor 0x00000000", "Label10 ForeColor 0x00000000"};

    QTest::newRow("First move over the surface writes black though nothing is highlighted")
        << QStringList{"Form4"} << resetFromStart;
    // The expected list equals the single-move one: once all links are black, another surface move
    // writes nothing.
    QTest::newRow("Second move over the surface writes nothing")
        << QStringList{"Form4", "Form4"} << resetFromStart;
    QTest::newRow("Move over a link highlights it alone")
        << QStringList{"Label10"} << QStringList{l10blue, l10under};
    QTest::newRow("Second move over a highlighted link writes nothing")
        << QStringList{"Label10", "Label10"} << QStringList{l10blue, l10under};
    // Only links react to the pointer: after Label2 is lit, plain labels and Back neither reset it
    // nor write anything.
    QTest::newRow("Plain labels and Back leave the highlight")
        << QStringList{"Label2", "Label3", "Label9", "Label1", "Command1", "Label7"}
        << QStringList{l2blue, l2under};
    // The surface move writes every link's colour, including Label5 and Label6, which were never
    // lit, but writes underline false only for the two that were underlined.
    QTest::newRow("Two highlighted links reset together, in order, colour before underline")
        << QStringList{"Label10", "Label2", "Form4"}
        << QStringList{l10blue,
                       l10under,
                       l2blue,
                       l2under,
                       "Label2 ForeColor 0x00000000",
                       "Label2 FontUnderline false",
                       "Label5 ForeColor 0x00000000",
                       "Label6 ForeColor 0x00000000",
                       "Label10 ForeColor 0x00000000",
                       "Label10 FontUnderline false"};
    // After the first surface reset all links are black, so the second reset touches only Label5,
    // the one that changed since.
    QTest::newRow("Reset writes only what differs")
        << QStringList{"Form4", "Label5", "Form4"}
        << resetFromStart + QStringList{l5blue, l5under, "Label5 ForeColor 0x00000000",
                                        "Label5 FontUnderline false"};
}

void TestForm4::hover()
{
    QFETCH(QStringList, moves);
    QFETCH(QStringList, writes);

    openAboutBox();
    watchWrites();
    for (const QString &name : moves)
        moveOver(name);
    // Joined with newlines so that a failure prints the whole sequence.
    QCOMPARE(m_writes.join(u'\n'), writes.join(u'\n'));
}

void TestForm4::hoverLook()
{
    openAboutBox();
    LinkLabel *label = link(QStringLiteral("Label6"));
    QVERIFY2(label, "no link label Label6");
    // Before any move the label shows the application palette's button text for it, not black.
    const QColor start = label->palette().color(QPalette::WindowText);
    QCOMPARE(start, QApplication::palette(label).color(QPalette::ButtonText));

    moveOver(QStringLiteral("Label6"));
    // Hover paints the text blue and underlines it; leaving to the surface paints black, not the
    // starting colour, and drops the underline.
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(label->font().underline());

    moveOver(QStringLiteral("Form4"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QVERIFY(!label->font().underline());
}

void TestForm4::dragFromAControlLeavesTheLinks()
{
    openAboutBox();
    watchWrites();
    // A drag stays with the control it started on, so it never reaches the window's surface.
    for (QWidget *start :
         {static_cast<QWidget *>(m_window->Label3), static_cast<QWidget *>(m_window->Command1)}) {
        QWindow *handle = m_window->windowHandle();
        const QPoint at = start->mapTo(m_window, start->rect().center());
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        QTest::mouseMove(handle, at + QPoint(2, 1));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at + QPoint(2, 1));
    }
    // Any recorded write would mean a drag reached the window's surface and reset the links.
    QCOMPARE(m_writes, QStringList());
}

void TestForm4::links_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");

    QTest::newRow("Label2: the website") << "Label2" << Website;
    // Label10 and Label6 open pages under the website; Label5 opens a mailto target, not its
    // caption.
    QTest::newRow("Label10: the errata page") << "Label10" << Website + "/erratum.php";
    QTest::newRow("Label6: the information page") << "Label6" << Website + "/index.php";
    QTest::newRow("Label5: the mail link, not its caption")
        << "Label5"
        << "mailto:" + SupportMail + "?subject=Lexivo";
}

void TestForm4::links()
{
    QFETCH(QString, name);
    QFETCH(QString, target);

    openAboutBox();
    // The link is lit before watchWrites, so only writes made by the click itself are recorded.
    moveOver(name);
    watchWrites();
    LinkLabel *label = link(name);
    QVERIFY2(label, qPrintable(QStringLiteral("no link label ") + name));

    clickOn(label);
    QCOMPARE(m_recorders->opened, QStringList{target});
    // Each open request is recorded together with the name of the window that made it.
    QCOMPARE(m_recorders->openedBy, QStringList{QStringLiteral("Form4")});
    // The about box stays open and the highlight stays as it was.
    QVERIFY(m_window && m_window->isVisible());
    QCOMPARE(m_writes, QStringList());
    QCOMPARE(label->foreColor(), ColorValue::Blue);

    // Press on the link, let go elsewhere: no click.
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {},
                      label->mapTo(m_window, label->rect().center()));
    // Pressing on the link and releasing on the surface at (3,3) must leave the count of opened
    // targets at one.
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(m_recorders->opened.size(), 1);
}

void TestForm4::label2OpensItsCaptionAsReadAtTheClick()
{
    Form4 *window = openAboutBox();
    // Changing the caption after load changes the target, so Label2 reads its text when clicked
    // rather than keeping a copy from load.
    window->Label2->setText(QStringLiteral("http://changed.example"));
    clickOn(window->Label2);
    QCOMPARE(m_recorders->opened, QStringList{QStringLiteral("http://changed.example")});
}

void TestForm4::back_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("unloads");

    QTest::newRow("Click on Back") << "click" << true;
    // Return, keypad Enter and Space all press the focused Back; Escape is not bound to it.
    QTest::newRow("Return presses Back") << "Return" << true;
    QTest::newRow("Keypad Enter presses Back") << "Enter" << true;
    QTest::newRow("Space presses Back") << "Space" << true;
    QTest::newRow("Escape does nothing") << "Escape" << false;
    QTest::newRow("Close box unloads") << "close" << true;
}

void TestForm4::back()
{
    QFETCH(QString, action);
    QFETCH(bool, unloads);

    Form4 *window = openAboutBox();
    // Waits for Back to hold the focus, because the key rows rely on keys going to it.
    QTRY_VERIFY(window->Command1->hasFocus());
    if (action == QLatin1String("click")) {
        clickOn(window->Command1);
    } else if (action == QLatin1String("close")) {
        window->close();
    } else {
        const Qt::Key key = action == QLatin1String("Return")  ? Qt::Key_Return
                            : action == QLatin1String("Enter") ? Qt::Key_Enter
                            : action == QLatin1String("Space") ? Qt::Key_Space
                                                               : Qt::Key_Escape;
        QTest::keyClick(window->windowHandle(), key);
    }

    if (unloads) {
        // Unloading means the box is destroyed, which the guarded pointer shows as null.
        QTRY_VERIFY(m_window.isNull());
    } else {
        // Events are processed once, so a delayed close would show before the visibility check.
        QCoreApplication::processEvents();
        QVERIFY(m_window && m_window->isVisible());
    }
    // No path through Back opens a link.
    QCOMPARE(m_recorders->opened, QStringList());
}

void TestForm4::freshAboutBoxAfterBack()
{
    // Two showings through the start window's entry point: the first highlights two links,
    // the second must start plain and centred again.
    QStringList seen;
    // The zero-delay timer is queued before showModal, so its body runs from the event loop once
    // the modal box is up; it records findings in seen instead of failing, then clicks Back to end
    // the visit.
    const auto visit = [this, &seen](bool highlightLinks) {
        QTimer::singleShot(0, this, [this, &seen, highlightLinks] {
            m_window = qobject_cast<Form4 *>(QApplication::activeModalWidget());
            if (!m_window) {
                seen << QStringLiteral("no modal about box");
                return;
            }
            if (!QTest::qWaitForWindowExposed(m_window))
                seen << QStringLiteral("never exposed");
            // Lights Label2 and Label5 only on the first visit, so the second visit shows whether
            // that state carried over.
            if (highlightLinks) {
                moveOver(QStringLiteral("Label2"));
                moveOver(QStringLiteral("Label5"));
            }
            QStringList state;
            for (const QString &name : LinkNames)
                state << name + " " + hex(link(name)->foreColor()) +
                             (link(name)->fontUnderline() ? " underlined" : "");
            seen << state.join(QStringLiteral(", "));
            // On each showing, the outer frame must be centred on its screen and Label9 centred on
            // the outer width.
            if (m_window->frameGeometry().center() != m_window->screen()->geometry().center())
                seen << QStringLiteral("not centred on the screen");
            const float left =
                (Twips::windowWidth(m_window) - Twips::width(m_window->Label9)) / 2.f;
            if (Twips::left(m_window->Label9) != left)
                seen << QStringLiteral("Label9 not centred");
            clickOn(m_window->Command1);
        });
        Form4::showModal();
    };

    visit(true);
    // Waits for the box to be destroyed before the second visit, so the second showing is a new
    // box.
    QTRY_VERIFY(m_window.isNull());
    visit(false);
    QTRY_VERIFY(m_window.isNull());

    // The first entry records the two hovered links lit and underlined and the other two
    // unchanged; the second shows all four unchanged, so the new box starts plain.
    QCOMPARE(seen,
             (QStringList{
                 "Label2 0x00FF0000 underlined, Label5 0x00FF0000 underlined, "
                 "Label6 0x80000012, Label10 0x80000012",
                 "Label2 0x80000012, Label5 0x80000012, Label6 0x80000012, Label10 0x80000012"}));
}

QTEST_MAIN(TestForm4)
#include "tst_form4.moc"
