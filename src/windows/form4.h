#pragma once

#include <QDialog>

// The about box.
class Form4 : public QDialog {
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);
    // Creates the about box, loads it and shows it modally; returns once it is unloaded.
    static void showModal();
};
