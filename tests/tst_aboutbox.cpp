/*
 * Tests AboutBox under QTest: its layout in twips, the controls' captions, fonts and cursors, the
 * hover highlighting of the four link labels, what a click on a link opens, and the ways of
 * leaving with Back. init gives each test a fresh TestEnvironment and Recorders. cleanup drops
 * both and checks that no top-level window survives. Pointer and key input is synthesized on the
 * window's QWindow. watchWrites turns the link labels' write signals into strings, so a test can
 * compare the exact sequence of colour and underline writes. LEXIVO_TEST_MAIN lets the same tests
 * also run on a private openbox display.
 */
#include "buildsettings.h"
#include "support/recorders.h"
#include "support/testenv.h"
#include "support/testmain.h"
#include "windows/aboutbox.h"
#include "windows/aboutboxlayout.h"
#include "windows/colorvalue.h"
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

const QString Website = QString::fromUtf8(BuildSettings::Website);
const QString SupportMail = QString::fromUtf8(BuildSettings::SupportMail);
const QStringList LinkNames{QStringLiteral("websiteLink"), QStringLiteral("mailLink"),
                            QStringLiteral("infoLink"), QStringLiteral("errataLink")};

QString hex(quint32 value)
{
    // Eight upper-case hex digits, so 255 prints as "0x000000FF". The expected write strings are
    // built in this form.
    return QString::asprintf("0x%08X", value);
}

} // namespace

class TestAboutBox : public QObject {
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
    AboutBox *openAboutBox();
    QWidget *control(const QString &name);
    LinkLabel *link(const QString &name);
    // Moves the pointer over `name` ("AboutBox": the bare window surface).
    void moveOver(const QString &name);
    void clickOn(QWidget *target);
    // Records every write of a link's colour or underline in `m_writes`.
    void watchWrites();

    std::unique_ptr<TestEnvironment> m_env;
    std::unique_ptr<Recorders> m_recorders;
    QPointer<AboutBox> m_window;
    QStringList m_writes;
    QPoint m_lastPointer; // global position of the last move, kept across tests
};

void TestAboutBox::init()
{
    m_env = std::make_unique<TestEnvironment>();
    m_recorders = std::make_unique<Recorders>();
    m_writes.clear();
}

void TestAboutBox::cleanup()
{
    m_recorders.reset();
    // The environment goes after the recorders, and the check below needs both gone before it can
    // see an empty list of top-level widgets.
    m_env.reset(); // closes the window a test left open
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

AboutBox *TestAboutBox::openAboutBox()
{
    m_window = new AboutBox;
    m_window->load();
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window))
        qWarning("the about box was never exposed");
    return m_window;
}

QWidget *TestAboutBox::control(const QString &name)
{
    // The window's own object name stands for the bare surface, so moveOver and the hover rows can
    // name it like a control.
    if (name == QLatin1String("AboutBox"))
        return m_window;
    // Null when no about box is open or no child has that name. Callers check with QVERIFY2.
    return m_window ? m_window->findChild<QWidget *>(name) : nullptr;
}

LinkLabel *TestAboutBox::link(const QString &name)
{
    return qobject_cast<LinkLabel *>(control(name));
}

void TestAboutBox::moveOver(const QString &name)
{
    QWidget *target = control(name);
    QVERIFY2(target, qPrintable(QStringLiteral("no widget ") + name));
    QPoint point =
        target == m_window.data() ? QPoint(3, 3) : target->mapTo(m_window, target->rect().center());
    // childAt returns the deepest child under the point, so this checks that `target` really is
    // what the pointer will be over. For the surface it checks that no control covers (3,3).
    QVERIFY2(m_window->childAt(point) == (target == m_window.data() ? nullptr : target),
             qPrintable(name + QStringLiteral(" is not under the pointer")));
    // A move to where the pointer already is (perhaps from an earlier test) is no move.
    if (m_window->mapToGlobal(point) == m_lastPointer)
        point += QPoint(1, 0);
    m_lastPointer = m_window->mapToGlobal(point);
    QTest::mouseMove(m_window->windowHandle(), point);
}

