#include "windows/form4.h"

#include "buildsettings.h"
#include "outside/shellopen.h"
#include "windows/autosize.h"
#include "windows/colorvalue.h"
#include "windows/commandbutton.h"
#include "windows/form4layout.h"
#include "windows/handcursor.h"
#include "windows/linklabel.h"
#include "windows/screencentre.h"
#include "windows/twips.h"
#include "windows/windowsetup.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {

QString website()
{
    return QString::fromUtf8(BuildSettings::Website);
}
QString supportMail()
{
    return QString::fromUtf8(BuildSettings::SupportMail);
}

QString errataPage()
{
    return website() + QStringLiteral("/erratum.php");
}
QString informationPage()
{
    return website() + QStringLiteral("/index.php");
}
QString mailLink()
{
    return QStringLiteral("mailto:") + supportMail() + QStringLiteral("?subject=Lexivo");
}

template <class Label>
Label *addLabel(QWidget *window, const char *name, const QString &caption, const TwipsRect &design,
                Qt::Alignment across)
{
    auto *label = addControl<Label>(window, name, design, caption);
    label->setAlignment(across | Qt::AlignTop);
    return label;
}

} // namespace

Form4::Form4(QWidget *parent) : Dialog(parent, FixedSingleBorder)
{
    setUpWindow(this, "Form4", QStringLiteral("Lexivo"));
    Twips::setFixedClientSize(this, 6585, 4740);
    // The links turn plain again when the pointer passes over the bare window.
    setMouseTracking(true);

    Label1 = addLabel<QLabel>(this, "Label1", QStringLiteral("Lexivo"), {960, 120, 4605, 675},
                              Qt::AlignHCenter);
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(29.25);
    title.setBold(true);
    Label1->setFont(title);
    QPalette red = Label1->palette();
    red.setColor(QPalette::WindowText, ColorValue::toQColor(ColorValue::Red));
    Label1->setPalette(red);

    Label8 = addLabel<QLabel>(this, "Label8", QStringLiteral("Version: 2.3.0"),
                              {2760, 840, 975, 195}, Qt::AlignLeft);
    Label3 =
        addLabel<QLabel>(this, "Label3", QStringLiteral("To download last update, please visit:"),
                         {1920, 1200, 2685, 195}, Qt::AlignHCenter);
    Label2 = addLabel<LinkLabel>(this, "Label2", website(), {1680, 1440, 3135, 255},
                                 Qt::AlignHCenter);
    Label9 = addLabel<QLabel>(this, "Label9",
                              QStringLiteral("If you found any erratum in this book, please"),
                              {1605, 2040, 3135, 195}, Qt::AlignHCenter);
    Label10 = addLabel<LinkLabel>(this, "Label10", QStringLiteral("click here"),
                                  {3000, 2280, 705, 195}, Qt::AlignHCenter);
    Label4 = addLabel<QLabel>(this, "Label4", QStringLiteral("For more information, please"),
                              {2505, 2760, 1995, 195}, Qt::AlignHCenter);
    Label6 = addLabel<LinkLabel>(this, "Label6", QStringLiteral("click here"),
                                 {3120, 3000, 705, 195}, Qt::AlignHCenter);
    Label7 = addLabel<QLabel>(this, "Label7", QStringLiteral("OR"), {3360, 3240, 255, 195},
                              Qt::AlignHCenter);
    Label5 = addLabel<LinkLabel>(this, "Label5", supportMail(), {2520, 3480, 3135, 255},
                                 Qt::AlignHCenter);

    // The one control that takes the focus, so Enter and Space press it. There is no
    // cancel button.
    Command1 = addControl<CommandButton>(this, "Command1", {240, 4080, 6135, 495},
                                         QStringLiteral("Back"));
    Command1->setFocus();

    // Every label but the two address boxes fits its caption.
    for (QLabel *label :
         QList<QLabel *>{Label1, Label8, Label3, Label9, Label10, Label4, Label6, Label7})
        AutoSize(label);

    useHandCursor({Label2, Label10, Label6, Label5});

    // A drag that starts on a control stays with it, as moves over controls do: only the
    // bare window resets the links.
    for (QWidget *control :
         QList<QWidget *>{Label1, Label8, Label3, Label9, Label4, Label7, Command1})
        control->setAttribute(Qt::WA_NoMousePropagation);

    for (LinkLabel *link : {Label2, Label5, Label6, Label10}) {
        connect(link, &LinkLabel::mouseMoved, this, [this, link] { highlight(link); });
        connect(link, &LinkLabel::clicked, this, [this, link] { openLink(link); });
    }
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void Form4::showModal()
{
    auto *window = new Form4;
    window->load();
    centreOnScreen(window);
    window->exec();
}

void Form4::load()
{
    // Centring measures the window's outer width, frame included: the native window is made
    // first so that the platform can tell its frame. Where the frame is only known once the
    // window manager has framed the shown window (X11), event() centres again then.
    create();
    centreControls();
}

void Form4::centreControls()
{
    const QList<QWidget *> controls{Label1, Label2, Label3, Label4,  Label5,  Label6,
                                    Label7, Label8, Label9, Label10, Command1};
    for (QWidget *control : controls) {
        const float controlWidth = Twips::width(control);
        m_centredOnWidth = Twips::windowWidth(this);
        Twips::setLeft(control, Form4Layout::centredLeft(m_centredOnWidth, controlWidth));
    }
}

bool Form4::event(QEvent *event)
{
    // Under an X11 window manager the frame is only known once the shown window has been
    // framed, after load has centred on the bare client width: centre again on the outer
    // width as soon as it is known.
    if ((event->type() == QEvent::Move || event->type() == QEvent::WindowActivate) &&
        m_centredOnWidth != 0 && Twips::windowWidth(this) != m_centredOnWidth)
        centreControls();
    return Dialog::event(event);
}

void Form4::highlight(LinkLabel *link)
{
    if (link->foreColor() != ColorValue::Blue)
        link->setForeColor(ColorValue::Blue);
    if (!link->fontUnderline())
        link->setFontUnderline(true);
}

void Form4::resetLinks()
{
    for (LinkLabel *link : {Label2, Label5, Label6, Label10}) {
        if (link->foreColor() != ColorValue::Black)
            link->setForeColor(ColorValue::Black);
        if (link->fontUnderline())
            link->setFontUnderline(false);
    }
}

void Form4::mouseMoveEvent(QMouseEvent *event)
{
    resetLinks();
    Dialog::mouseMoveEvent(event);
}

void Form4::openLink(LinkLabel *link)
{
    QString target;
    if (link == Label2)
        target = Label2->text(); // whatever the caption holds at the click
    else if (link == Label10)
        target = errataPage();
    else if (link == Label6)
        target = informationPage();
    else
        target = mailLink();
    ShellOpen(this, target);
}

