#pragma once

#include <QPushButton>

// A command button of this program: it shows the hand, and while it has the focus Enter
// (Return or keypad Enter) presses it, as Space does. It is never a default button, so Enter
// typed into another control stays with that control.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString &caption, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

// The Enter key, on the main keyboard or the keypad: what runs a control's default action.
inline bool isEnterKey(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
