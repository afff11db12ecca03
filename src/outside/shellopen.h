#pragma once

#include <QString>

class QWidget;

// Opens a web page or mail link with the user's default browser or mail program.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void open(QWidget *owner, const QString &target) = 0;

    static Shell &real();
};

// Has the desktop open `target`. A target nothing can open is ignored without a word.
void ShellOpen(QWidget *owner, const QString &target);
