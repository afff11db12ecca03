#pragma once

#include <QDialog>

class QLineEdit;

// The options dialog.
class FrmOptions : public QDialog {
    Q_OBJECT
public:
    explicit FrmOptions(QWidget *parent = nullptr);
    ~FrmOptions() override;
    // Creates the dialog, loads it and shows it modally; returns once it is unloaded.
    static void showModal();
    // The dialog that is loaded now (the program's one instance), or nullptr.
    static FrmOptions *instance();

    QLineEdit *Text1 = nullptr; // the reader path box
    QLineEdit *Text2 = nullptr; // the music path box
};
