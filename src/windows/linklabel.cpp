#include "windows/linklabel.h"

#include "windows/colorvalue.h"

#include <QApplication>
#include <QMouseEvent>

LinkLabel::LinkLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent), m_foreColor(ColorValue::SystemButtonText)
{
    // Moves over the label are wanted with no button held, as the pointer passes.
    setMouseTracking(true);
    showForeColor();
}

void LinkLabel::setForeColor(quint32 value)
{
    m_foreColor = value;
    showForeColor();
    emit foreColorWritten(value);
}

void LinkLabel::setFontUnderline(bool underline)
{
    QFont underlined = font();
    underlined.setUnderline(underline);
    setFont(underlined);
    emit fontUnderlineWritten(underline);
}

void LinkLabel::showForeColor()
{
    QPalette colours = palette();
    const QColor shown = ColorValue::isSystemColor(m_foreColor)
                             ? QApplication::palette(this).color(QPalette::ButtonText)
                             : ColorValue::toQColor(m_foreColor);
    colours.setColor(QPalette::WindowText, shown);
    setPalette(colours);
}

void LinkLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    // A click is a press and a release over the label; letting go elsewhere cancels it.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}
