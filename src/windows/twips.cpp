#include "windows/twips.h"

#include "windows/windowframe.h"

#include <QVariant>
#include <QWidget>

#include <cmath>

namespace Twips {

namespace {

// Exact twips values live on the widget under these names.
constexpr const char *LeftName = "twipsLeft";
constexpr const char *TopName = "twipsTop";
constexpr const char *WidthName = "twipsWidth";
constexpr const char *HeightName = "twipsHeight";

// The stored value, as long as the widget is still where it was put; otherwise (a widget
// moved or sized by other means) its pixel geometry.
float stored(const QWidget *control, const char *name, int pixels)
{
    const QVariant value = control->property(name);
    if (value.isValid() && toPixels(value.toFloat()) == pixels)
        return value.toFloat();
    return fromPixels(pixels);
}

// Places the widget at the pixels nearest its four stored values (all four are set).
void applyGeometry(QWidget *control)
{
    const auto pixels = [control](const char *name) {
        return toPixels(control->property(name).toFloat());
    };
    control->setGeometry(pixels(LeftName), pixels(TopName), pixels(WidthName), pixels(HeightName));
}

void store(QWidget *control, const char *name, float twips)
{
    // Read the other three first: they must survive the move.
    const float l = left(control), t = top(control), w = width(control), h = height(control);
    control->setProperty(LeftName, l);
    control->setProperty(TopName, t);
    control->setProperty(WidthName, w);
    control->setProperty(HeightName, h);
    control->setProperty(name, twips);
    applyGeometry(control);
}

} // namespace

int toPixels(float twips)
{
    return int(std::lround(twips / PerPixel));
}

float fromPixels(int pixels)
{
    return float(pixels) * PerPixel;
}

float left(const QWidget *control) { return stored(control, LeftName, control->x()); }
float top(const QWidget *control) { return stored(control, TopName, control->y()); }
float width(const QWidget *control) { return stored(control, WidthName, control->width()); }
float height(const QWidget *control) { return stored(control, HeightName, control->height()); }

void setLeft(QWidget *control, float twips) { store(control, LeftName, twips); }
void setTop(QWidget *control, float twips) { store(control, TopName, twips); }
void setWidth(QWidget *control, float twips) { store(control, WidthName, twips); }
void setHeight(QWidget *control, float twips) { store(control, HeightName, twips); }

void place(QWidget *control, float l, float t, float w, float h)
{
    control->setProperty(LeftName, l);
    control->setProperty(TopName, t);
    control->setProperty(WidthName, w);
    control->setProperty(HeightName, h);
    applyGeometry(control);
}

// The frame as the window manager has it now; Qt's frameGeometry() can be out of date.
float windowWidth(const QWidget *window)
{
    const QMargins frame = WindowFrame::margins(window);
    return fromPixels(frame.left() + window->width() + frame.right());
}
float windowHeight(const QWidget *window)
{
    const QMargins frame = WindowFrame::margins(window);
    return fromPixels(frame.top() + window->height() + frame.bottom());
}
float scaleWidth(const QWidget *window) { return fromPixels(window->width()); }
float scaleHeight(const QWidget *window) { return fromPixels(window->height()); }

void setFixedClientSize(QWidget *window, float w, float h)
{
    window->setFixedSize(toPixels(w), toPixels(h));
}

} // namespace Twips