void TestAboutBox::clickOn(QWidget *target)
{
    QTest::mouseClick(m_window->windowHandle(), Qt::LeftButton, {},
                      target->mapTo(m_window, target->rect().center()));
}

void TestAboutBox::watchWrites()
{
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

void TestAboutBox::centredLeft_data()
{
    QTest::addColumn<float>("windowWidth");
    QTest::addColumn<float>("controlWidth");
    QTest::addColumn<float>("left");

    // 6585 is the client width; a frame of 60 twips a side makes the outer width 6705.
    QTest::newRow("Outer width moves the title right of the client centre")
        << 6705.f << 4605.f << 1050.f;
    QTest::newRow("Client width alone would centre it exactly") << 6585.f << 4605.f << 990.f;
    QTest::newRow("Address box in the outer width") << 6705.f << 3135.f << 1785.f;
    // (6600 − 705) / 2 = 2947.5, so the result keeps the half twip instead of rounding.
    QTest::newRow("Odd difference keeps the half twip") << 6600.f << 705.f << 2947.5f;
    QTest::newRow("Odd difference, narrow label") << 6720.f << 255.f << 3232.5f;
    // (3000 − 4605) / 2 = −802.5. No clamping at 0 is expected.
    QTest::newRow("Control wider than the window goes negative") << 3000.f << 4605.f << -802.5f;
}

void TestAboutBox::centredLeft()
{
    QFETCH(float, windowWidth);
    QFETCH(float, controlWidth);
    QFETCH(float, left);
    QCOMPARE(AboutBoxLayout::centredLeft(windowWidth, controlWidth), left);
}

void TestAboutBox::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<float>("top");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("autoSize"); // else the design box 3135 x 255 (or the button's)
    QTest::addColumn<bool>("hand");

    const int centre = Qt::AlignHCenter, left = Qt::AlignLeft;
    QTest::newRow("productLabel") << "productLabel"
                                  << "Lexivo" << 120.f << centre << true << false;
    QTest::newRow("versionLabel") << "versionLabel"
                                  << "Version: 2.3.0" << 840.f << left << true << false;
    QTest::newRow("updateNote") << "updateNote"
                                << "To download last update, please visit:" << 1200.f << centre
                                << true << false;
    QTest::newRow("websiteLink shows the website")
        << "websiteLink" << Website << 1440.f << centre << false << true;
    QTest::newRow("errataNote") << "errataNote"
                                << "If you found any erratum in this book, please" << 2040.f
                                << centre << true << false;
    QTest::newRow("errataLink") << "errataLink"
                                << "click here" << 2280.f << centre << true << true;
    QTest::newRow("infoNote") << "infoNote"
                              << "For more information, please" << 2760.f << centre << true
                              << false;
    QTest::newRow("infoLink") << "infoLink"
                              << "click here" << 3000.f << centre << true << true;
    QTest::newRow("orLabel") << "orLabel"
                             << "OR" << 3240.f << centre << true << false;
    QTest::newRow("mailLink shows the bare address")
        << "mailLink" << SupportMail << 3480.f << centre << false << true;
    QTest::newRow("backButton") << "backButton"
                                << "Back" << 4080.f << 0 << false << true;
}

void TestAboutBox::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(float, top);
    QFETCH(int, alignment);
    QFETCH(bool, autoSize);
    QFETCH(bool, hand);

    AboutBox *window = openAboutBox();
    QWidget *widget = control(name);
    QVERIFY2(widget, qPrintable(QStringLiteral("no widget ") + name));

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
        // An auto-sized label is expected to be exactly as wide as its caption and as tall as its
        // font's line height, converted to twips. The others keep the 3135 × 255 design box.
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

    if (hand) {
        // The link labels and Back carry a custom bitmap pointer with its hot spot at (5,0),
        // rather than a standard Qt shape.
        QCOMPARE(widget->cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(widget->cursor().hotSpot(), QPoint(5, 0));
    } else {
        QVERIFY2(!widget->testAttribute(Qt::WA_SetCursor), "a plain label has its own pointer");
    }
}

