#pragma once

#include <QWidget>

// The path picker.
class Form3 : public QWidget {
    Q_OBJECT
public:
    explicit Form3(QWidget *parent = nullptr);
    // Creates the window, loads it and shows it modeless.
    static Form3 *showNew();
};
