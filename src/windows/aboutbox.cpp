#include "windows/aboutbox.h"

#include "buildsettings.h"
#include "outside/shellopen.h"
#include "windows/aboutboxlayout.h"
#include "windows/autosize.h"
#include "windows/colorvalue.h"
#include "windows/commandbutton.h"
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
QString supportMailUrl()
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

AboutBox::AboutBox(QWidget *parent) : Dialog(parent, FixedSingleBorder)
{
    setUpWindow(this, "AboutBox", QStringLiteral("Lexivo"));
    Twips::setFixedClientSize(this, 6585, 4740);
    // The links turn plain again when the pointer passes over the bare window.
    setMouseTracking(true);

    productLabel = addLabel<QLabel>(this, "productLabel", QStringLiteral("Lexivo"),
                                    {960, 120, 4605, 675}, Qt::AlignHCenter);
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(29.25);
    title.setBold(true);
    productLabel->setFont(title);
    QPalette red = productLabel->palette();
    red.setColor(QPalette::WindowText, ColorValue::toQColor(ColorValue::Red));
    productLabel->setPalette(red);

    versionLabel = addLabel<QLabel>(this, "versionLabel", QStringLiteral("Version: 2.3.0"),
                                    {2760, 840, 975, 195}, Qt::AlignLeft);
    updateNote = addLabel<QLabel>(this, "updateNote",
                                  QStringLiteral("To download last update, please visit:"),
                                  {1920, 1200, 2685, 195}, Qt::AlignHCenter);
    websiteLink = addLabel<LinkLabel>(this, "websiteLink", website(), {1680, 1440, 3135, 255},
                                      Qt::AlignHCenter);
    errataNote = addLabel<QLabel>(this, "errataNote",
                                  QStringLiteral("If you found any erratum in this book, please"),
                                  {1605, 2040, 3135, 195}, Qt::AlignHCenter);
    errataLink = addLabel<LinkLabel>(this, "errataLink", QStringLiteral("click here"),
                                     {3000, 2280, 705, 195}, Qt::AlignHCenter);
    infoNote = addLabel<QLabel>(this, "infoNote", QStringLiteral("For more information, please"),
                                {2505, 2760, 1995, 195}, Qt::AlignHCenter);
    infoLink = addLabel<LinkLabel>(this, "infoLink", QStringLiteral("click here"),
                                   {3120, 3000, 705, 195}, Qt::AlignHCenter);
    orLabel = addLabel<QLabel>(this, "orLabel", QStringLiteral("OR"), {3360, 3240, 255, 195},
                               Qt::AlignHCenter);
    mailLink = addLabel<LinkLabel>(this, "mailLink", supportMail(), {2520, 3480, 3135, 255},
                                   Qt::AlignHCenter);

    // The one control that takes the focus, so Enter and Space press it. There is no
    // cancel button.
    backButton = addControl<CommandButton>(this, "backButton", {240, 4080, 6135, 495},
                                           QStringLiteral("Back"));
    backButton->setFocus();

    // Every label but the two address boxes fits its caption.
    for (QLabel *label : QList<QLabel *>{productLabel, versionLabel, updateNote, errataNote,
                                         errataLink, infoNote, infoLink, orLabel})
        AutoSize(label);

    useHandCursor({websiteLink, errataLink, infoLink, mailLink});

    // A drag that starts on a control stays with it, as moves over controls do: only the
    // bare window resets the links.
    for (QWidget *control : QList<QWidget *>{productLabel, versionLabel, updateNote, errataNote,
                                             infoNote, orLabel, backButton})
        control->setAttribute(Qt::WA_NoMousePropagation);

    for (LinkLabel *link : {websiteLink, mailLink, infoLink, errataLink}) {
        connect(link, &LinkLabel::mouseMoved, this, [this, link] { highlight(link); });
        connect(link, &LinkLabel::clicked, this, [this, link] { openLink(link); });
    }
    connect(backButton, &QPushButton::clicked, this, &QWidget::close);
}

void AboutBox::showModal()
{
    auto *window = new AboutBox;
    window->load();
    centreOnScreen(window);
    window->exec();
}

void AboutBox::load()
{
    // Centring measures the window's outer width, frame included: the native window is made
    // first so that the window manager can be asked for its frame. A window manager that
    // cannot tell it in advance makes it known once it has framed the shown window; event()
    // centres again then.
    create();
    centreControls();
}

void AboutBox::centreControls()
{
    const QList<QWidget *> controls{productLabel, websiteLink, updateNote, infoNote,
                                    mailLink,     infoLink,    orLabel,    versionLabel,
                                    errataNote,   errataLink,  backButton};
    for (QWidget *control : controls) {
        const float controlWidth = Twips::width(control);
        m_centredOnWidth = Twips::windowWidth(this);
        Twips::setLeft(control, AboutBoxLayout::centredLeft(m_centredOnWidth, controlWidth));
    }
}

bool AboutBox::event(QEvent *event)
{
    // Where the window manager could not tell the frame before the window was shown, load
    // centred on the bare client width: centre again on the outer width as soon as it is
    // known.
    if ((event->type() == QEvent::Move || event->type() == QEvent::WindowActivate) &&
        m_centredOnWidth != 0 && Twips::windowWidth(this) != m_centredOnWidth)
        centreControls();
    return Dialog::event(event);
}

void AboutBox::highlight(LinkLabel *link)
{
    if (link->foreColor() != ColorValue::Blue)
        link->setForeColor(ColorValue::Blue);
    if (!link->fontUnderline())
        link->setFontUnderline(true);
}

void AboutBox::resetLinks()
{
    for (LinkLabel *link : {websiteLink, mailLink, infoLink, errataLink}) {
        if (link->foreColor() != ColorValue::Black)
            link->setForeColor(ColorValue::Black);
        if (link->fontUnderline())
            link->setFontUnderline(false);
    }
}

void AboutBox::mouseMoveEvent(QMouseEvent *event)
{
    resetLinks();
    Dialog::mouseMoveEvent(event);
}

void AboutBox::openLink(LinkLabel *link)
{
    QString target;
    if (link == websiteLink)
        target = websiteLink->text(); // whatever the caption holds at the click
    else if (link == errataLink)
        target = errataPage();
    else if (link == infoLink)
        target = informationPage();
    else
        target = supportMailUrl();
    ShellOpen(this, target);
}