void TestAboutBox::window()
{
    AboutBox *window = openAboutBox();
    QCOMPARE(window->objectName(), QStringLiteral("AboutBox"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Lexivo"));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QCOMPARE(Twips::scaleWidth(window), 6585.f);
    QCOMPARE(Twips::scaleHeight(window), 4740.f);
    // Without a frame the centring below would not tell outer from inner width.
    QVERIFY(Twips::windowWidth(window) > Twips::scaleWidth(window));

    // Every control's left margin exceeds its right margin by the frame's width.
    const float frame = Twips::windowWidth(window) - Twips::scaleWidth(window);
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const float right = Twips::scaleWidth(window) - Twips::left(widget) - Twips::width(widget);
        QCOMPARE(Twips::left(widget) - right, frame);
    }

    QCOMPARE(window->productLabel->font().family(), QStringLiteral("Arial"));
    QCOMPARE(window->productLabel->font().pointSizeF(), 29.25);
    QVERIFY(window->productLabel->font().bold());
    QCOMPARE(window->productLabel->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // "Back" is the only control that takes the focus, and holds it.
    QTRY_VERIFY(window->backButton->hasFocus());
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget != window->backButton)
            QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }

    for (const QString &name : LinkNames) {
        QCOMPARE(link(name)->foreColor(), ColorValue::SystemButtonText);
        QVERIFY(!link(name)->fontUnderline());
    }
}

void TestAboutBox::hover_data()
{
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("writes");

    const QString l2blue = "websiteLink ForeColor 0x00FF0000",
                  l2under = "websiteLink FontUnderline true";
    const QString l10blue = "errataLink ForeColor 0x00FF0000",
                  l10under = "errataLink FontUnderline true";
    const QString l5blue = "mailLink ForeColor 0x00FF0000", l5under = "mailLink FontUnderline true";
    // The first surface move writes the reset colour to all four labels, in LinkNames order,
    // though none was highlighted. Underlines are not written because none is set.
    const QStringList resetFromStart{
        "websiteLink ForeColor 0x00000000", "mailLink ForeColor 0x00000000",
        "infoLink ForeColor 0x00000000", "errataLink ForeColor 0x00000000"};

    QTest::newRow("First move over the surface writes black though nothing is highlighted")
        << QStringList{"AboutBox"} << resetFromStart;
    // The second surface move adds nothing to the first one's writes.
    QTest::newRow("Second move over the surface writes nothing")
        << QStringList{"AboutBox", "AboutBox"} << resetFromStart;
    QTest::newRow("Move over a link highlights it alone")
        << QStringList{"errataLink"} << QStringList{l10blue, l10under};
    QTest::newRow("Second move over a highlighted link writes nothing")
        << QStringList{"errataLink", "errataLink"} << QStringList{l10blue, l10under};
    QTest::newRow("Plain labels and Back leave the highlight")
        << QStringList{"websiteLink",  "updateNote", "errataNote",
                       "productLabel", "backButton", "orLabel"}
        << QStringList{l2blue, l2under};
    // The reset writes all four colours but underline false only for the two underlined labels.
    // Each label's colour comes before its underline.
    QTest::newRow("Two highlighted links reset together, in order, colour before underline")
        << QStringList{"errataLink", "websiteLink", "AboutBox"}
        << QStringList{l10blue,
                       l10under,
                       l2blue,
                       l2under,
                       "websiteLink ForeColor 0x00000000",
                       "websiteLink FontUnderline false",
                       "mailLink ForeColor 0x00000000",
                       "infoLink ForeColor 0x00000000",
                       "errataLink ForeColor 0x00000000",
                       "errataLink FontUnderline false"};
    // After the first reset has made every label plain, the second writes only mailLink's colour
    // and underline, the ones that differ.
    QTest::newRow("Reset writes only what differs")
        << QStringList{"AboutBox", "mailLink", "AboutBox"}
        << resetFromStart + QStringList{l5blue, l5under, "mailLink ForeColor 0x00000000",
                                        "mailLink FontUnderline false"};
}

