#pragma once

#include <QString>
#include <QStringView>

// One value of the settings file as it stands after the '=' of its line.
//
// The program stores text in the form Qt's QSettings gives text in an INI file: special
// characters escaped with '\', quotes around a value with ',', ';', '=' or blanks at its
// ends, a leading '@' doubled. Files written that way, by this program or by earlier
// versions of it, read back exactly.
//
// A value in any other form was written by a person, and reads back as the text written:
// "/opt/a,b/reader" is that path, not a list; a backslash, '@', ';' or '#' is itself. Only
// blanks at either end and one pair of double quotes around the whole value are taken off.
// A value that happens to be in the stored form ("C:\\new" with a doubled backslash) is read
// as stored text, since the program could have written it.
QString encodeSettingsValue(const QString &text);
QString decodeSettingsValue(QStringView stored);
