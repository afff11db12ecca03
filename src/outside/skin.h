#pragma once

#include <QString>

class QWidget;

// The program's skins: style sheets stored with the program. A window is drawn from its
// stored window skin; a single control can be drawn as a named element ("Button").
class Skin {
public:
    virtual ~Skin() = default;
    virtual void skinWindow(QWidget *window) = 0;
    virtual void skinAsElement(QWidget *control, const QString &element) = 0;

    static Skin &real();
};

void SkinWindow(QWidget *window);
void SkinAsElement(QWidget *control, const QString &element);