void TestAboutBox::hover()
{
    QFETCH(QStringList, moves);
    QFETCH(QStringList, writes);

    openAboutBox();
    // The write watchers are connected after the window is shown, so only writes caused by the
    // moves are recorded.
    watchWrites();
    for (const QString &name : moves)
        moveOver(name);
    QCOMPARE(m_writes.join(u'\n'), writes.join(u'\n'));
}

void TestAboutBox::hoverLook()
{
    openAboutBox();
    LinkLabel *label = link(QStringLiteral("infoLink"));
    QVERIFY2(label, "no link label infoLink");
    const QColor start = label->palette().color(QPalette::WindowText);
    // Before any hover, the link text uses the application palette's button text colour.
    QCOMPARE(start, QApplication::palette(label).color(QPalette::ButtonText));

    moveOver(QStringLiteral("infoLink"));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(label->font().underline());

    moveOver(QStringLiteral("AboutBox"));
    // Leaving sets plain black rather than going back to the starting palette colour seen above.
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    QVERIFY(!label->font().underline());
}

void TestAboutBox::dragFromAControlLeavesTheLinks()
{
    openAboutBox();
    watchWrites();
    // A drag stays with the control it started on, so it never reaches the window's surface.
    for (QWidget *start : {static_cast<QWidget *>(m_window->updateNote),
                           static_cast<QWidget *>(m_window->backButton)}) {
        QWindow *handle = m_window->windowHandle();
        const QPoint at = start->mapTo(m_window, start->rect().center());
        QTest::mousePress(handle, Qt::LeftButton, {}, at);
        QTest::mouseMove(handle, at + QPoint(2, 1));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, at + QPoint(2, 1));
    }
    QCOMPARE(m_writes, QStringList());
}

void TestAboutBox::links_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("target");

    QTest::newRow("websiteLink: the website") << "websiteLink" << Website;
    QTest::newRow("errataLink: the errata page") << "errataLink" << Website + "/erratum.php";
    QTest::newRow("infoLink: the information page") << "infoLink" << Website + "/index.php";
    QTest::newRow("mailLink: the mail link, not its caption")
        << "mailLink"
        << "mailto:" + SupportMail + "?subject=Lexivo";
}

void TestAboutBox::links()
{
    QFETCH(QString, name);
    QFETCH(QString, target);

    openAboutBox();
    moveOver(name);
    // The watchers start after the hover, so the click must cause no further colour or underline
    // writes at all.
    watchWrites();
    LinkLabel *label = link(name);
    QVERIFY2(label, qPrintable(QStringLiteral("no link label ") + name));

    clickOn(label);
    QCOMPARE(m_recorders->opened, QStringList{target});
    QCOMPARE(m_recorders->openedBy, QStringList{QStringLiteral("AboutBox")});
    // The about box stays open and the highlight stays as it was.
    QVERIFY(m_window && m_window->isVisible());
    QCOMPARE(m_writes, QStringList());
    QCOMPARE(label->foreColor(), ColorValue::Blue);

    // Press on the link, let go elsewhere: no click.
    QTest::mousePress(m_window->windowHandle(), Qt::LeftButton, {},
                      label->mapTo(m_window, label->rect().center()));
    // The release is on the bare surface at (3,3), away from the link, so the count stays at the
    // one earlier click.
    QTest::mouseRelease(m_window->windowHandle(), Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(m_recorders->opened.size(), 1);
}

void TestAboutBox::label2OpensItsCaptionAsReadAtTheClick()
{
    AboutBox *window = openAboutBox();
    // Changing the caption before the click checks that the target comes from the label's text at
    // click time, not from a value stored at load.
    window->websiteLink->setText(QStringLiteral("http://changed.example"));
    clickOn(window->websiteLink);
    QCOMPARE(m_recorders->opened, QStringList{QStringLiteral("http://changed.example")});
}

void TestAboutBox::back_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("unloads");

    QTest::newRow("Click on Back") << "click" << true;
    QTest::newRow("Return presses Back") << "Return" << true;
    QTest::newRow("Keypad Enter presses Back") << "Enter" << true;
    QTest::newRow("Space presses Back") << "Space" << true;
    QTest::newRow("Escape does nothing") << "Escape" << false;
    QTest::newRow("Close box unloads") << "close" << true;
}

