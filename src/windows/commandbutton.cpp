#include "windows/commandbutton.h"

#include "windows/handcursor.h"

#include <QKeyEvent>

CommandButton::CommandButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent)
{
    // A button in a dialog is autoDefault unless told otherwise, and acts as the dialog's
    // default button while it has the focus; this button handles Enter itself instead.
    setAutoDefault(false);
    setCursor(HandCursor());
}

void CommandButton::keyPressEvent(QKeyEvent *event)
{
    if (isEnterKey(event->key())) {
        click();
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}
