#pragma once

#include <QWidget>

// The start window.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    // Creates the window, loads it and shows it modeless.
    static Form1 *showNew();
};
