#pragma once

class QWidget;

// Window and control geometry in twips: 1440 to the inch, 15 to one logical pixel.
// A control's place and size are kept exactly as set, in single-precision twips, so
// reading one back gives what was stored; the widget itself sits at the nearest pixel.
namespace Twips {

inline constexpr float PerPixel = 15.0f;

int toPixels(float twips);
float fromPixels(int pixels);

// A control's Left, Top, Width and Height, relative to its window's client area.
float left(const QWidget *control);
float top(const QWidget *control);
float width(const QWidget *control);
float height(const QWidget *control);
void setLeft(QWidget *control, float twips);
void setTop(QWidget *control, float twips);
void setWidth(QWidget *control, float twips);
void setHeight(QWidget *control, float twips);
// Places a control as designed.
void place(QWidget *control, float left, float top, float width, float height);

// A window's outer size (Width, Height: frame and title bar included) and its client
// (ScaleWidth, ScaleHeight) size.
float windowWidth(const QWidget *window);
float windowHeight(const QWidget *window);
float scaleWidth(const QWidget *window);
float scaleHeight(const QWidget *window);

// Gives a window the client size of its design, fixed: the user cannot change it.
void setFixedClientSize(QWidget *window, float width, float height);

} // namespace Twips
