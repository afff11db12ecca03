#pragma once

#include <QColor>
#include <QtGlobal>

// Colours as the program's windows keep them: a 32-bit value that is either a direct colour
// in the order 0x00BBGGRR or, with the top bit set, a reference to one of the system's
// colours (the low byte names which one). Handlers compare these values as whole numbers.
namespace ColorValue {

inline constexpr quint32 Black = 0x00000000;
inline constexpr quint32 Red = 0x000000FF;
inline constexpr quint32 Blue = 0x00FF0000;
// The system's button-text colour: the colour every label starts in when none is stored.
inline constexpr quint32 SystemButtonText = 0x80000012;

constexpr bool isSystemColor(quint32 value)
{
    return (value & 0x80000000u) != 0;
}

// The colour a direct colour value stands for.
constexpr QColor toQColor(quint32 value)
{
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace ColorValue
