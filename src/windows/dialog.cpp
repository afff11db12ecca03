#include "windows/dialog.h"

#include <QKeyEvent>

void Dialog::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject() on Esc; these dialogs have nothing to cancel.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
