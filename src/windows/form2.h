#pragma once

#include <QWidget>

// The chapter window.
class Form2 : public QWidget {
    Q_OBJECT
public:
    explicit Form2(QWidget *parent = nullptr);
    // Creates the window, loads it and shows it modeless.
    static Form2 *showNew();
};
