#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The text of a settings file in the INI form that Qt's QSettings reads and writes:
// "[Section]" lines and "name=value" lines, names of groups within a section joined with
// '\', "%20" and the like for other characters in names, ';' or '#' at the start of a
// comment line. A value is found by its path, the groups and its name, in any letter case.
//
// Setting a value changes its own line only (or adds one); every other line, comments and
// values written by hand included, stays byte for byte as it was.
class SettingsText {
public:
    // nullopt when `bytes` is not settings text that can be read whole: not UTF-8 text, a
    // NUL byte, a section line without its ']' (or with more after it), or a line that is
    // neither a comment, a section nor "name=value". Such a file is never rewritten.
    static std::optional<SettingsText> parse(const QByteArray &bytes);

    std::optional<QString> value(const QStringList &path) const;
    void setValue(const QStringList &path, const QString &text);
    QByteArray bytes() const;

private:
    struct Line {
        QString text;   // without its line ending
        QString ending; // "\n", "\r\n", or nothing on a last line without one
        enum Kind { Other, Section, Entry } kind = Other;
        QStringList path;         // a section's groups, or an entry's whole path
        qsizetype valueStart = 0; // an entry's value: text.mid(valueStart)
    };

    bool matches(const Line &line, const QStringList &path) const;
    qsizetype insertionLine(const QStringList &path, QStringList *sectionPath) const;

    bool m_byteOrderMark = false;
    QList<Line> m_lines;
};
