#pragma once

#include <QString>

// The program's version record. Start-up records major.minor.revision in the settings.
namespace Version {
inline constexpr qint16 Major = 2;
inline constexpr qint16 Minor = 3;
inline constexpr qint16 Revision = 0;

inline QString text()
{
    return QString::number(Major) + u'.' + QString::number(Minor) + u'.' + QString::number(Revision);
}
} // namespace Version
