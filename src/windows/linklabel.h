#pragma once

#include <QLabel>

// A label that acts as a link: it reports mouse moves over it and clicks on it, and keeps
// its text colour and underline as the values its window's handlers test and set. Every
// write of either value is signalled, so what a handler changes can be followed exactly.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString &text, QWidget *parent = nullptr);

    // The text colour as a colour value (see colorvalue.h); it starts as the system's
    // button-text colour.
    quint32 foreColor() const { return m_foreColor; }
    void setForeColor(quint32 value);

    bool fontUnderline() const { return font().underline(); }
    void setFontUnderline(bool underline);

signals:
    void mouseMoved();
    void clicked();
    void foreColorWritten(quint32 value);
    void fontUnderlineWritten(bool underline);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showForeColor();

    quint32 m_foreColor;
    bool m_pressed = false;
};
