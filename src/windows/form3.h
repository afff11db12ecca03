#pragma once

#include <QDialog>

// The path picker.
class Form3 : public QDialog {
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);
    // Creates the picker, loads it and shows it modeless (start-up).
    static Form3 *showNew();
    // Creates the picker, loads it and shows it modally; returns once it is unloaded.
    static void showModal();
};
