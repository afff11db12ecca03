#pragma once

#include <QString>

class QWidget;

// Styles and answers of the program's message boxes.
inline constexpr int MsgPlain = 0;     // OK alone, no icon
inline constexpr int MsgError = 16;    // error icon, OK
inline constexpr int MsgQuestion = 36; // question icon, Yes and No
inline constexpr int AnswerOk = 1;
inline constexpr int AnswerYes = 6;
inline constexpr int AnswerNo = 7;

// Modal message boxes, each titled "Lexivo".
class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows `text` in a box of `style` over `owner` and returns the button pressed.
    virtual int show(QWidget *owner, const QString &text, int style) = 0;

    static MessageBoxes &real();
};

int MsgBox(const QString &text, int style = MsgPlain, QWidget *owner = nullptr);