void TestAboutBox::back()
{
    QFETCH(QString, action);
    QFETCH(bool, unloads);

    AboutBox *window = openAboutBox();
    QTRY_VERIFY(window->backButton->hasFocus());
    if (action == QLatin1String("click")) {
        clickOn(window->backButton);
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
        QTRY_VERIFY(m_window.isNull());
    } else {
        // One event pass lets a deferred close happen before the window is checked as still shown.
        QCoreApplication::processEvents();
        QVERIFY(m_window && m_window->isVisible());
    }
    // Leaving by any of these routes opens no link.
    QCOMPARE(m_recorders->opened, QStringList());
}

void TestAboutBox::freshAboutBoxAfterBack()
{
    // Two showings through the start window's entry point: the first highlights two links,
    // the second must start plain and centred again.
    QStringList seen;
    const auto visit = [this, &seen](bool highlightLinks) {
        // showModal runs its own event loop and returns only when the box closes. The check is
        // therefore queued with a zero-time timer, which runs inside that loop. It ends the loop
        // by clicking Back.
        QTimer::singleShot(0, this, [this, &seen, highlightLinks] {
            // The modal box is picked up through activeModalWidget. Assigning it to m_window also
            // lets moveOver, link and clickOn work on it.
            m_window = qobject_cast<AboutBox *>(QApplication::activeModalWidget());
            if (!m_window) {
                seen << QStringLiteral("no modal about box");
                return;
            }
            if (!QTest::qWaitForWindowExposed(m_window))
                seen << QStringLiteral("never exposed");
            if (highlightLinks) {
                moveOver(QStringLiteral("websiteLink"));
                moveOver(QStringLiteral("mailLink"));
            }
            QStringList state;
            for (const QString &name : LinkNames)
                state << name + " " + hex(link(name)->foreColor()) +
                             (link(name)->fontUnderline() ? " underlined" : "");
            seen << state.join(QStringLiteral(", "));
            // The outer frame's centre must match the screen's centre, on the second showing as on
            // the first.
            if (m_window->frameGeometry().center() != m_window->screen()->geometry().center())
                seen << QStringLiteral("not centred on the screen");
            const float left =
                (Twips::windowWidth(m_window) - Twips::width(m_window->errataNote)) / 2.f;
            if (Twips::left(m_window->errataNote) != left)
                seen << QStringLiteral("errataNote not centred");
            clickOn(m_window->backButton);
        });
        AboutBox::showModal();
    };

    visit(true);
    // Back must destroy the box before the second visit, or the second check would find the same
    // window again.
    QTRY_VERIFY(m_window.isNull());
    visit(false);
    QTRY_VERIFY(m_window.isNull());

    // The first entry shows the two hovered links highlighted and underlined. The second, from a
    // new box, shows all four plain again, so no highlight carries over between showings.
    QCOMPARE(seen,
             (QStringList{"websiteLink 0x00FF0000 underlined, mailLink 0x00FF0000 underlined, "
                          "infoLink 0x80000012, errataLink 0x80000012",
                          "websiteLink 0x80000012, mailLink 0x80000012, infoLink 0x80000012, "
                          "errataLink 0x80000012"}));
}

LEXIVO_TEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
