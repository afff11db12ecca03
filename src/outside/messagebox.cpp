/*
 * Shows the program's modal boxes with Qt, mapping its style numbers to icons and buttons and the
 * pressed button back to an answer.
 */
#include "outside/messagebox.h"

#include "outside/seam.h"

#include <QMessageBox>

namespace {

class QtMessageBoxes final : public MessageBoxes {
public:
    int show(QWidget *owner, const QString &text, int style) override
    {
        QMessageBox box(owner);
        box.setWindowTitle(QStringLiteral("Lexivo"));
        box.setText(text);
        // Any style other than MsgError or MsgQuestion is shown plain, with OK.
        switch (style) {
        case MsgError:
            box.setIcon(QMessageBox::Critical);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        case MsgQuestion:
            box.setIcon(QMessageBox::Question);
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
            break;
        default:
            box.setIcon(QMessageBox::NoIcon);
            box.setStandardButtons(QMessageBox::Ok);
            break;
        }
        // Yes and No map to their answers; any other result, OK included, gives AnswerOk.
        switch (box.exec()) {
        case QMessageBox::Yes:
            return AnswerYes;
        case QMessageBox::No:
            return AnswerNo;
        default:
            return AnswerOk;
        }
    }
};

} // namespace

MessageBoxes &MessageBoxes::real()
{
    // Made on first use and kept until the program exits.
    static QtMessageBoxes boxes;
    return boxes;
}

int MsgBox(const QString &text, int style, QWidget *owner)
{
    // Goes through whichever MessageBoxes Seam<MessageBoxes>::get() gives.
    return Seam<MessageBoxes>::get().show(owner, text, style);
}
