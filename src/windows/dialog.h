#pragma once

#include <QDialog>

// The program's dialogs (the path picker, the about box, the options dialog). None has a
// cancel button, so Esc does nothing in them; the close box still closes them.
class Dialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};
